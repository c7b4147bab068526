#ifndef INKLINE_BASE_STAGEDWRITE_H
#define INKLINE_BASE_STAGEDWRITE_H

#include <string>

// Writes `contents` as the file `path` so that the path never holds half a file and nothing
// else is ever written, whatever the folder holds: the data goes to a new file created
// exclusively under an unpredictable name in the same folder (".NAME." and eight letters or
// digits, write-locked while it is written), is flushed to the disk and renamed into place. An
// existing `path` that is not a regular file (a folder, a device, a FIFO) is refused. Every file
// the plug-in writes goes through here. Gives false with a one-line reason naming `path`, and
// then leaves `path` as it was and no temporary file behind.
bool writeFileStaged(const std::string& path, const std::string& contents, std::string& error);

#endif
