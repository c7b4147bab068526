#ifndef INKLINE_HOST_COMMANDS_SCRIPTHOST_H
#define INKLINE_HOST_COMMANDS_SCRIPTHOST_H

#include "mel/interpreter.h"

#include <string>
#include <vector>

namespace host::commands {

// The process's one script interpreter, made on first use with every host command registered,
// its messages shown through the host's display, and its script path: the folders of
// MAYA_SCRIPT_PATH (colon-separated), then those added with addScriptFolder.
mel::Interpreter& interpreter();

// Collects the error lines the interpreter reports while it lives (nested collectors each get
// every line), so a caller can hand them on as well as display them.
class ErrorCollector {
public:
    ErrorCollector();
    ~ErrorCollector();
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }

private:
    friend class HostSink;
    std::vector<std::string> errors_;
};

}  // namespace host::commands

#endif
