/*
 * Turns the command line into a `FarmCommandLine` in one pass from left to right, without touching
 * a file or an engine. The first word picks the action: commands on a job take exactly one more
 * word, while `submit` runs a loop that fills `SubmitOptions` and sets the renderer's options
 * aside in their order. A problem ends the parse at once through the `usage` helper, so the first
 * one found is the one reported. Checks that need several options wait until the loop is over,
 * which lets the options come in any order.
 */
#include "farmOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace inkline {

namespace {

// The defaults named in this text are only words: the engine, step, CPUs and movie rate are set in
// `SubmitOptions` and `FarmResources`, and both places have to change together. The `task` and
// `check` commands are accepted by the parser but not listed here.
const char* const kUsage =
    "usage: inkline-farm submit [options] [renderer options] [--] SCENE\n"
    "       inkline-farm status|resume|cancel JOB\n"
    "Renders a frame range on a farm: a job of tasks that each render a chunk of the frames\n"
    "with inkline-render, and a check job that judges the pictures once every task has ended.\n"
    "\n"
    "  submit                  preflights the scene (one tiny frame, --strict), then submits\n"
    "      --engine NAME       the farm's job engine (default: slurm)\n"
    "  -s, --start F           first frame (needed)\n"
    "  -e, --end F             last frame (needed)\n"
    "  -b, --by F              frame step (default: 1)\n"
    "  -o, --output PATTERN    the pictures, .png or .exr, with '#' for the frame number\n"
    "      --chunk N           frames per task (default: 10)\n"
    "      --chunk-seconds S   as many frames per task as take about S seconds, timed on a\n"
    "                          render of the first frame\n"
    "  -c, --cpus N            CPUs of each task, its render's threads (default: 1)\n"
    "      --mem SIZE          memory of each task, as the engine writes it (\"2G\")\n"
    "      --max-running K     tasks running at once (default: no limit)\n"
    "      --licence NAME:N    a licence each task holds while it runs (repeatable)\n"
    "      --partition P       the engine's partition (queue) to run in\n"
    "      --logs FOLDER       where the job's folder is made (default: logs beside the\n"
    "                          pictures)\n"
    "      --movie             the check also makes a movie of the frames, with ffmpeg\n"
    "      --movie-rate FPS    its frames per second (default: 24)\n"
    "  Renderer options (-x, -y, --camera, --samples, --bits, --exr-type, --strict, --plugin,\n"
    "  --no-plugin, -v, --svg) are passed to every task's inkline-render; the camera is\n"
    "  --camera here, as -c gives the CPUs.\n"
    "\n"
    "  status JOB              the job's tasks, frames written and the check's verdict\n"
    "  resume JOB              runs again the tasks whose frames are missing or broken, and\n"
    "                          the check after them\n"
    "  cancel JOB              cancels the job's tasks and its check\n"
    "  JOB is the id submit printed, or the job's folder.\n"
    "\n"
    "Exit status: 0 done, 1 the scene, the job or the engine failed, 2 usage error, 3 cannot\n"
    "write the output or logs.\n";

// Reads a whole decimal number within `least` and `most`, and leaves `value` alone when it
// refuses. The range is checked on the long, before the cast, so `most` must fit an int. A number
// too long for strtol comes back as the largest or smallest long, which the limits used here turn
// away.
bool parseCount(const std::string& text, long least, long most, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < least || parsed > most) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Refuses empty text, trailing characters, infinity and NaN, and writes `value` only on success.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The renderer's options that take a value, and those that do not; the farm sets the others
// (frames, output, threads, skipping) itself.
const char* const kRendererValueOptions[] = {"--camera", "-x",        "--width", "-y",
                                             "--height", "--samples", "--bits",  "--exr-type",
                                             "--plugin", "--svg"};
// A renderer option in neither list is refused as unknown, so a new one has to be added to be
// passed on. The right list matters: with a value option listed among the flags, the word after it
// would be taken for a scene.
const char* const kRendererFlags[] = {"--strict", "--no-plugin", "-v", "--verbose"};

bool isOneOf(const std::string& name, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (name == names[i]) return true;
    return false;
}

}  // namespace

