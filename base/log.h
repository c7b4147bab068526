#ifndef INKLINE_BASE_LOG_H
#define INKLINE_BASE_LOG_H

#include <iostream>

// The progress log: one line at a time on the standard output stream, each followed by a
// newline and a flush. Verbose lines appear only while verbose logging is on.

// Whether verbose lines are written. The render handlers set it at the start of each enabled
// render; it keeps its value across renders, as a disabled render tests the previous one's.
bool verboseLogging();
void setVerboseLogging(bool on);

template <class... Parts>
void logLine(const Parts&... parts) {
    (std::cout << ... << parts) << std::endl;
}

template <class... Parts>
void logVerbose(const Parts&... parts) {
    if (verboseLogging()) logLine(parts...);
}

#endif
