#ifndef INKLINE_APPS_SCRIPTTEXT_H
#define INKLINE_APPS_SCRIPTTEXT_H

#include <string>

namespace inkline {

// A script string literal holding the text exactly: quotes and backslashes escaped, so a file
// or node name cannot end the literal and run commands of its own.
std::string scriptString(const std::string& text);

}  // namespace inkline

#endif
