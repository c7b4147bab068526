#ifndef INKLINE_HOST_GEOMETRY_SCENETOKENS_H
#define INKLINE_HOST_GEOMETRY_SCENETOKENS_H

#include <cstddef>
#include <string_view>

namespace host::geometry {

// Splits scene-file data text into blank-separated tokens, tracking the line each one is on.
// ';' counts as a blank, so the statement end after the data is skipped.
class SceneTokenReader {
public:
    explicit SceneTokenReader(std::string_view text) : text_(text) {}

    // The next token, or an empty view at the end of the text.
    std::string_view next();
    // The line (from 1) of the token last read.
    int line() const { return line_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Whole-token number conversions; false for anything that is not exactly one number.
bool parseInt(std::string_view token, int& value);
bool parseDouble(std::string_view token, double& value);

}  // namespace host::geometry

#endif
