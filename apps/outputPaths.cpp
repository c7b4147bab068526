/*
 * Works out the names of output files, tells their type by extension, and compares them by
 * identity on disk, with std::filesystem doing the path work.
 */
#include "outputPaths.h"

#include "base/framePattern.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace inkline {

namespace fs = std::filesystem;

std::string framePath(const std::string& pattern, double frame) {
    return frameFileName(pattern, frame);
}

std::string defaultOutputPattern(const std::string& scene, bool numbered) {
    // stem drops only the last extension: "shots/a.v2.ma", numbered, gives "a.v2.####.png".
    return fs::path(scene).stem().string() + (numbered ? ".####.png" : ".png");
}

std::string lowerCaseExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    const std::string extension = lowerCaseExtension(path);
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".exr") return PictureFormat::Exr;
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // A missing file cannot be compared, so existence is tested first. The error_code forms do not
    // throw on a file system error; it counts as "not the same".
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

}  // namespace inkline
