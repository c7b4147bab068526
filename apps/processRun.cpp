/*
 * Starts programs with fork and execvp and collects what they write through pipes. runProcess
 * wraps its text as a one-block source for runProcessFed, whose poll loop feeds standard input
 * while it reads both outputs. runProcessStreaming has its own loop, which hands over standard
 * error line by line and passes signals on to the child. It shares pendingSignal and
 * signalPipeWrite with the signal handler, so only one such run may be active in the process at a
 * time. After its loop, either function waits for the child and records how it ended.
 */
#include "processRun.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inkline {

namespace {

// Owns both ends of a pipe. -1 marks an end that is closed or was never opened, so closing twice
// does nothing and the destructor closes what is left.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int ends[2];
        // Close-on-exec keeps the started program from inheriting these descriptors. If it held
        // the write end of its own input, that input would never end.
        if (pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    void closeRead() {
        if (read >= 0) close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) close(write);
        write = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
};

// In the child: its standard streams put in place, then the program; 127 when it cannot run,
// with the reason on the error pipe.
[[noreturn]] void execChild(const std::vector<std::string>& argv, int in, int out, int err) {
    // The copy dup2 makes lacks the close-on-exec flag, so it stays open in the program. A
    // negative descriptor leaves that stream as inherited.
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    const std::string reason = argv[0] + ": cannot run: " + std::strerror(errno) + "\n";
    const ssize_t ignored = ::write(STDERR_FILENO, reason.data(), reason.size());
    (void)ignored;
    // _exit skips the exit handlers and does not flush the stdio buffers the child copied from its
    // parent, which would print their text twice.
    _exit(127);
}

void recordEnd(int status, ProcessResult& result) {
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Reads what is there on a descriptor into `text`; false at its end.
bool readSome(int descriptor, std::string& text) {
    char buffer[4096];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    // An interrupted or empty read is not the end. Any other error is treated as one, so the
    // caller stops watching the descriptor.
    if (count < 0) return errno == EINTR || errno == EAGAIN;
    text.append(buffer, static_cast<size_t>(count));
    return count > 0;
}

std::atomic<int> pendingSignal{0};
int signalPipeWrite = -1;

void noteSignal(int number) {
    // The number is stored before the byte is written, so the loop that the byte wakes finds it
    // set.
    pendingSignal = number;
    const char byte = 0;
    const ssize_t ignored = ::write(signalPipeWrite, &byte, 1);
    (void)ignored;
}

constexpr int kForwardedSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input) {
    bool given = false;
    return runProcessFed(argv, [&](std::string& block) {
        if (given || input.empty()) return false;
        block = input;
        given = true;
        return true;
    });
}

ProcessResult runProcessFed(const std::vector<std::string>& argv,
                            const std::function<bool(std::string&)>& nextInput) {
    ProcessResult result;
    Pipe in, out, err;
    if (argv.empty() || !in.open() || !out.open() || !err.open()) {
        result.error = "cannot start a program: " + std::string(std::strerror(errno));
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        result.error = argv[0] + ": cannot start: " + std::strerror(errno);
        return result;
    }
    if (child == 0) execChild(argv, in.read, out.write, err.write);
    in.closeRead();
    out.closeWrite();
    err.closeWrite();
    // Writes to the program never block, so its output is read while it takes its input.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    // A program that stops reading must not kill this one with SIGPIPE.
    struct sigaction ignorePipe {
    }, previousPipe{};
    // Done after the fork, because a program started by exec would keep SIGPIPE ignored.
    ignorePipe.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignorePipe, &previousPipe);

