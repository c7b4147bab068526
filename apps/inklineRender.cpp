// inkline-render: renders a scene file, or a model file in a default scene, to PNG or OpenEXR
// pictures with the stand-in host's software renderer, the plug-in loaded as the host would
// load it.
#include "commandOutput.h"
#include "exitStatus.h"
#include "frameFiles.h"
#include "frameWriter.h"
#include "modelScene.h"
#include "nearestName.h"
#include "outlineLook.h"
#include "outputPaths.h"
#include "renderInterrupt.h"
#include "renderOptions.h"
#include "renderProgress.h"
#include "sceneCameras.h"
#include "sceneInput.h"
#include "usableCpus.h"

#include <host/application.h>
#include <host/computation.h>
#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/render.h>
#include <host/sceneFile.h>
#include <host/script.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using inkline::kExitCannotWrite;
using inkline::kExitError;
using inkline::kExitInterrupted;
using inkline::kExitOk;
using inkline::kExitUsage;

int usageError(const std::string& message) {
    std::cerr << "inkline-render: " << message << "\n"
              << "Try 'inkline-render --help'." << std::endl;
    return kExitUsage;
}

int failure(const std::string& message, int status = kExitError) {
    std::cerr << "inkline-render: " << message << std::endl;
    return status;
}

// The directory this program's file is in.
std::string programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

double sceneNumber(const char* plug, double fallback) {
    double value = fallback;
    return MGlobal::executeCommand((std::string("getAttr ") + plug).c_str(), value) ? value
                                                                                    : fallback;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) result.push_back(line);
    return result;
}

// Loads the plug-in. Its loader shows a refusal as an error too; it is given here once.
bool loadPluginOnce(const std::string& path, std::string& error) {
    host::setDisplayEcho(false);
    const bool loaded = !host::loadPlugin(path, &error).empty();
    host::clearDisplayedMessages();
    host::setDisplayEcho(true);
    return loaded;
}

// Opens the scene file, or makes the default scene of a model file (giving its camera). The
// scene's warnings are shown on standard error. A scene's failed commands do not stop the read, as
// the host opens a file: they come back in `sceneErrors`, one line each naming file and line. False
// when there is nothing to render (a model that cannot be imported), with the reason in `error`.
bool openSceneOrModel(const std::string& path, std::string& modelCamera,
                      std::vector<std::string>& sceneErrors, std::string& error) {
    host::setDisplayEcho(false);
    host::clearDisplayedMessages();
    bool opened = true;
    if (inkline::isModelFile(path)) {
        opened =
            inkline::makeModelScene(path, inkline::ModelLook::OwnMaterials, modelCamera, error);
    } else {
        std::string errors;
        if (!host::openScene(path, &errors)) sceneErrors = lines(errors);
    }
    for (const auto& message : host::displayedMessages())
        if (message.kind == host::MessageKind::Warning ||
            (message.kind == host::MessageKind::Info && host::sceneReadVerbose()))
            std::cerr << message.line << std::endl;
    host::clearDisplayedMessages();
    host::setDisplayEcho(true);
    return opened;
}

// A plug of the plug-in's render globals node, making the node when the scene has none.
bool pluginGlobalsPlug(const char* attribute, MPlug& plug, std::string& error) {
    MStringArray existing;
    MGlobal::executeCommand("ls -type inklineRenderGlobals", existing);
    MString name = existing.length() > 0 ? existing[0] : MString();
    if (name.length() == 0 && !MGlobal::executeCommand("createNode inklineRenderGlobals", name)) {
        error = "cannot create the plug-in's render globals node (inklineRenderGlobals)";
        return false;
    }
    MSelectionList list;
    MObject node;
    if (!list.add(name) || !list.getDependNode(0, node)) {
        error = std::string("cannot find the render globals node ") + name.asChar();
        return false;
    }
    plug = MFnDependencyNode(node).findPlug(attribute);
    if (plug.isNull()) {
        error = std::string(name.asChar()) + ": has no " + attribute;
        return false;
    }
    return true;
}

