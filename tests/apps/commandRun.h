#ifndef INKLINE_TESTS_APPS_COMMANDRUN_H
#define INKLINE_TESTS_APPS_COMMANDRUN_H

#include <string>
#include <vector>

namespace inkline::test {

// What a finished command left behind.
struct CommandResult {
    int exitStatus = -1;  // -1 when a signal ended it
    std::string out;      // standard output
    std::string err;      // standard error
};

// Runs a program with arguments in a folder, its output captured through files (so it is not
// on a terminal), with `environment` ("NAME=value" each) added to its environment. A
// `fileSizeLimit` above 0 caps the size of every file it writes, in bytes, as a full disk
// would: a write beyond it fails.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::vector<std::string>& environment = {}, long fileSizeLimit = 0);

// The whole of a file, as bytes; empty when it cannot be read.
std::string fileContents(const std::string& path);

// A new empty folder under the system's temporary folder.
std::string makeScratchFolder();

}  // namespace inkline::test

#endif
