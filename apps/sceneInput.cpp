/*
 * Tests a path step by step, from missing to unreadable, and words the first failure without
 * opening the file.
 */
#include "sceneInput.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace inkline {

std::string sceneFileProblem(const std::string& path) {
    struct stat status;
    // stat follows links, so a link to a scene passes. ENOTDIR means that a parent in the path is
    // no folder.
    if (stat(path.c_str(), &status) != 0)
        return path + (errno == ENOENT || errno == ENOTDIR
                           ? ": no such scene file"
                           : ": cannot read the scene file: " + std::string(std::strerror(errno)));
    if (S_ISDIR(status.st_mode)) return path + ": is a folder, not a scene file";
    if (!S_ISREG(status.st_mode))
        return path + ": not a regular file (a device or FIFO), so not read as a scene";
    if (access(path.c_str(), R_OK) != 0)
        return path + ": cannot read the scene file: " + std::strerror(errno);
    return "";
}

}  // namespace inkline
