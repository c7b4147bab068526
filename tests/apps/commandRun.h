#ifndef INKLINE_TESTS_APPS_COMMANDRUN_H
#define INKLINE_TESTS_APPS_COMMANDRUN_H

#include <string>
#include <vector>

namespace apptest {

// What a finished command left behind.
struct CommandResult {
    int exitStatus = -1;  // -1 when a signal ended it
    std::string out;      // standard output
    std::string err;      // standard error
};

// Runs a program with arguments in a folder, its output captured through files (so it is not
// on a terminal). With `interruptAfterSeconds` > 0 it gets SIGINT after that long, as Ctrl-C
// sends it.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& folder,
                         double interruptAfterSeconds = 0.0);

// A new empty folder under the system's temporary folder.
std::string makeScratchFolder();

}  // namespace apptest

#endif
