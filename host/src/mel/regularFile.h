#ifndef INKLINE_HOST_MEL_REGULARFILE_H
#define INKLINE_HOST_MEL_REGULARFILE_H

#include <cstddef>
#include <string>

namespace host {

// Whether the path (links followed) is a regular file, found without opening it: a FIFO would
// block an open, a device may act on one. False with the reason in error otherwise.
bool isRegularFile(const std::string& path, std::string& error);

// The largest scene or script read: anything larger is not one.
constexpr unsigned long long kMaxTextFileBytes = 2ull << 30;

// Reads a regular text file block by block. Anything else (a FIFO, a device, a folder, a path
// swapped for one after the check) is refused without being read; a file larger than
// kMaxTextFileBytes or holding a zero byte is refused as soon as that is seen.
class TextFileReader {
public:
    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // False with the reason in error when the file cannot be read.
    bool open(const std::string& path, std::string& error);
    // Appends up to `bytes` more of the file to text; fewer only at the end of the file. False
    // with the reason in error when the rest cannot be read.
    bool read(std::string& text, std::size_t bytes, std::string& error);
    bool atEnd() const { return atEnd_; }

private:
    int fd_ = -1;
    unsigned long long readBytes_ = 0;
    bool atEnd_ = false;
};

}  // namespace host

#endif
