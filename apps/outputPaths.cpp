#include "outputPaths.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace inkline {

namespace fs = std::filesystem;

std::string framePath(const std::string& pattern, double frame) {
    const size_t first = pattern.find('#');
    if (first == std::string::npos) return pattern;
    size_t last = first;
    while (last < pattern.size() && pattern[last] == '#') ++last;
    const double whole = std::floor(frame);
    std::ostringstream number;
    if (whole < 0) number << '-';
    number << std::setw(static_cast<int>(last - first)) << std::setfill('0')
           << static_cast<long long>(std::fabs(whole));
    const double fraction = frame - whole;
    if (fraction > 1e-9) {
        std::ostringstream rest;
        rest << std::setprecision(6) << fraction;
        number << rest.str().substr(1);  // ".5" from "0.5"
    }
    return pattern.substr(0, first) + number.str() + pattern.substr(last);
}

std::string defaultOutputPattern(const std::string& scene, size_t frameCount) {
    return fs::path(scene).stem().string() + (frameCount > 1 ? ".####.png" : ".png");
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

}  // namespace inkline