    std::string input;
    size_t written = 0;
    if (!nextInput(input)) in.closeWrite();
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen || in.write >= 0) {
        pollfd watched[3];
        nfds_t count = 0;
        // Only open descriptors are listed, so positions shift from round to round and the loop
        // below goes by descriptor, not by index.
        if (outOpen) watched[count++] = {out.read, POLLIN, 0};
        if (errOpen) watched[count++] = {err.read, POLLIN, 0};
        if (in.write >= 0) watched[count++] = {in.write, POLLOUT, 0};
        if (poll(watched, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == out.read) {
                outOpen = readSome(out.read, result.output);
            } else if (watched[i].fd == err.read) {
                errOpen = readSome(err.read, result.error);
            } else {
                const ssize_t sent =
                    ::write(in.write, input.data() + written, input.size() - written);
                if (sent > 0) written += static_cast<size_t>(sent);
                // A pipe may take only part of a block: if 65536 of 100000 bytes went, the next
                // write starts at 65536. A new block is asked for when the whole one is gone.
                if (sent >= 0 && written == input.size()) {
                    written = 0;
                    input.clear();
                    // Empty blocks are skipped, since an empty input after this loop means there
                    // is no more.
                    while (input.empty())
                        if (!nextInput(input)) break;
                }
                const bool full = sent < 0 && (errno == EAGAIN || errno == EINTR);
                // Closing the pipe gives the program its end of input. A failure such as EPIPE
                // closes it too and drops the rest, while the program's output is still read.
                if ((sent < 0 && !full) || input.empty()) in.closeWrite();
            }
        }
    }
    sigaction(SIGPIPE, &previousPipe, nullptr);
    recordEnd(waitFor(child), result);
    // execChild exits with 127 when the program cannot run. A child ended by a signal keeps
    // exitStatus at -1 and counts as started.
    result.started = result.exitStatus != 127;
    return result;
}

ProcessResult runProcessStreaming(const std::vector<std::string>& argv,
                                  const std::function<void(const std::string&)>& errorLine) {
    ProcessResult result;
    Pipe err, signals;
    if (argv.empty() || !err.open() || !signals.open()) {
        result.error = "cannot start a program: " + std::string(std::strerror(errno));
        return result;
    }
    // The handler must not block on a full pipe; one unread byte is enough to wake poll.
    fcntl(signals.write, F_SETFL, O_NONBLOCK);
    signalPipeWrite = signals.write;
    pendingSignal = 0;
    struct sigaction forward {};
    forward.sa_handler = noteSignal;
    sigemptyset(&forward.sa_mask);
    struct sigaction previous[3];
    // Installed before the fork and after signalPipeWrite is set, so a signal that comes while the
    // child is being started is recorded and forwarded later.
    for (int i = 0; i < 3; ++i) sigaction(kForwardedSignals[i], &forward, &previous[i]);

    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        // The child goes back to the earlier handling, so a forwarded signal acts on it instead of
        // being noted by this handler.
        for (int i = 0; i < 3; ++i) sigaction(kForwardedSignals[i], &previous[i], nullptr);
        execChild(argv, devNull, -1, err.write);
    }
    if (devNull >= 0) close(devNull);
    err.closeWrite();
    if (child < 0) {
        result.error = argv[0] + ": cannot start: " + std::strerror(errno);
    } else {
        bool forwarded = false;
        const auto forwardOnce = [&] {
            if (forwarded || pendingSignal == 0) return;
            kill(child, pendingSignal);
            forwarded = true;
        };
        std::string pending;
        bool errOpen = true;
        while (errOpen) {
            pollfd watched[2] = {{err.read, POLLIN, 0}, {signals.read, POLLIN, 0}};
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (watched[1].revents != 0) {
                char drained[16];
                const ssize_t ignored = ::read(signals.read, drained, sizeof drained);
                (void)ignored;
                forwardOnce();
            }
            if (watched[0].revents == 0) continue;
            errOpen = readSome(err.read, pending);
            // One read can hold several lines or part of one: "a\nb\nc" gives "a" and "b", and "c"
            // waits in pending for more text.
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                errorLine(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        if (!pending.empty()) errorLine(pending);
        // A signal may still come while the program finishes after closing its error output.
        int status = 0;
        forwardOnce();
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) forwardOnce();
        recordEnd(status, result);
        result.started = result.exitStatus != 127;
    }
    // The handlers go back before signalPipeWrite is cleared and the pipe closes, so noteSignal
    // cannot run without its pipe.
    for (int i = 0; i < 3; ++i) sigaction(kForwardedSignals[i], &previous[i], nullptr);
    signalPipeWrite = -1;
    return result;
}

std::string shownCommand(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& arg : argv) {
        if (!text.empty()) text += ' ';
        const bool plain =
            !arg.empty() && arg.find_first_not_of(
                                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "0123456789-_./=:,+@%#") == std::string::npos;
        if (plain) {
            text += arg;
            continue;
        }
        text += '\'';
        // A single quote cannot stand inside single quotes, so the quoting is closed, the quote
        // escaped and the quoting reopened: it's becomes 'it'\''s'. An empty argument becomes ''.
        for (const char c : arg) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

}  // namespace inkline
