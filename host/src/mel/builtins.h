#ifndef INKLINE_HOST_MEL_BUILTINS_H
#define INKLINE_HOST_MEL_BUILTINS_H

#include "mel/commandArgs.h"
#include "mel/commandContext.h"

#include <cstddef>
#include <string>

namespace host::mel {

class Interpreter;

// Registers the language's own commands: print, size, clear, stringArrayContains, tokenize,
// substitute, match, gmatch, strcmp, toupper, tolower, abs, floor, exists, whatIs, eval, error,
// warning and source, and those of registerMathBuiltins and registerTextBuiltins. (catch and
// catchQuiet are part of the language itself.)
void registerBuiltins(Interpreter& interpreter);
// sin, cos, tan, asin, acos, atan, atan2, sqrt, exp, log, log10, pow, hypot, fmod, ceil, trunc,
// sign, min, max, clamp, linstep, smoothstep, deg_to_rad, rad_to_deg, rand and seed.
void registerMathBuiltins(Interpreter& interpreter);
// strip, format, stringArrayToString, stringToStringArray, startsWith, endsWith, substring,
// startString, endString, sort and getenv.
void registerTextBuiltins(Interpreter& interpreter);

// For the built-in commands: checks the number of words, reporting and giving false when it is
// outside [least, most].
bool counted(const CommandArgs& args, CommandContext& context, std::size_t least, std::size_t most);
// Word `index` as text; a flag word gives "-name".
std::string text(const CommandArgs& args, std::size_t index);
// The parts of text between any of the separator characters (a blank when none are given),
// empty parts left out.
Value::StringArray splitAt(const std::string& source, std::string separators);

// Whether text matches a glob pattern with '*', '?', '[abc]', '[a-z]' and '\' escapes.
bool globMatch(const std::string& text, const std::string& pattern);

}  // namespace host::mel

#endif
