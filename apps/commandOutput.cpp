/*
 * Keeps a duplicate of the original standard output for the names of written files and points
 * descriptor 1 elsewhere for the log. open() has to run before that output starts; close() points
 * descriptor 1 back and commits the log, and the destructor calls it too.
 */
#include "commandOutput.h"

#include <iostream>

#include <unistd.h>

namespace inkline {

CommandOutput::~CommandOutput() {
    std::string ignored;
    close(ignored);
    if (pathsOut_ >= 0) ::close(pathsOut_);
}

bool CommandOutput::open(const RenderOptions& options, std::string& error) {
    // Text still buffered has to leave before descriptor 1 changes, or it would land in the log.
    std::cout.flush();
    pathsOut_ = dup(STDOUT_FILENO);
    if (!options.log.empty()) {
        if (!log_.open(options.log, &error)) return false;
        logging_ = true;
        return dup2(log_.descriptor(), STDOUT_FILENO) >= 0;
    }
    return options.verbose || dup2(STDERR_FILENO, STDOUT_FILENO) >= 0;
}

void CommandOutput::name(const std::string& path) {
    std::cout.flush();
    const std::string line = path + "\n";
    const int out = pathsOut_ >= 0 ? pathsOut_ : STDOUT_FILENO;
    for (size_t done = 0; done < line.size();) {
        const ssize_t count = write(out, line.data() + done, line.size() - done);
        if (count <= 0) break;
        done += static_cast<size_t>(count);
    }
}

bool CommandOutput::close(std::string& error) {
    std::cout.flush();
    if (!logging_) return true;
    logging_ = false;
    // Standard output lets go of the log file before it is put in place.
    dup2(pathsOut_, STDOUT_FILENO);
    return log_.commit({}, &error);
}

}  // namespace inkline
