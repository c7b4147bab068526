#ifndef INKLINE_APPS_RENDERINTERRUPT_H
#define INKLINE_APPS_RENDERINTERRUPT_H

namespace inkline {

// Ctrl-C while the command reads the scene or renders: the first is recorded, for the work to
// stop at the next point that looks (the script interpreter before each statement while the
// scene is read, the host's interrupt check while a frame renders, and the picture writer
// before a frame's file is put in place); a second ends the program at once.
void catchInterrupts();
void releaseInterrupts();
bool interruptArrived();

// The places a render passes through for each frame, at which the tests make Ctrl-C arrive.
enum class InterruptPoint {
    SceneRead,    // the scene is about to be read (the frame number is not used)
    FrameStart,   // the frame begins to render
    FrameDone,    // the frame is rendered, before its picture is made
    FileWritten,  // the picture is in its temporary file, before it is renamed into place
};

// Sends this process the interrupt signal when the environment variable
// INKLINE_RENDER_TEST_INTERRUPT names this point and frame ("read", "start:3", "done:3",
// "written:3"),
// so the tests drive an interrupt at a chosen point instead of after a delay. Unset, as it is
// for users, it does nothing.
void passInterruptPoint(InterruptPoint point, double frame);

}  // namespace inkline

#endif
