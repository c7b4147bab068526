/*
 * Runs a program in a child process and gathers its exit status and both output streams. The child
 * writes to files in a scratch folder, which the parent reads after the child ends and then
 * deletes, so no pipe needs draining meanwhile.
 */
#include "commandRun.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inkline::test {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string makeScratchFolder() {
    std::string pattern = "/tmp/inkline-render-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer; failure gives an empty
    // string.
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

CommandResult runCommand(const std::vector<std::string>& argv, const std::string& folder,
                         const std::vector<std::string>& environment, long fileSizeLimit) {
    CommandResult result;
    const std::string captures = makeScratchFolder();
    const std::string outPath = captures + "/out";
    const std::string errPath = captures + "/err";
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            chdir(folder.c_str()) != 0)
            _exit(127);
        // putenv keeps the pointer rather than a copy; the caller's strings stay alive until execv
        // replaces the process.
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        // Zero or less keeps the inherited limit. The limit also covers the two capture files.
        if (fileSizeLimit > 0) {
            // A write past the limit then fails with an error instead of ending the program.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // There is no PATH search, and a relative program path resolves against `folder`, since
        // chdir came first. Returning at all means failure, reported as 127 like the setup errors
        // above.
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A program that exits with 3 gives 3; one ended by a signal gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::error_code ignored;
    std::filesystem::remove_all(captures, ignored);
    return result;
}

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace inkline::test
