#include "renderInterrupt.h"

#include <host/script.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

namespace inkline {

namespace {

volatile std::sig_atomic_t interruptSignalled = 0;

void onInterrupt(int) {
    interruptSignalled = 1;
    // A scene's script that runs while the scene is read (a loop that never ends) stops too.
    host::interruptScripts();
    // A second Ctrl-C stops the program at once.
    std::signal(SIGINT, SIG_DFL);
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

}  // namespace

void catchInterrupts() { std::signal(SIGINT, onInterrupt); }

void releaseInterrupts() { std::signal(SIGINT, SIG_DFL); }

bool interruptArrived() { return interruptSignalled != 0; }

void passInterruptPoint(InterruptPoint point, double frame) {
    const char* chosen = std::getenv("INKLINE_RENDER_TEST_INTERRUPT");
    if (!chosen) return;
    std::ostringstream here;
    here << pointName(point);
    if (point != InterruptPoint::SceneRead) here << ":" << frame;
    if (here.str() == chosen) std::raise(SIGINT);
}

}  // namespace inkline
