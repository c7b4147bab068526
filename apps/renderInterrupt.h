#ifndef INKLINE_APPS_RENDERINTERRUPT_H
#define INKLINE_APPS_RENDERINTERRUPT_H

#include <string>
#include <vector>

namespace inkline {

// Ctrl-C, SIGTERM (a farm's cancel or time limit) and SIGHUP while the command reads the scene
// or renders: the first is recorded, for the work to stop at the next point that looks (the
// script interpreter before each statement while the scene is read, the host's interrupt check
// while a frame renders, and the picture writer before a frame's file is put in place); a
// second ends the program at once with the interrupted status, after removing the staged
// files of the outputs being written.
void catchInterrupts();
bool interruptArrived();

// The output files the rendering frame writes: a second signal removes their staged temporary
// files before the program ends. Replaces the ones given before.
void setOutputsBeingWritten(const std::vector<std::string>& paths);

// The places a render passes through for each frame, at which the tests make a signal arrive.
enum class InterruptPoint {
    SceneRead,    // the scene is about to be read (the frame number is not used)
    FrameStart,   // the frame begins to render
    FrameDone,    // the frame is rendered, before its picture is made
    FileWritten,  // the picture is in its temporary file, before it is renamed into place
};

// Sends this process a signal when the environment variable INKLINE_RENDER_TEST_INTERRUPT names
// this point and frame ("read", "start:3", "done:3", "written:3"), so the tests drive an
// interrupt at a chosen point instead of after a delay. INKLINE_RENDER_TEST_SIGNAL chooses the
// signal (INT, TERM or HUP; INT when unset) and INKLINE_RENDER_TEST_SIGNAL_COUNT how many are
// sent in a row (1 when unset). Unset, as it is for users, it does nothing.
void passInterruptPoint(InterruptPoint point, double frame);

}  // namespace inkline

#endif
