/*
 * Sorts the interpreter's messages by severity and joins script output into one string; a test
 * hands the sink to an interpreter, runs a script and reads the public fields afterwards.
 */
#ifndef INKLINE_TESTS_HOST_MEL_RECORDINGSINK_H
#define INKLINE_TESTS_HOST_MEL_RECORDINGSINK_H

#include "mel/messageSink.h"

#include <string>
#include <vector>

namespace host::mel {

// Keeps what the interpreter reports, for the tests to compare.
class RecordingSink : public MessageSink {
public:
    // Whatever is neither an error nor a warning goes to infos.
    void message(Severity severity, const std::string& line) override {
        (severity == Severity::Error     ? errors
         : severity == Severity::Warning ? warnings
                                         : infos)
            .push_back(line);
    }
    // Pieces are joined with nothing between them, in the order they arrive.
    void output(const std::string& text) override { printed += text; }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
    std::string printed;
};

}  // namespace host::mel

#endif
