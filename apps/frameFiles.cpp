/*
 * Judges frame files from both sides of a write: whether a path can be written, and whether a file
 * already there is whole and of the expected size. Both answers come from the file system at the
 * moment of the call, and nothing is created or changed.
 */
#include "frameFiles.h"

#include "outputPaths.h"

#include <host/exrFile.h>
#include <host/render.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace inkline {

namespace {

namespace fs = std::filesystem;

// An SVG file as the plug-in writes it: its root element states the size, and the document
// ends with the root's end tag.
bool isCompleteSvg(const std::string& path, unsigned width, unsigned height) {
    // A file that cannot be opened reads as empty text, which has no root element and so counts as
    // incomplete.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string size =
        "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    const std::string end = "</svg>\n";
    const size_t root = text.find("<svg ");
    const size_t rootEnd = text.find('>', root);
    // The size must lie inside the root's own tag: for 640 by 480, width="640" height="480" has to
    // appear before the tag's '>'. The same text on an element further in doesn't count.
    const size_t sizeAt = text.find(size, root);
    return root != std::string::npos && sizeAt != std::string::npos && sizeAt < rootEnd &&
           text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string outputProblem(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "a.png" has no parent path, so the current folder is tested.
    const std::string folderName = folder.empty() ? "." : folder.string();
    struct stat status;
    if (stat(folderName.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return path + ": cannot write: the folder " + folderName + " does not exist";
    if (access(folderName.c_str(), W_OK | X_OK) != 0)
        return path + ": cannot write: the folder " + folderName + " cannot be written to (" +
               std::strerror(errno) + ")";
    // A path that does not exist yet passes, as does an existing regular file, which may be
    // replaced.
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return path + ": cannot write: " +
               (S_ISDIR(status.st_mode) ? "it is a folder"
                                        : "it exists and is not a regular file (a device or FIFO)");
    return "";
}

bool isCompleteFrameFile(const std::string& path, unsigned width, unsigned height) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return false;
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".svg") return isCompleteSvg(path, width, height);
    if (extension == ".exr") return host::isCompleteExr(path, width, height);
    host::Image image;
    // An extension other than these three is never complete. A PNG is decoded in full before its
    // size is compared, so one cut short fails even if its header is right.
    return extension == ".png" && host::readPng(path, image, nullptr) && image.width == width &&
           image.height == height;
}

}  // namespace inkline
