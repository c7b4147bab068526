#ifndef INKLINE_BASE_LOG_H
#define INKLINE_BASE_LOG_H

#include <iostream>

// The progress log: one line at a time on the standard output stream, each followed by a
// newline and a flush. Verbose lines appear only while the render state's verbose flag is on.

extern bool verboseFlag;

template <class... Parts>
void logLine(const Parts&... parts) {
    (std::cout << ... << parts) << std::endl;
}

template <class... Parts>
void logVerbose(const Parts&... parts) {
    if (verboseFlag) logLine(parts...);
}

#endif
