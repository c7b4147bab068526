#ifndef INKLINE_HOST_MEL_REGULARFILE_H
#define INKLINE_HOST_MEL_REGULARFILE_H

#include <string>

namespace host {

// Whether the path (links followed) is a regular file, found without opening it: a FIFO would
// block an open, a device may act on one. False with the reason in error otherwise.
bool isRegularFile(const std::string& path, std::string& error);

// The largest scene or script read: anything larger is not one.
constexpr unsigned long long kMaxTextFileBytes = 2ull << 30;

// Reads a whole regular text file into content. Anything else (a FIFO, a device, a folder, a
// path swapped for one after the check) is refused without being read; a file larger than
// kMaxTextFileBytes or holding a zero byte is refused as soon as that is seen. False with the
// reason in error.
bool readRegularFile(const std::string& path, std::string& content, std::string& error);

}  // namespace host

#endif