// Turns the plug-in's verbose log on, and sets where it writes the frames' vector outlines,
// for this run only: the scene file is not written.
bool setPluginSwitches(const inkline::RenderOptions& options, std::string& error) {
    MPlug plug;
    const bool verbose = options.verbose || !options.log.empty();
    if (verbose && (!pluginGlobalsPlug("verbose", plug, error) || !plug.setValue(true))) {
        if (error.empty()) error = "cannot set the plug-in's verbose switch";
        return false;
    }
    MString svgPath(options.svg.c_str());
    if (!options.svg.empty() &&
        (!pluginGlobalsPlug("vectorOutput", plug, error) || !plug.setValue(svgPath))) {
        if (error.empty()) error = "cannot set the plug-in's vector output";
        return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
    return text;
}

// A batch render looks through the first renderable camera; when there are others, says which
// camera is rendered and which are not.
void warnOfOtherRenderableCameras() {
    const std::vector<std::string> cameras = host::renderableCameras();
    if (cameras.size() < 2) return;
    std::cerr << "inkline-render: warning: several cameras are renderable; rendering "
              << cameras.front() << ", the first, not "
              << joined(std::vector<std::string>(cameras.begin() + 1, cameras.end()))
              << " (choose one with -c)" << std::endl;
}

// The frames to render: what the options give, the rest from the scene's render settings; a
// model file's default scene renders its current frame alone.
void chooseFrames(const inkline::RenderOptions& options, bool model,
                  host::RenderSettings& settings) {
    const double start = sceneNumber("defaultRenderGlobals.startFrame", 1.0);
    const double end = sceneNumber("defaultRenderGlobals.endFrame", 1.0);
    const double by = sceneNumber("defaultRenderGlobals.byFrameStep", 1.0);
    settings.hasFrameRange = true;
    if (model && !options.start && !options.end) {
        settings.start = settings.end = sceneNumber("time1.outTime", 1.0);
    } else {
        settings.start = options.start.value_or(start);
        // A start after the scene's end renders that frame alone.
        settings.end = options.end.value_or(options.start ? std::max(end, *options.start) : end);
    }
    settings.by = options.by.value_or(by > 0.0 ? by : 1.0);
}

// A run of frames next to each other in the range, which renders as one host render: its
// first frame's position in the range and its length.
struct FrameRun {
    size_t first = 0;
    size_t count = 0;
};

std::vector<FrameRun> consecutiveRuns(const std::vector<bool>& wanted) {
    std::vector<FrameRun> runs;
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!wanted[i]) continue;
        if (runs.empty() || runs.back().first + runs.back().count != i) runs.push_back({i, 0});
        ++runs.back().count;
    }
    return runs;
}

// What the steps of a render share: the options, what reading the scene gave, and the frames
// the render settings ask for.
struct RenderJob {
    inkline::RenderOptions options;
    bool model = false;                    // a model file in a default scene
    std::string modelCamera;               // the default scene's camera
    std::vector<std::string> sceneErrors;  // failed commands of the scene, one line each
    host::RenderSettings settings;
    std::vector<double> frames;
    std::string pattern;  // the pictures' path, '#' standing for the frame number
    inkline::PictureOutput output;
    unsigned width = 0, height = 0;  // the pictures' size
};

// The files the command writes for a frame: its picture unless --svg-only, its lines pass with
// --lines-pass, its SVG file with --svg.
std::vector<std::string> outputsOf(const RenderJob& job, double frame) {
    std::vector<std::string> paths;
    if (!job.options.svgOnly) paths.push_back(inkline::framePath(job.pattern, frame));
    const std::string& linesPass = job.options.outline.linesPass;
    if (!linesPass.empty()) paths.push_back(inkline::framePath(linesPass, frame));
    if (!job.options.svg.empty()) paths.push_back(inkline::framePath(job.options.svg, frame));
    return paths;
}

// The log file, when one is asked for: the output that is staged for the whole run.
std::vector<std::string> logOnly(const inkline::RenderOptions& options) {
    return options.log.empty() ? std::vector<std::string>() : std::vector<std::string>{options.log};
}

// The cameras a user may choose, for a message: "its cameras are A, B; choose one with -c NAME".
std::string cameraChoice() {
    const std::vector<std::string> cameras = inkline::cameraNames();
    if (cameras.empty()) return "it has no camera";
    return "its cameras are " + joined(cameras) + "; choose one with -c NAME";
}

// A camera named with -c that the scene does not have is an error naming the ones it has, and
// the one most like it.
std::optional<int> checkCamera(const std::string& camera) {
    if (camera.empty() || inkline::isCameraName(camera)) return std::nullopt;
    const std::string nearest = inkline::nearestName(camera, inkline::cameraNames());
    return failure("-c " + camera + ": the scene has no camera of that name; " +
                   (nearest.empty() ? "" : "did you mean '" + nearest + "'? ") + cameraChoice());
}

