#include "outputPaths.h"

#include "plugin/state/framePattern.h"

#include <filesystem>

namespace inkline {

namespace fs = std::filesystem;

std::string framePath(const std::string& pattern, double frame) {
    return frameFileName(pattern, frame);
}

std::string defaultOutputPattern(const std::string& scene, size_t frameCount) {
    return fs::path(scene).stem().string() + (frameCount > 1 ? ".####.png" : ".png");
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

}  // namespace inkline
