#include "renderInterrupt.h"

#include "exitStatus.h"

#include <host/script.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace inkline {

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t interruptSignalled = 0;

// The staged files' folder and name prefix of each output being written, kept in fixed
// buffers so that a signal handler can read them. `outputCount` is 0 while they change.
struct StagedPrefix {
    char folder[4096];
    char prefix[512];  // ".NAME."
};
constexpr int kMaxOutputs = 4;
StagedPrefix outputs[kMaxOutputs];
volatile std::sig_atomic_t outputCount = 0;
// The random part of a staged name, as the host and the plug-in write it.
constexpr size_t kStagedLetters = 8;

// A folder entry as the getdents64 system call gives it.
struct DirectoryEntry {
    unsigned long long inode;
    long long next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Removes the files of `folder` named `prefix` and eight letters or digits, with only what a
// signal handler may call: the folder is read with the system call itself.
void removeStagedFiles(const StagedPrefix& output) {
    const int folder = open(output.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    const size_t prefixLength = std::strlen(output.prefix);
    alignas(8) char entries[8192];
    for (;;) {
        const long count = syscall(SYS_getdents64, folder, entries, sizeof entries);
        if (count <= 0) break;
        for (long offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const DirectoryEntry*>(entries + offset);
            offset += entry->length;
            const char* name = entry->name;
            if (std::strncmp(name, output.prefix, prefixLength) != 0 ||
                std::strlen(name) != prefixLength + kStagedLetters)
                continue;
            bool staged = true;
            for (size_t i = prefixLength; i < prefixLength + kStagedLetters; ++i)
                staged = staged && isLetterOrDigit(name[i]);
            if (staged) unlinkat(folder, name, 0);
        }
    }
    close(folder);
}

void onInterrupt(int) {
    if (interruptSignalled) {
        // A second signal: the user or the farm wants the program gone now, with nothing left
        // half-written.
        for (int i = 0; i < outputCount; ++i) removeStagedFiles(outputs[i]);
        _exit(kExitInterrupted);
    }
    interruptSignalled = 1;
    // A scene's script that runs while the scene is read (a loop that never ends) stops too.
    host::interruptScripts();
}

const char* pointName(InterruptPoint point) {
    switch (point) {
        case InterruptPoint::SceneRead:
            return "read";
        case InterruptPoint::FrameStart:
            return "start";
        case InterruptPoint::FrameDone:
            return "done";
        case InterruptPoint::FileWritten:
            return "written";
    }
    return "";
}

int chosenSignal() {
    const char* name = std::getenv("INKLINE_RENDER_TEST_SIGNAL");
    if (name && std::strcmp(name, "TERM") == 0) return SIGTERM;
    if (name && std::strcmp(name, "HUP") == 0) return SIGHUP;
    return SIGINT;
}

}  // namespace

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool interruptArrived() { return interruptSignalled != 0; }

void setOutputsBeingWritten(const std::vector<std::string>& paths) {
    outputCount = 0;
    int count = 0;
    for (const std::string& path : paths) {
        const size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        const std::string prefix =
            "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
        if (count == kMaxOutputs || folder.size() >= sizeof outputs[0].folder ||
            prefix.size() >= sizeof outputs[0].prefix)
            continue;
        std::memcpy(outputs[count].folder, folder.c_str(), folder.size() + 1);
        std::memcpy(outputs[count].prefix, prefix.c_str(), prefix.size() + 1);
        ++count;
    }
    outputCount = count;
}

void passInterruptPoint(InterruptPoint point, double frame) {
    const char* chosen = std::getenv("INKLINE_RENDER_TEST_INTERRUPT");
    if (!chosen) return;
    std::ostringstream here;
    here << pointName(point);
    if (point != InterruptPoint::SceneRead) here << ":" << frame;
    if (here.str() != chosen) return;
    const char* count = std::getenv("INKLINE_RENDER_TEST_SIGNAL_COUNT");
    const int signals = count ? std::atoi(count) : 1;
    for (int i = 0; i < signals; ++i) std::raise(chosenSignal());
}

}  // namespace inkline