// The command line read into the job's options; the exit status when the command ends here
// (help, version, a usage error).
std::optional<int> readCommandLine(int argc, char** argv, RenderJob& job) {
    const inkline::CommandLine commandLine =
        inkline::parseRenderOptions(argc - 1, argv + 1, job.options);
    switch (commandLine.action) {
        case inkline::CommandLine::Action::ShowHelp:
        case inkline::CommandLine::Action::ShowVersion:
            std::cout << commandLine.text;
            return kExitOk;
        case inkline::CommandLine::Action::UsageError:
            return usageError(commandLine.text);
        case inkline::CommandLine::Action::Render:
            break;
    }
    return std::nullopt;
}

// The scene file and the output's type, checked before the host starts.
std::optional<int> checkInputs(RenderJob& job) {
    const inkline::RenderOptions& options = job.options;
    const std::string sceneProblem = inkline::sceneFileProblem(options.scene);
    if (!sceneProblem.empty()) return failure(sceneProblem);
    job.model = inkline::isModelFile(options.scene);
    if (!job.model && inkline::lowerCaseExtension(options.scene) != ".ma")
        return usageError(options.scene + ": not a scene (.ma) or a model file the importer reads");
    if (!options.output.empty() && !options.svgOnly && !inkline::pictureFormatOf(options.output))
        return usageError("the output " + options.output +
                          " is neither a PNG (.png) nor an OpenEXR (.exr) file");
    return std::nullopt;
}

// The host in batch mode with the command's script folders, the plug-in loaded, then the scene
// or model read, its errors listed and the plug-in's switches set.
std::optional<int> openScene(RenderJob& job) {
    const inkline::RenderOptions& options = job.options;
    host::setMayaState(MGlobal::kBatch);
    const std::string folder = programFolder();
    host::addScriptFolder(folder);
    host::addScriptFolder(INKLINE_SCRIPTS_DIR);

    // The plug-in first, as a scene's requirement loads it, so that the scene's outline
    // shaders are nodes of the plug-in's types.
    std::string error;
    if (!options.noPlugin) {
        const std::string plugin =
            options.plugin.empty() ? folder + "/" + INKLINE_DEFAULT_PLUGIN : options.plugin;
        if (!loadPluginOnce(plugin, error)) return failure(error);
    }
    host::setSceneReadVerbose(options.verbose);
    host::setSceneReadStrict(options.strict);
    inkline::passInterruptPoint(inkline::InterruptPoint::SceneRead, 0.0);
    const bool opened = openSceneOrModel(options.scene, job.modelCamera, job.sceneErrors, error);
    if (inkline::interruptArrived()) {
        std::cerr << "inkline-render: interrupted while reading the scene; nothing rendered"
                  << std::endl;
        return kExitInterrupted;
    }
    if (!opened) return failure(error);
    for (const std::string& line : job.sceneErrors) std::cerr << line << std::endl;
    if (!job.sceneErrors.empty() && options.strict)
        return failure(options.scene + ": " + std::to_string(job.sceneErrors.size()) +
                       " error(s) while reading the scene; nothing rendered (--strict)");
    if (options.verbose && options.noPlugin)
        std::cerr << "inkline-render: --verbose has no effect without the plug-in" << std::endl;
    if (!options.noPlugin && !setPluginSwitches(options, error)) return failure(error);
    // A model file has the outline on every object that --outline gives a scene.
    if (!options.noPlugin && (options.outline.everyObject || job.model) &&
        !inkline::outlineEveryObject(options.outline.look, error)) {
        if (!job.model) return failure(error);
        std::cerr << "inkline-render: warning: " << options.scene << ": " << error
                  << "; the model renders without outlines" << std::endl;
    }
    return std::nullopt;
}

