#ifndef INKLINE_APPS_SCENEINPUT_H
#define INKLINE_APPS_SCENEINPUT_H

#include <string>

namespace inkline {

// Why the path cannot be read as the scene, in a line that names it: it does not exist, it is
// a folder, it is not a regular file (a device or FIFO, which is never opened), or it cannot be
// read. Empty when it can be read.
std::string sceneFileProblem(const std::string& path);

}  // namespace inkline

#endif
