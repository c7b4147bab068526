#ifndef INKLINE_APPS_EXITSTATUS_H
#define INKLINE_APPS_EXITSTATUS_H

namespace inkline {

// The exit statuses of inkline-render, which scripts and farm tools decide on: what failed
// tells whether trying again can help.
enum ExitStatus : int {
    kExitOk = 0,
    kExitError = 1,        // the scene or the render failed
    kExitUsage = 2,        // the command line is wrong
    kExitCannotWrite = 3,  // an output file cannot be written (no folder, not writable, disk full)
    kExitInterrupted = 130,  // Ctrl-C, SIGTERM or SIGHUP: what a shell reports for Ctrl-C
};

}  // namespace inkline

#endif