// The render settings, the frames and the output files, each checked before anything renders.
std::optional<int> planRender(RenderJob& job) {
    const inkline::RenderOptions& options = job.options;
    // The camera chosen here is made the only renderable one for the render, so the plug-in
    // outlines the frame from the camera it was rendered with.
    if (const auto status = checkCamera(options.camera)) return *status;
    host::RenderSettings& settings = job.settings;
    settings.kind = host::RenderKind::Batch;
    settings.camera = options.camera.empty() ? job.modelCamera : options.camera;
    if (settings.camera.empty()) {
        if (host::renderableCameras().empty())
            return failure("the scene has no renderable camera; " + cameraChoice());
        warnOfOtherRenderableCameras();
    }
    settings.width = options.width;
    settings.height = options.height;
    job.width = static_cast<unsigned>(
        options.width > 0 ? options.width : sceneNumber("defaultResolution.width", 640.0));
    job.height = static_cast<unsigned>(
        options.height > 0 ? options.height : sceneNumber("defaultResolution.height", 480.0));
    settings.shadingSamples = options.shadingSamples;
    // A farm's task, or taskset, gives the process some CPUs: a thread for each of them.
    settings.threads = options.threads > 0 ? options.threads : inkline::usableCpuCount();
    chooseFrames(options, job.model, settings);
    job.frames = host::frameList(settings.start, settings.end, settings.by);
    const std::vector<double>& frames = job.frames;
    if (frames.empty())
        return usageError("the frame range " + std::to_string(settings.start) + ".." +
                          std::to_string(settings.end) + " by " + std::to_string(settings.by) +
                          " is empty or too long");

    // A range given on the command line may be one chunk of a longer one: its frames are
    // numbered even when it holds one, so chunks of one frame do not all write the same file.
    const bool numbered = frames.size() > 1 || options.start || options.end;
    job.pattern = options.output.empty() ? inkline::defaultOutputPattern(options.scene, numbered)
                                         : options.output;
    const std::string& pattern = job.pattern;
    job.output.format = inkline::pictureFormatOf(pattern).value_or(inkline::PictureFormat::Png);
    job.output.exrFloat = options.exrFloat;
    // An EXR file keeps more than 8 bits of each channel, so the frame is rendered with 16.
    settings.bytesPerChannel =
        job.output.format == inkline::PictureFormat::Exr ? 2 : options.bytesPerChannel;
    if (frames.size() > 1 && pattern.find('#') == std::string::npos)
        return usageError("the output " + pattern + " has no '#' for the frame number, and " +
                          std::to_string(frames.size()) + " frames are rendered");
    if (frames.size() > 1 && !options.svg.empty() && options.svg.find('#') == std::string::npos)
        return usageError("the SVG output " + options.svg +
                          " has no '#' for the frame number, and " + std::to_string(frames.size()) +
                          " frames are rendered");
    const std::string& linesPass = options.outline.linesPass;
    if (!linesPass.empty() &&
        ((frames.size() > 1 && linesPass.find('#') == std::string::npos) || linesPass == pattern))
        return usageError("the lines pass " + linesPass +
                          (linesPass == pattern ? " is the picture's own path"
                                                : " has no '#' for the frame number"));
    std::set<std::string> checked;
    for (const double frame : frames) {
        for (const std::string& path : outputsOf(job, frame)) {
            // The folder is the same for every frame unless the pattern numbers it.
            const std::string folder = fs::path(path).parent_path().string();
            if (!checked.insert(folder).second && !fs::exists(path)) continue;
            const std::string problem = inkline::outputProblem(path);
            if (!problem.empty()) return failure(problem, kExitCannotWrite);
        }
        if (!options.svgOnly &&
            inkline::sameFile(inkline::framePath(pattern, frame), options.scene))
            return failure(inkline::framePath(pattern, frame) +
                           ": the picture would overwrite the scene file");
        if (!linesPass.empty() &&
            inkline::sameFile(inkline::framePath(linesPass, frame), options.scene))
            return failure(inkline::framePath(linesPass, frame) +
                           ": the lines pass would overwrite the scene file");
        if (!options.svg.empty() &&
            inkline::sameFile(inkline::framePath(options.svg, frame), options.scene))
            return failure(inkline::framePath(options.svg, frame) +
                           ": the SVG file would overwrite the scene file");
    }
    return std::nullopt;
}

