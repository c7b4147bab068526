// inkline-render: renders a scene file, or a model file in a default scene, to PNG or OpenEXR
// pictures with the stand-in host's software renderer, the plug-in loaded as the host would
// load it.
#include "frameWriter.h"
#include "modelScene.h"
#include "outputPaths.h"
#include "renderInterrupt.h"
#include "renderOptions.h"
#include "renderProgress.h"
#include "sceneCameras.h"
#include "sceneInput.h"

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
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
// What a shell reports for a program stopped by Ctrl-C.
constexpr int kExitInterrupted = 130;

int usageError(const std::string& message) {
    std::cerr << "inkline-render: " << message << "\n"
              << "Try 'inkline-render --help'." << std::endl;
    return kExitUsage;
}

int failure(const std::string& message) {
    std::cerr << "inkline-render: " << message << std::endl;
    return kExitError;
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
// scene's warnings are shown on standard
// error. A scene's failed commands do not stop the read, as the host opens a file: they come
// back in `sceneErrors`, one line each naming file and line. False when there is nothing to
// render (a model that cannot be imported), with the reason in `error`.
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
    if (options.verbose && (!pluginGlobalsPlug("verbose", plug, error) || !plug.setValue(true))) {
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

}  // namespace

int main(int argc, char** argv) {
    inkline::RenderOptions options;
    const inkline::CommandLine commandLine =
        inkline::parseRenderOptions(argc - 1, argv + 1, options);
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

    const std::string sceneProblem = inkline::sceneFileProblem(options.scene);
    if (!sceneProblem.empty()) return failure(sceneProblem);
    const bool model = inkline::isModelFile(options.scene);
    std::string extension = fs::path(options.scene).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!model && extension != ".ma")
        return usageError(options.scene + ": not a scene (.ma) or a model file the importer reads");
    if (!options.output.empty() && !options.svgOnly && !inkline::pictureFormatOf(options.output))
        return usageError("the output " + options.output +
                          " is neither a PNG (.png) nor an OpenEXR (.exr) file");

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
    std::string modelCamera;
    std::vector<std::string> sceneErrors;
    host::setSceneReadVerbose(options.verbose);
    inkline::catchInterrupts();
    inkline::passInterruptPoint(inkline::InterruptPoint::SceneRead, 0.0);
    const bool opened = openSceneOrModel(options.scene, modelCamera, sceneErrors, error);
    if (inkline::interruptArrived()) {
        std::cerr << "inkline-render: interrupted while reading the scene; nothing rendered"
                  << std::endl;
        return kExitInterrupted;
    }
    if (!opened) return failure(error);
    for (const std::string& line : sceneErrors) std::cerr << line << std::endl;
    if (!sceneErrors.empty() && options.strict)
        return failure(options.scene + ": " + std::to_string(sceneErrors.size()) +
                       " error(s) while reading the scene; nothing rendered (--strict)");
    if (options.verbose && options.noPlugin)
        std::cerr << "inkline-render: --verbose has no effect without the plug-in" << std::endl;
    if (!options.noPlugin && !setPluginSwitches(options, error)) return failure(error);
    // A model file has the outline on every object that --outline gives a scene.
    if (!options.noPlugin && (options.outline.everyObject || model) &&
        !inkline::outlineEveryObject(options.outline.look, error)) {
        if (!model) return failure(error);
        std::cerr << "inkline-render: warning: " << options.scene << ": " << error
                  << "; the model renders without outlines" << std::endl;
    }

    // The camera chosen here is made the only renderable one for the render, so the plug-in
    // outlines the frame from the camera it was rendered with.
    if (!options.camera.empty() && !inkline::isCameraName(options.camera))
        return failure("-c " + options.camera + ": the scene has no camera of that name; its " +
                       "cameras are " + joined(inkline::cameraNames()));
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.camera = options.camera.empty() ? modelCamera : options.camera;
    if (settings.camera.empty()) warnOfOtherRenderableCameras();
    settings.width = options.width;
    settings.height = options.height;
    settings.shadingSamples = options.shadingSamples;
    settings.threads = options.threads;
    chooseFrames(options, model, settings);
    const std::vector<double> frames = host::frameList(settings.start, settings.end, settings.by);
    if (frames.empty())
        return usageError("the frame range " + std::to_string(settings.start) + ".." +
                          std::to_string(settings.end) + " by " + std::to_string(settings.by) +
                          " is empty or too long");

    const std::string pattern = options.output.empty()
                                    ? inkline::defaultOutputPattern(options.scene, frames.size())
                                    : options.output;
    inkline::PictureOutput output;
    output.format = inkline::pictureFormatOf(pattern).value_or(inkline::PictureFormat::Png);
    output.exrFloat = options.exrFloat;
    // An EXR file keeps more than 8 bits of each channel, so the frame is rendered with 16.
    settings.bytesPerChannel =
        output.format == inkline::PictureFormat::Exr ? 2 : options.bytesPerChannel;
    if (frames.size() > 1 && pattern.find('#') == std::string::npos)
        return usageError("the output " + pattern + " has no '#' for the frame number, and " +
                          std::to_string(frames.size()) + " frames are rendered");
    if (frames.size() > 1 && !options.svg.empty() && options.svg.find('#') == std::string::npos)
        return usageError("the SVG output " + options.svg +
                          " has no '#' for the frame number, and " + std::to_string(frames.size()) +
                          " frames are rendered");
    const std::string& passPattern = options.outline.linesPass;
    if (!passPattern.empty() &&
        ((frames.size() > 1 && passPattern.find('#') == std::string::npos) ||
         passPattern == pattern))
        return usageError("the lines pass " + passPattern +
                          (passPattern == pattern ? " is the picture's own path"
                                                  : " has no '#' for the frame number"));
    for (const double frame : frames) {
        if (!passPattern.empty() &&
            inkline::sameFile(inkline::framePath(passPattern, frame), options.scene))
            return failure(inkline::framePath(passPattern, frame) +
                           ": the lines pass would overwrite the scene file");
        if (!options.svgOnly &&
            inkline::sameFile(inkline::framePath(pattern, frame), options.scene))
            return failure(inkline::framePath(pattern, frame) +
                           ": the picture would overwrite the scene file");
        if (!options.svg.empty() &&
            inkline::sameFile(inkline::framePath(options.svg, frame), options.scene))
            return failure(inkline::framePath(options.svg, frame) +
                           ": the SVG file would overwrite the scene file");
    }

    inkline::RenderProgress progress(std::cerr, isatty(STDERR_FILENO) != 0,
                                     [] { return inkline::terminalColumns(STDERR_FILENO); });
    const int frameCount = static_cast<int>(frames.size());
    // With --skip-existing, a frame whose files are all there already is left as it is.
    std::vector<bool> wanted(frames.size(), true);
    if (options.skipExisting) {
        for (size_t i = 0; i < frames.size(); ++i) {
            const bool pictureThere =
                options.svgOnly || inkline::isWrittenFile(inkline::framePath(pattern, frames[i]));
            const bool svgThere = options.svg.empty() || inkline::isWrittenFile(inkline::framePath(
                                                             options.svg, frames[i]));
            const bool passThere = passPattern.empty() || inkline::isWrittenFile(inkline::framePath(
                                                              passPattern, frames[i]));
            wanted[i] = !(pictureThere && svgThere && passThere);
            if (!wanted[i])
                std::cerr << "frame " << frames[i] << " (" << i + 1 << "/" << frameCount
                          << ") skipped: written already" << std::endl;
        }
    }

    std::vector<std::string> written;
    FrameRun run;
    int position = 0;  // the rendering frame's place in the whole range
    bool interruptedWhileWriting = false;
    settings.progress = [&](int index, int, double done) {
        position = static_cast<int>(run.first) + index;
        const double frame = frames[static_cast<size_t>(position)];
        if (done == 0.0) inkline::passInterruptPoint(inkline::InterruptPoint::FrameStart, frame);
        progress.update(position, frameCount, done, frame);
    };
    // The lines are a layer of their own for an EXR picture and the lines pass.
    host::FrameLayers layers;
    const std::string& linesPass = options.outline.linesPass;
    if (!options.noPlugin && (output.format == inkline::PictureFormat::Exr || !linesPass.empty())) {
        output.layers = &layers;
        settings.layersDone = [&](double, const host::FrameLayers& frameLayers, std::string*) {
            layers = frameLayers;
            return true;
        };
    }
    settings.frameDone = [&](double frame, const MRenderData& data, std::string* why) {
        // The plug-in has written the frame's SVG file, if it could, by now.
        if (options.svgOnly) {
            written.push_back(inkline::framePath(options.svg, frame));
        } else {
            if (!linesPass.empty()) {
                const std::string path = inkline::framePath(linesPass, frame);
                const inkline::FrameWrite lines =
                    inkline::writeLinesPicture(path, layers, options.bytesPerChannel, frame, *why);
                if (lines == inkline::FrameWrite::Interrupted) interruptedWhileWriting = true;
                if (lines != inkline::FrameWrite::Written) return false;
                written.push_back(path);
            }
            const std::string path = inkline::framePath(pattern, frame);
            switch (inkline::writeFramePicture(path, data, output, frame, *why)) {
                case inkline::FrameWrite::Written:
                    written.push_back(path);
                    break;
                case inkline::FrameWrite::Interrupted:
                    interruptedWhileWriting = true;
                    return false;
                case inkline::FrameWrite::Failed:
                    return false;
            }
        }
        progress.frameWritten(position, frameCount, frame, written.back());
        return true;
    };
    settings.poll = [] {
        if (inkline::interruptArrived() && !host::interruptRequested())
            host::raiseInterruptRequest();
    };

    inkline::catchInterrupts();
    host::RenderOutcome outcome;
    for (const FrameRun& next : consecutiveRuns(wanted)) {
        run = next;
        settings.start = frames[run.first];
        settings.end = frames[run.first + run.count - 1];
        outcome = host::render(settings);
        if (outcome.status != host::RenderOutcome::Status::Completed) break;
    }
    inkline::releaseInterrupts();
    progress.clearLine();

    if (!options.noPlugin) host::unloadAllPlugins();
    if (interruptedWhileWriting) outcome.status = host::RenderOutcome::Status::Interrupted;
    switch (outcome.status) {
        case host::RenderOutcome::Status::Completed:
            for (const auto& path : written) std::cout << path << std::endl;
            if (!sceneErrors.empty())
                std::cerr << "inkline-render: " << options.scene << ": rendered from what was "
                          << "read; " << sceneErrors.size()
                          << " error(s) while reading it, listed above (--strict stops at them)"
                          << std::endl;
            return kExitOk;
        case host::RenderOutcome::Status::Interrupted:
            std::cerr << "inkline-render: interrupted; " << written.size()
                      << " frame(s) written, the interrupted frame was not" << std::endl;
            return kExitInterrupted;
        case host::RenderOutcome::Status::Failed:
            break;
    }
    return failure(outcome.error);
}
