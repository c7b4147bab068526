#ifndef INKLINE_APPS_PROCESSRUN_H
#define INKLINE_APPS_PROCESSRUN_H

#include <functional>
#include <string>
#include <vector>

namespace inkline {

// How a program run by runProcess ended.
struct ProcessResult {
    bool started = false;  // false: the program could not be run (the reason is in `error`)
    int exitStatus = -1;   // its status when it exited, -1 when a signal ended it
    int signal = 0;        // the signal that ended it, 0 when it exited
    std::string output;    // its standard output
    std::string error;     // its standard error, or why it could not be run
};

// Runs a program by its argument vector, found on PATH when the name has no slash, with no
// shell in between, so no argument is ever read as shell text. Its standard input is
// `input`, its standard output and error are captured.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {});

// Runs a program as runProcess does, its standard input fed block by block: `nextInput`
// gives the next block, or false at the end. For input too large to hold at once.
ProcessResult runProcessFed(const std::vector<std::string>& argv,
                            const std::function<bool(std::string&)>& nextInput);

// Runs a program as runProcess does, with standard input from /dev/null and standard output
// passed through, giving each line of its standard error to `errorLine` as it comes. A
// SIGTERM, SIGINT or SIGHUP this process receives while the program runs is passed on to it
// once, so that the program can stop cleanly and its status tells how it ended.
ProcessResult runProcessStreaming(const std::vector<std::string>& argv,
                                  const std::function<void(const std::string&)>& errorLine);

// How a program in a list of arguments is shown in messages: each argument quoted where it
// would not read back as itself.
std::string shownCommand(const std::vector<std::string>& argv);

}  // namespace inkline

#endif
