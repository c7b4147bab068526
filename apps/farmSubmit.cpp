/*
 * Turns submit options into a saved job record and two linked engine jobs: an array that renders
 * the chunks and a check that depends on it. Control runs from validation that writes nothing,
 * through making folders, to a trial render and an optional timing render, and only then to the
 * engine. The FarmJob is filled in along the way and saved twice, first for the tasks to load and
 * again once the engine's job numbers are known. Until the array is submitted, a failure after the
 * job's folder is made removes that folder; afterwards the folder stays.
 */
#include "farmCommands.h"

#include "farmCheck.h"
#include "outputPaths.h"
#include "processRun.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <set>

#include <unistd.h>

namespace inkline {

namespace fs = std::filesystem;

namespace {

// Used when the options give no positive chunk size; a target in seconds per task replaces it.
constexpr int kDefaultChunk = 10;

// Works on the text of the path, so the file need not exist yet: with /work as the current folder,
// "a/../b.png" becomes "/work/b.png".
std::string absolute(const std::string& path) {
    std::error_code ignored;
    return fs::absolute(path, ignored).lexically_normal().string();
}

// Makes a folder and those above it; false with the reason.
bool makeFolder(const std::string& folder, std::ostream& err) {
    std::error_code error;
    fs::create_directories(folder, error);
    // An existing folder is no error to create_directories, so whether it can be used is tested
    // apart. Making files in it takes both write and search permission.
    if (error || !fs::is_directory(folder) || access(folder.c_str(), W_OK | X_OK) != 0) {
        err << "inkline-farm: " << folder << ": cannot make or write the folder"
            << (error ? ": " + error.message() : std::string()) << std::endl;
        return false;
    }
    return true;
}

// A new folder for the job in `logs`, named after the scene and the time.
std::string makeJobFolder(const std::string& logs, const std::string& scene) {
    // The stamp is UTC, so names sort by submission time whatever the zone of the submitting
    // machine.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = logs + "/" + fs::path(scene).stem().string() + "-" + stamp + "-XXXXXX";
    // mkdtemp replaces the six X's in place and creates the folder in the same step, so two
    // submissions of one scene in the same second get different folders. It needs a writable
    // buffer, hence name.data(). An empty result means failure, with the reason left in errno.
    if (!mkdtemp(name.data())) return "";
    return name;
}

// The renderer's options with the files they name made absolute, as the tasks run elsewhere.
std::vector<std::string> absoluteRenderArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> result = arguments;
    // Stopping one short of the end keeps i + 1 in range when an option comes last without its
    // value.
    for (size_t i = 0; i + 1 < result.size(); ++i)
        if (result[i] == "--svg" || result[i] == "--plugin")
            result[i + 1] = absolute(result[i + 1]);
    return result;
}

// The last lines of a program's error output, to show why it failed.
std::string lastLines(const std::string& text, size_t count) {
    // Trailing newlines are dropped first so they don't count as lines. With "a\nb\nc\n" and a
    // count of 2, end is 5, the scan back stops after the second newline it meets, at 2, and the
    // result is "b\nc". A text with fewer lines comes back whole, without its trailing newlines.
    size_t start = text.size();
    while (start > 0 && text[start - 1] == '\n') --start;
    const size_t end = start;
    for (size_t lines = 0; start > 0; --start)
        if (text[start - 1] == '\n' && ++lines == count) break;
    return text.substr(start, end - start);
}

// Renders the first frame at a tiny size with --strict into the job's folder: a scene that
// cannot render fails here, once, rather than in every task.
int preflight(const FarmJob& job, const FarmPrograms& programs, std::ostream& err) {
    std::vector<std::string> argv = {programs.render};
    argv.insert(argv.end(), job.renderArguments.begin(), job.renderArguments.end());
    // The extension keeps its dot, so an EXR job's trial picture is "preflight.#.exr" and goes
    // through the same file format as the real frames.
    const std::string extension = fs::path(job.pattern).extension().string();
    argv.insert(argv.end(), {"--strict", "-x", "32", "-y", "24", "--threads", "1", "-s",
                             frameNumberText(job.start), "-e", frameNumberText(job.start), "-o",
                             job.folder + "/preflight.#" + extension});
    // A job that writes SVG files gets a further --svg pointing into its own folder, placed after
    // the job's arguments. The loop reads job.renderArguments rather than argv, which grows inside
    // it.
    for (size_t i = 0; i < job.renderArguments.size(); ++i)
        if (job.renderArguments[i] == "--svg")
            argv.insert(argv.end(), {"--svg", job.folder + "/preflight.#.svg"});
    // The "--" ends the options, so a scene whose name starts with a dash is still taken as a
    // file.
    argv.insert(argv.end(), {"--", job.scene});
    const ProcessResult result = runProcess(argv);
    if (result.started && result.exitStatus == 0) return kExitOk;
    err << lastLines(result.error, 5) << "\n"
        << "inkline-farm: the preflight render failed (" << shownCommand(argv)
        << "); nothing submitted" << std::endl;
    // Only a usage error and a write failure keep their own status, as the caller can act on them;
    // a renderer that never started, was killed or failed in another way gives kExitError.
    if (!result.started || result.signal != 0) return kExitError;
    return result.exitStatus == kExitUsage || result.exitStatus == kExitCannotWrite
               ? result.exitStatus
               : kExitError;
}

// Renders the first frame in full, into the job's folder, and gives the seconds it took, to
// size the chunks.
std::optional<double> timeFirstFrame(const FarmJob& job, const FarmPrograms& programs,
                                     std::ostream& err) {
    // The copy carries a single chunk holding the first frame and a pattern inside the job's
    // folder, so chunkRenderCommand builds the same kind of command a task runs, while the
    // caller's job stays unchanged.
    FarmJob first = job;
    first.chunks = {{job.start, job.start, ""}};
    first.pattern = job.folder + "/timing.#" + fs::path(job.pattern).extension().string();
    const std::vector<std::string> argv =
        chunkRenderCommand(first, programs.render, 0, job.resources.cpus);
    // A steady clock is not moved by changes to the system time. The measured span covers the
    // whole process, its start and the reading of the scene included, not just the drawing of the
    // frame.
    const auto began = std::chrono::steady_clock::now();
    const ProcessResult result = runProcess(argv);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    if (result.started && result.exitStatus == 0) return took.count();
    err << lastLines(result.error, 5) << "\n"
        << "inkline-farm: timing the first frame failed (" << shownCommand(argv)
        << "); nothing submitted" << std::endl;
    return std::nullopt;
}

}  // namespace