// With --skip-existing, which frames still need rendering: a frame whose files are all there
// already is left as it is.
std::vector<bool> framesToRender(const RenderJob& job) {
    const inkline::RenderOptions& options = job.options;
    const std::vector<double>& frames = job.frames;
    std::vector<bool> wanted(frames.size(), true);
    if (!options.skipExisting) return wanted;
    for (size_t i = 0; i < frames.size(); ++i) {
        // A file cut short or left empty by a machine that stopped is rendered again.
        const std::vector<std::string> paths = outputsOf(job, frames[i]);
        wanted[i] = !std::all_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return inkline::isCompleteFrameFile(path, job.width, job.height);
        });
        if (!wanted[i])
            std::cerr << "frame " << frames[i] << " (" << i + 1 << "/" << frames.size()
                      << ") skipped: written already" << std::endl;
    }
    return wanted;
}

// What rendering the frames gave: the host's outcome and the files written, in order.
struct RenderResult {
    host::RenderOutcome outcome;
    std::vector<std::string> written;
    int framesWritten = 0;
    bool writeFailed = false;  // a file could not be written
};

// The file's identity, to tell a file the plug-in has just put in place (renamed over the
// path, so a new one) from one that was there before.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity& other) const {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

FileIdentity identityOf(const std::string& path) {
    struct stat status;
    FileIdentity identity;
    if (stat(path.c_str(), &status) != 0) return identity;
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
}

// Renders the wanted frames, each run of consecutive ones as one host render, writing each
// frame's picture as it completes.
RenderResult renderFrames(RenderJob& job, const std::vector<bool>& wanted) {
    const inkline::RenderOptions& options = job.options;
    const std::vector<double>& frames = job.frames;
    host::RenderSettings& settings = job.settings;
    inkline::RenderProgress progress(std::cerr, isatty(STDERR_FILENO) != 0,
                                     [] { return inkline::terminalColumns(STDERR_FILENO); });
    const int frameCount = static_cast<int>(frames.size());
    RenderResult result;
    FrameRun run;
    int position = 0;  // the rendering frame's place in the whole range
    bool interruptedWhileWriting = false;
    FileIdentity svgBefore;
    settings.progress = [&](int index, int, double done) {
        position = static_cast<int>(run.first) + index;
        const double frame = frames[static_cast<size_t>(position)];
        if (done == 0.0) {
            std::vector<std::string> outputs = outputsOf(job, frame);
            // A run killed while it wrote this frame left its staged file.
            for (const std::string& path : outputs) host::sweepStagedLeftovers(path);
            const std::vector<std::string> log = logOnly(options);
            outputs.insert(outputs.end(), log.begin(), log.end());
            inkline::setOutputsBeingWritten(outputs);
            if (!options.svg.empty())
                svgBefore = identityOf(inkline::framePath(options.svg, frame));
            inkline::passInterruptPoint(inkline::InterruptPoint::FrameStart, frame);
        }
        progress.update(position, frameCount, done, frame);
    };
    // The lines are a layer of their own for an EXR picture and the lines pass.
    host::FrameLayers layers;
    const std::string& linesPass = options.outline.linesPass;
    if (!options.noPlugin &&
        (job.output.format == inkline::PictureFormat::Exr || !linesPass.empty())) {
        job.output.layers = &layers;
        settings.layersDone = [&](double, const host::FrameLayers& frameLayers, std::string*) {
            layers = frameLayers;
            return true;
        };
    }
    // Whether a file of the frame was written; false stops the render.
    const auto wrote = [&](inkline::FrameWrite outcome) {
        if (outcome == inkline::FrameWrite::Interrupted) interruptedWhileWriting = true;
        if (outcome == inkline::FrameWrite::Failed) result.writeFailed = true;
        return outcome == inkline::FrameWrite::Written;
    };
    settings.frameDone = [&](double frame, const MRenderData& data, std::string* why) {
        std::vector<std::string> written;
        if (!options.svgOnly) {
            const std::string path = inkline::framePath(job.pattern, frame);
            if (!wrote(inkline::writeFramePicture(path, data, job.output, frame, *why)))
                return false;
            written.push_back(path);
        }
        if (!linesPass.empty()) {
            const std::string path = inkline::framePath(linesPass, frame);
            if (!wrote(
                    inkline::writeLinesPicture(path, layers, options.bytesPerChannel, frame, *why)))
                return false;
            written.push_back(path);
        }
        // The plug-in has written the frame's SVG file by now, or failed the frame; a plug-in
        // that the scene turned off writes none, and then none is named.
        if (!options.svg.empty()) {
            const std::string svg = inkline::framePath(options.svg, frame);
            if (identityOf(svg) == svgBefore)
                std::cerr << "inkline-render: " << svg
                          << ": not written (the plug-in is turned off in the scene)" << std::endl;
            else
                written.push_back(svg);
        }
        if (!written.empty()) {
            progress.frameWritten(position, frameCount, frame, written.front());
            ++result.framesWritten;
        }
        result.written.insert(result.written.end(), written.begin(), written.end());
        return true;
    };
    settings.poll = [] {
        if (inkline::interruptArrived() && !host::interruptRequested())
            host::raiseInterruptRequest();
    };

    for (const FrameRun& next : consecutiveRuns(wanted)) {
        run = next;
        settings.start = frames[run.first];
        settings.end = frames[run.first + run.count - 1];
        result.outcome = host::render(settings);
        if (result.outcome.status != host::RenderOutcome::Status::Completed) break;
    }
    job.output.layers = nullptr;
    inkline::setOutputsBeingWritten(logOnly(options));
    progress.clearLine();
    // The plug-in stops the render when the interrupt keeps it from reading the frame's time.
    if (interruptedWhileWriting ||
        (result.outcome.stoppedByCallback && inkline::interruptArrived()))
        result.outcome.status = host::RenderOutcome::Status::Interrupted;
    // The plug-in may have put the interrupted frame's SVG file in place, from a pass the
    // interrupt cut short; the frame is not written, so neither is that file.
    if (result.outcome.status == host::RenderOutcome::Status::Interrupted && !options.svg.empty()) {
        const std::string svg =
            inkline::framePath(options.svg, frames[static_cast<size_t>(position)]);
        if (!(identityOf(svg) == svgBefore)) std::remove(svg.c_str());
    }
    // Otherwise the plug-in stops a render only for a file it could not write, and has said
    // which.
    if (result.outcome.status == host::RenderOutcome::Status::Failed &&
        result.outcome.stoppedByCallback)
        result.writeFailed = true;
    return result;
}

