/*
 * Cuts scene data into tokens and converts single tokens to numbers. The reader's next moves past
 * blanks, counting newlines as it goes, and stops at the blank after a token, so line still names
 * that token's own line until the next call.
 */
#include "geometry/sceneTokens.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host::geometry {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; }

}  // namespace

std::string_view SceneTokenReader::next() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
}

bool parseInt(std::string_view token, int& value) {
    if (token.empty()) return false;
    // strtol needs a terminated string, which a view does not promise.
    const std::string text(token);
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text such as "12a"; the limits matter where long is wider than
    // int.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parseDouble(std::string_view token, double& value) {
    if (token.empty()) return false;
    const std::string text(token);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan", so those are refused separately.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace host::geometry
