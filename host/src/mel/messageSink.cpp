/*
 * Writes messages to standard error and printed text to standard output, flushing after each so
 * that nothing waits in a buffer.
 */
#include "mel/messageSink.h"

#include <iostream>

namespace host::mel {

void StreamSink::message(Severity severity, const std::string& line) {
    const char* prefix = severity == Severity::Error     ? "Error: "
                         : severity == Severity::Warning ? "Warning: "
                                                         : "";
    std::cerr << prefix << line << std::endl;
}

void StreamSink::output(const std::string& text) { std::cout << text << std::flush; }

}  // namespace host::mel