// Names the written files on standard output when the render completed, and gives the exit
// status for how it ended.
int reportOutcome(const RenderJob& job, const RenderResult& result,
                  inkline::CommandOutput& output) {
    switch (result.outcome.status) {
        case host::RenderOutcome::Status::Completed:
            for (const auto& path : result.written) output.name(path);
            if (!job.sceneErrors.empty())
                std::cerr << "inkline-render: " << job.options.scene
                          << ": rendered from what was read; " << job.sceneErrors.size()
                          << " error(s) while reading it, listed above (--strict stops at them)"
                          << std::endl;
            return kExitOk;
        case host::RenderOutcome::Status::Interrupted:
            std::cerr << "inkline-render: interrupted; " << result.framesWritten
                      << " frame(s) written, the interrupted frame was not" << std::endl;
            return kExitInterrupted;
        case host::RenderOutcome::Status::Failed:
            break;
    }
    if (result.writeFailed && result.outcome.stoppedByCallback)
        return failure(
            "the plug-in's vector outlines could not be written (its error above names the file)",
            kExitCannotWrite);
    return failure(result.outcome.error, result.writeFailed ? kExitCannotWrite : kExitError);
}

// The steps after the command line, each of which may end the command.
int renderScene(RenderJob& job, inkline::CommandOutput& output) {
    if (const auto status = checkInputs(job)) return *status;
    if (const auto status = openScene(job)) return *status;
    if (const auto status = planRender(job)) return *status;
    const RenderResult result = renderFrames(job, framesToRender(job));
    if (!job.options.noPlugin) host::unloadAllPlugins();
    return reportOutcome(job, result, output);
}

}  // namespace

int main(int argc, char** argv) {
    RenderJob job;
    if (const auto status = readCommandLine(argc, argv, job)) return *status;
    if (!job.options.log.empty() && inkline::sameFile(job.options.log, job.options.scene))
        return failure(job.options.log + ": the log would overwrite the scene file");
    // From here until the command ends a signal stops it cleanly, nothing written half.
    inkline::catchInterrupts();
    inkline::CommandOutput output;
    std::string error;
    if (!output.open(job.options, error)) return failure(error, kExitCannotWrite);
    inkline::setOutputsBeingWritten(logOnly(job.options));
    const int status = renderScene(job, output);
    // The log is a file asked for too: one that cannot be put in place is a write failure.
    if (!output.close(error)) {
        failure(error, kExitCannotWrite);
        return status == kExitOk ? kExitCannotWrite : status;
    }
    return status;
}
