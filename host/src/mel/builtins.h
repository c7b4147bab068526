#ifndef INKLINE_HOST_MEL_BUILTINS_H
#define INKLINE_HOST_MEL_BUILTINS_H

#include <string>

namespace host::mel {

class Interpreter;

// Registers the language's own commands: print, size, clear, stringArrayContains, tokenize,
// substitute, match, gmatch, strcmp, toupper, tolower, abs, floor, exists, whatIs, eval, error,
// warning and source. (catch and catchQuiet are part of the language itself.)
void registerBuiltins(Interpreter& interpreter);

// Whether text matches a glob pattern with '*', '?', '[abc]', '[a-z]' and '\' escapes.
bool globMatch(const std::string& text, const std::string& pattern);

}  // namespace host::mel

#endif
