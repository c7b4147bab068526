/*
 * Builds the literal one character at a time: a"b becomes "a\"b", and a line break becomes
 * backslash and n.
 */
#include "scriptText.h"

namespace inkline {

std::string scriptString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace inkline
