#ifndef INKLINE_APPS_FARMOPTIONS_H
#define INKLINE_APPS_FARMOPTIONS_H

#include "farmEngine.h"

#include <optional>
#include <string>
#include <vector>

namespace inkline {

// What `inkline-farm submit` is asked to do, its paths as given.
struct SubmitOptions {
    std::string engine = "slurm";
    std::optional<double> start, end;
    double by = 1.0;
    int chunk = 0;              // frames per task; 0: chunkSeconds or the default
    double chunkSeconds = 0.0;  // seconds of work per task, measured on the first frame
    FarmResources resources;
    std::string output;  // the pictures' pattern
    std::string logs;    // empty: a "logs" folder beside the pictures
    bool movie = false;
    double movieRate = 24.0;
    // The renderer's own options, for every task (and the preflight render), in order.
    std::vector<std::string> renderArguments;
    std::string scene;
};

struct FarmCommandLine {
    enum class Action { ShowHelp, UsageError, Submit, Status, Resume, Cancel, RunTask, Check };
    Action action = Action::UsageError;
    std::string text;  // the help, or what is wrong with the command line
    SubmitOptions submit;
    std::string job;  // the job's id or folder, for the other actions
};

// Reads inkline-farm's command line (without the program's name). Renderer options are
// passed on with their values; those that name files (--svg, --plugin) are kept as given here
// and made absolute by the submit.
FarmCommandLine parseFarmCommandLine(int argc, const char* const* argv);

}  // namespace inkline

#endif
