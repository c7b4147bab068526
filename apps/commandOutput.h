#ifndef INKLINE_APPS_COMMANDOUTPUT_H
#define INKLINE_APPS_COMMANDOUTPUT_H

#include "renderOptions.h"

#include <host/stagedFile.h>

#include <string>

namespace inkline {

// Where the command's output goes. Standard output names the files written and nothing else,
// so scripts can read it: whatever the plug-in and the host print there (their log) goes to
// standard error instead, to standard output only with -v, and to the log file with --log.
// The log file is staged as every file the command writes and put in place by close().
class CommandOutput {
public:
    CommandOutput() = default;
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;
    ~CommandOutput();

    // Sends the log where the options say. False with a one-line reason when the log file
    // cannot be made.
    bool open(const RenderOptions& options, std::string& error);
    // Names a written file on the real standard output, one a line.
    void name(const std::string& path);
    // Puts the log file in place. False with a one-line reason when it cannot be written.
    bool close(std::string& error);

private:
    int pathsOut_ = -1;  // the real standard output
    host::StagedFile log_;
    bool logging_ = false;  // standard output goes to the staged log file
};

}  // namespace inkline

#endif