FarmCommandLine parseFarmCommandLine(int argc, const char* const* argv) {
    FarmCommandLine result;
    // Gives back a copy of `result`, in which the options read so far remain; `action` tells that
    // they are not to be used.
    auto usage = [&result](const std::string& problem) {
        result.action = FarmCommandLine::Action::UsageError;
        result.text = problem;
        return result;
    };
    // The program's name is already gone, so argv[0] is the command itself.
    if (argc < 1) return usage("no command given (submit, status, resume or cancel)");
    const std::string command = argv[0];
    if (command == "-h" || command == "--help" || command == "help") {
        result.action = FarmCommandLine::Action::ShowHelp;
        result.text = kUsage;
        return result;
    }
    // The engine runs these two inside the job; each takes the job's folder.
    static const std::pair<const char*, FarmCommandLine::Action> kJobCommands[] = {
        {"status", FarmCommandLine::Action::Status}, {"resume", FarmCommandLine::Action::Resume},
        {"cancel", FarmCommandLine::Action::Cancel}, {"task", FarmCommandLine::Action::RunTask},
        {"check", FarmCommandLine::Action::Check},
    };
    for (const auto& [name, action] : kJobCommands) {
        if (command != name) continue;
        // Exactly one word may follow, so `status 4711 -v` is an error. The word is not looked at
        // here: whether it is an id or a folder is settled later.
        if (argc != 2) return usage(command + " takes one job (its id or its folder)");
        result.action = action;
        result.job = argv[1];
        return result;
    }
    if (command != "submit")
        return usage("unknown command " + command + " (submit, status, resume or cancel)");

    // A reference into `result`, so that what the loop stores is returned with it.
    SubmitOptions& options = result.submit;
    std::vector<std::string> scenes;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone `-` and an empty word count as scenes, as does every word after `--`. Negative
        // frames do not come through here: in `-s -5` the `-5` is taken by `value()` as the
        // option's value.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            scenes.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // "--name=value" and "-xVALUE" are the same as "--name value" and "-x VALUE".
        std::string name = arg, joined;
        bool hasJoined = false;
        if (arg.compare(0, 2, "--") == 0) {
            // The cut is at the first `=`, so the value may hold more of them: `--output=a=#.png`
            // gives `a=#.png`.
            const size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                joined = arg.substr(equals + 1);
                hasJoined = true;
            }
        } else if (arg.size() > 2) {
            // `-c8` becomes `-c` and `8`. An `=` after a short option belongs to the value, so
            // `-c=8` is refused as a count. Short flags cannot be run together either: `-vx` reads
            // as `-v` with the value `x`.
            name = arg.substr(0, 2);
            joined = arg.substr(2);
            hasJoined = true;
        }
        bool missing = false;
        // Moves `i` on when it takes the next word, so a branch may call it only once. At the end
        // of the line it sets `missing` and gives an empty text; the branches then skip their own
        // checks, and the one message after the chain reports it. An attached but empty value, as
        // in `--mem=`, is not missing.
        auto value = [&]() -> std::string {
            if (hasJoined) return joined;
            if (i + 1 < argc) return argv[++i];
            missing = true;
            return "";
        };
        auto bad = [&](const std::string& what) { return usage(name + " " + what); };

        if (name == "--engine") {
            // Any name is taken here; `makeFarmEngine` decides whether there is such an engine.
            options.engine = value();
        } else if (name == "-s" || name == "--start" || name == "-e" || name == "--end") {
            // One branch serves both ends of the range. With the value missing, 0 is stored, but
            // the check after the chain ends the parse before it is used.
            double frame = 0.0;
            const std::string text = value();
            if (!missing && !parseNumber(text, frame))
                return bad("needs a frame number, not " + text);
            (name == "-s" || name == "--start" ? options.start : options.end) = frame;
        } else if (name == "-b" || name == "--by") {
            const std::string text = value();
            // The number is parsed first, so the comparison sees the new step and not the default.
            if (!missing && (!parseNumber(text, options.by) || options.by <= 0.0))
                return bad("needs a step above 0, not " + text);
        } else if (name == "-o" || name == "--output") {
            options.output = value();
        } else if (name == "--chunk") {
            const std::string text = value();
            if (!missing && !parseCount(text, 1, 1000000, options.chunk))
                return bad("needs a number of frames, 1 or more, not " + text);
        } else if (name == "--chunk-seconds") {
            const std::string text = value();
            if (!missing && (!parseNumber(text, options.chunkSeconds) || options.chunkSeconds <= 0))
                return bad("needs seconds above 0, not " + text);
        } else if (name == "-c" || name == "--cpus") {
            const std::string text = value();
            if (!missing && !parseCount(text, 1, 1024, options.resources.cpus))
                return bad("needs a number of CPUs, 1 to 1024, not " + text);
        } else if (name == "--mem") {
            options.resources.memory = value();
            // Only digits and the unit letters K, M, G and T may occur, so `2GB` is refused for
            // its `B`.
            if (!missing && (options.resources.memory.empty() ||
                             options.resources.memory.find_first_not_of("0123456789KMGTkmgt") !=
                                 std::string::npos))
                return bad("needs a size such as 2G or 512M, not " + options.resources.memory);
        } else if (name == "--max-running") {
            const std::string text = value();
            if (!missing && !parseCount(text, 1, 1000000, options.resources.maxRunning))
                return bad("needs a number of tasks, 1 or more, not " + text);
        } else if (name == "--licence" || name == "--license") {
            const std::string licence = value();
            const size_t colon = licence.find(':');
            int count = 0;
            // The test for a missing colon must come before the count is parsed: npos + 1 wraps to
            // 0, so a bare `5` would otherwise pass as its own count. `count` serves the check
            // alone; the licence is kept as the whole text `NAME:N`.
            if (!missing && (colon == 0 || colon == std::string::npos ||
                             licence.find_first_of(",% ") != std::string::npos ||
                             !parseCount(licence.substr(colon + 1), 1, 1000000, count)))
                return bad("needs NAME:COUNT, not " + licence);
            options.resources.licences.push_back(licence);
        } else if (name == "--partition") {
            options.resources.partition = value();
        } else if (name == "--logs") {
            options.logs = value();
        } else if (name == "--movie") {
            // A flag has no use for an attached value, so `--movie=yes` is an error rather than
            // silently on.
            if (hasJoined) return bad("takes no value");
            options.movie = true;
        } else if (name == "--movie-rate") {
            const std::string text = value();
            if (!missing && (!parseNumber(text, options.movieRate) || options.movieRate <= 0))
                return bad("needs frames per second above 0, not " + text);
        } else if (name == "--threads") {
            // Refused rather than ignored, because `chunkRenderCommand` sets the thread count of
            // each task itself.
            return usage(
                "--threads: each task renders on the CPUs the engine gives it; ask for "
                "them with -c");
        } else if (name == "--skip-existing") {
            // Every task skips the frames already complete.
        } else if (name == "--svg-only") {
            return usage("--svg-only: the farm judges the pictures, so it renders them");
        } else if (isOneOf(name, kRendererValueOptions, std::size(kRendererValueOptions))) {
            // Name and value are stored as two words however they were written: `--bits=16` and
            // `--bits 16` both give `--bits`, `16`. The value is not checked here.
            const std::string text = value();
            if (!missing) {
                options.renderArguments.push_back(name);
                options.renderArguments.push_back(text);
            }
        } else if (isOneOf(name, kRendererFlags, std::size(kRendererFlags)) && !hasJoined) {
            // A flag with an attached value, such as `--strict=1`, falls through to the unknown
            // option below.
            options.renderArguments.push_back(name);
        } else {
            return usage("unknown option " + arg);
        }
        // Comes after the chain so that each option taking a value shares it.
        if (missing) return usage(name + " needs a value");
    }
    if (scenes.empty()) return usage("no scene given");
    if (scenes.size() > 1)
        return usage("one scene at a time, not " + std::to_string(scenes.size()));
    options.scene = scenes.front();
    // Tests whether the values were given, not what they are, so frame 0 is a valid start or end.
    if (!options.start || !options.end) return usage("the frame range needs -s and -e");
    // Equal ends are allowed and give a single frame.
    if (*options.end < *options.start)
        return usage("the frame range ends (-e) before it starts (-s)");
    if (options.output.empty()) return usage("no output pattern given (-o)");
    if (options.output.find('#') == std::string::npos)
        return usage("the output " + options.output +
                     " needs '#' for the frame number: each frame is a file of its own");
    // 0 stands for not given, as the options themselves accept only values above it. With neither
    // given, both stay 0 and the submit falls back on its default.
    if (options.chunk > 0 && options.chunkSeconds > 0)
        return usage("--chunk and --chunk-seconds: one or the other");
    // Set last: until here the action is still the default `UsageError`.
    result.action = FarmCommandLine::Action::Submit;
    return result;
}

}  // namespace inkline
