#include "geometry/isolatedModelRead.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

// The address and thread sanitizers reserve far more address space than any limit a read
// should have, so the child is not limited in those builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define INKLINE_SANITIZER_SHADOW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define INKLINE_SANITIZER_SHADOW 1
#endif
#endif

namespace host::geometry {

namespace {

// The child's answer: one status byte ('m' a model, 'e' an error line), then the payload.
bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Runs the job in the child: its answer, or 'e' and an error line, goes to the pipe.
[[noreturn]] void childRun(const std::string& path, int fd, const ModelReadLimits& limits,
                           const std::function<std::string()>& job) {
    // The work is for the parent alone: it ends with the parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlim_t seconds = static_cast<rlim_t>(std::ceil(limits.seconds));
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef INKLINE_SANITIZER_SHADOW
    const rlimit memory{static_cast<rlim_t>(limits.bytes), static_cast<rlim_t>(limits.bytes)};
    setrlimit(RLIMIT_AS, &memory);
#endif
    // A crash here is the expected end of a bad file: no core file for it.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    bool ok = false;
    try {
        ok = writeAll(fd, job());
    } catch (const std::bad_alloc&) {
        ok = writeAll(fd, "e" + path + ": cannot read model: it needs more memory than allowed");
    } catch (const std::exception& e) {
        ok = writeAll(fd, "e" + path + ": cannot read model: " + e.what());
    }
    ::close(fd);
    // No exit handlers: they belong to the parent's state.
    ::_exit(ok ? 0 : 1);
}

// Runs the job in a child process under the limits and gives its answer (whose first byte is
// 'm'), or false with one line naming the file.
bool runIsolated(const std::string& path, const ModelReadLimits& limits,
                 const std::function<std::string()>& job, std::string& answer, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = path + ": cannot read model: " + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = path + ": cannot read model: " + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        childRun(path, fds[1], limits, job);
    }
    ::close(fds[1]);

    answer.clear();
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(limits.seconds));
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{fds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (timedOut) {
        error = path + ": cannot read model: the importer did not finish within " +
                std::to_string(static_cast<long long>(limits.seconds)) + " s";
        return false;
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        error = path + ": cannot read model: the importer " +
                (signal == SIGXCPU ? std::string("ran out of time")
                                   : "failed on the file (signal " + std::to_string(signal) + ")");
        return false;
    }
    if (!answer.empty() && answer[0] == 'e') {
        error = answer.substr(1);
        return false;
    }
    if (answer.empty() || answer[0] != 'm' || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = path + ": cannot read model: the importer ended without an answer";
        return false;
    }
    answer.erase(0, 1);
    return true;
}

}  // namespace

double modelReadSeconds(unsigned long long fileBytes, double capSeconds) {
    constexpr double baseSeconds = 5.0;
    constexpr double bytesPerSecond = 10.0 * 1024 * 1024;
    return std::min(capSeconds, baseSeconds + static_cast<double>(fileBytes) / bytesPerSecond);
}

ModelReadLimits& defaultModelReadLimits() {
    static ModelReadLimits limits;
    return limits;
}

bool readModelIsolated(const std::string& path, ModelDescription& model, std::string& error,
                       const ModelReadLimits& limits) {
    // A small file that keeps the library busy is stopped in seconds, not at the cap.
    std::error_code sizeError;
    const auto bytes = std::filesystem::file_size(path, sizeError);
    ModelReadLimits sized = limits;
    sized.seconds = modelReadSeconds(sizeError ? 0 : bytes, limits.seconds);
    std::string answer;
    const auto read = [&path]() {
        ModelDescription read;
        std::string problem;
        return readModelFile(path, read, problem) ? "m" + encodeModel(read) : "e" + problem;
    };
    if (!runIsolated(path, sized, read, answer, error)) return false;
    if (!decodeModel(answer, model)) {
        error = path + ": cannot read model: the importer ended without an answer";
        return false;
    }
    return true;
}

const std::string& modelExtensions() {
    // Asked once, in a child like every other use of the library.
    static const std::string extensions = [] {
        std::string answer, error;
        const auto list = [] { return "m" + modelFileExtensions(); };
        return runIsolated("the import library", ModelReadLimits(), list, answer, error)
                   ? answer
                   : std::string();
    }();
    return extensions;
}

}  // namespace host::geometry