// The %t is left for the engine to replace with the task's number, which gives each task its own
// log.
std::string chunkLogPattern(const std::string& folder) { return folder + "/chunk-%t.log"; }

// Builds the job that runs this same program's "check" on the job's folder. It asks for one CPU
// but keeps the job's memory and partition; the other resources stay at their defaults.
FarmJobSpec checkJobSpec(const FarmJob& job, const FarmPrograms& programs) {
    FarmJobSpec check;
    check.name = "inkline-check:" + fs::path(job.scene).stem().string();
    check.command = {programs.farm, "check", job.folder};
    check.resources.cpus = 1;
    check.resources.memory = job.resources.memory;
    check.resources.partition = job.resources.partition;
    check.logPattern = job.folder + "/check.log";
    check.folder = job.folder;
    check.workFolder = job.workFolder;
    return check;
}

// Expects options.start and options.end to be set, as both are dereferenced unchecked. Messages go
// to `err`; `out` receives nothing but the array's job number, so a script can capture it.
int submitFarmJob(const SubmitOptions& options, FarmEngine& engine, const FarmPrograms& programs,
                  std::ostream& out, std::ostream& err) {
    FarmJob job;
    job.engine = options.engine;
    job.scene = absolute(options.scene);
    job.workFolder = absolute(".");
    job.pattern = absolute(options.output);
    job.start = *options.start;
    job.end = *options.end;
    job.by = options.by;
    job.renderArguments = absoluteRenderArguments(options.renderArguments);
    job.resources = options.resources;
    job.movie = options.movie;
    job.movieRate = options.movieRate;
    if (!pictureFormatOf(job.pattern)) {
        err << "inkline-farm: the output " << options.output
            << " is neither a PNG (.png) nor an OpenEXR (.exr) file" << std::endl;
        return kExitUsage;
    }
    std::error_code error;
    if (!fs::is_regular_file(job.scene, error)) {
        err << "inkline-farm: " << job.scene << ": no such scene file" << std::endl;
        return kExitError;
    }
    const std::vector<double> frames = job.frames();
    if (frames.empty()) {
        err << "inkline-farm: the frame range " << frameNumberText(job.start) << ".."
            << frameNumberText(job.end) << " by " << frameNumberText(job.by)
            << " is empty or too long" << std::endl;
        return kExitUsage;
    }

    // Every folder the frames go to, and the logs', made now: a task must not find out.
    std::set<std::string> folders;
    // The '#' may stand in a folder's name too, so the folder is worked out for each frame; the
    // set keeps makeFolder to one call per folder.
    for (const double frame : frames)
        folders.insert(fs::path(framePath(job.pattern, frame)).parent_path());
    for (const std::string& folder : folders)
        if (!makeFolder(folder, err)) return kExitCannotWrite;
    const std::string logs =
        options.logs.empty() ? (fs::path(sequenceStem(job.pattern)).parent_path() / "logs").string()
                             : absolute(options.logs);
    if (!makeFolder(logs, err)) return kExitCannotWrite;
    job.folder = makeJobFolder(logs, job.scene);
    if (job.folder.empty()) {
        err << "inkline-farm: " << logs
            << ": cannot make the job's folder: " << std::strerror(errno) << std::endl;
        return kExitCannotWrite;
    }

    // Until the job is submitted its folder holds nothing worth keeping.
    const auto abandon = [&job](int status) {
        std::error_code ignored;
        fs::remove_all(job.folder, ignored);
        return status;
    };
    if (const int status = preflight(job, programs, err); status != kExitOk) return abandon(status);
    int chunk = options.chunk > 0 ? options.chunk : kDefaultChunk;
    if (options.chunkSeconds > 0.0) {
        const std::optional<double> seconds = timeFirstFrame(job, programs, err);
        if (!seconds) return abandon(kExitError);
        chunk = chunkSizeForSeconds(options.chunkSeconds, *seconds);
        err << "inkline-farm: the first frame took " << *seconds << " s on " << job.resources.cpus
            << " CPU(s): " << chunk << " frame(s) per task" << std::endl;
    }
    job.chunks = chunkFrames(frames, chunk);
    std::string problem;
    // The record must be on disk before the array is submitted: a task is given only the folder
    // and loads the job from it, and may start at once.
    if (!saveFarmJob(job, problem)) {
        err << "inkline-farm: " << problem << std::endl;
        return abandon(kExitCannotWrite);
    }

    FarmJobSpec tasks;
    tasks.name = "inkline:" + fs::path(job.scene).stem().string();
    tasks.command = {programs.farm, "task", job.folder};
    tasks.resources = job.resources;
    tasks.logPattern = chunkLogPattern(job.folder);
    tasks.folder = job.folder;
    tasks.workFolder = job.workFolder;
    std::vector<int> numbers;
    // Task numbers start at 1 while chunks are indexed from 0, so three chunks give tasks 1, 2 and
    // 3, and task 3 renders chunks[2]. runFarmTask undoes the shift.
    for (size_t i = 0; i < job.chunks.size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
    const std::optional<std::string> array = engine.submitArray(tasks, numbers, problem);
    if (!array) {
        err << "inkline-farm: cannot submit the job: " << problem << std::endl;
        return abandon(kExitError);
    }
    for (FrameChunk& each : job.chunks) each.job = *array;
    const std::optional<std::string> check =
        engine.submitDependent(checkJobSpec(job, programs), {*array}, problem);
    if (!check) {
        std::string ignored;
        // Without its check the array is not left running. The cancel has its own error string so
        // that `problem` still holds why the check was refused.
        engine.cancel(*array, {}, ignored);
        err << "inkline-farm: cannot submit the check job: " << problem
            << "; the job's tasks are cancelled" << std::endl;
        return kExitError;
    }
    job.check = *check;
    // The second save adds the array's and the check's job numbers, which did not exist at the
    // first. The job is indexed under the array's number only if that save worked.
    if (!saveFarmJob(job, problem) || !indexFarmJob(job, *array, problem)) {
        err << "inkline-farm: " << problem << std::endl;
        return kExitCannotWrite;
    }
    err << "inkline-farm: job " << *array << ": frames " << frameNumberText(job.start) << " to "
        << frameNumberText(job.end) << " in " << job.chunks.size() << " task(s) of up to " << chunk
        << " frame(s), checked by job " << *check << "; logs in " << job.folder << std::endl;
    out << *array << std::endl;
    return kExitOk;
}

}  // namespace inkline
