// inkline-render: renders a scene file, or a model file in a default scene, to PNG pictures
// with the stand-in host's software renderer, the plug-in loaded as the host would load it.
#include "modelScene.h"
#include "outputPaths.h"
#include "renderOptions.h"
#include "renderProgress.h"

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
#include <csignal>
#include <filesystem>
#include <iostream>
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

volatile std::sig_atomic_t interruptSignalled = 0;

void onInterrupt(int) {
    interruptSignalled = 1;
    // A second Ctrl-C stops the program at once.
    std::signal(SIGINT, SIG_DFL);
}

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

// Opens the scene file, or makes the default scene of a model file (giving its camera), with
// the outline look when the plug-in is loaded. The scene's warnings are shown on standard
// error; an error gives false with its first line.
bool openSceneOrModel(const std::string& path, bool pluginLoaded, std::string& modelCamera,
                      std::string& error) {
    host::setDisplayEcho(false);
    host::clearDisplayedMessages();
    bool opened = false;
    if (inkline::isModelFile(path)) {
        opened = inkline::makeModelScene(path, pluginLoaded, modelCamera, error);
    } else if (!(opened = host::openScene(path, &error))) {
        const size_t end = error.find('\n');
        const bool more = end != std::string::npos && end + 1 < error.size();
        error = error.substr(0, end) + (more ? " (and more errors)" : "");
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
    if (!options.svg.empty() && (!pluginGlobalsPlug("vectorOutput", plug, error) ||
                                 !plug.setValue(MString(options.svg.c_str())))) {
        if (error.empty()) error = "cannot set the plug-in's vector output";
        return false;
    }
    return true;
}

// A batch render looks through the first renderable camera; when there are others, says which
// camera is rendered and which are not.
void warnOfOtherRenderableCameras() {
    const std::vector<std::string> cameras = host::renderableCameras();
    if (cameras.size() < 2) return;
    std::string others;
    for (size_t i = 1; i < cameras.size(); ++i) others += (i > 1 ? ", " : "") + cameras[i];
    std::cerr << "inkline-render: warning: several cameras are renderable; rendering "
              << cameras.front() << ", the first, not " << others << " (choose one with -c)"
              << std::endl;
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

}  // namespace

int main(int argc, char** argv) {
    inkline::RenderOptions options;
    const std::string problem = inkline::parseRenderOptions(argc - 1, argv + 1, options);
    if (options.help) {
        std::cout << inkline::kRenderUsage;
        return kExitOk;
    }
    if (!problem.empty()) return usageError(problem);

    std::error_code fileError;
    if (!fs::is_regular_file(options.scene, fileError))
        return failure(options.scene + ": no such scene file");
    const bool model = inkline::isModelFile(options.scene);
    std::string extension = fs::path(options.scene).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!model && extension != ".ma")
        return usageError(options.scene +
                          ": not a scene (.ma) or model (OBJ, PLY, STL, glTF) file");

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
        if (host::loadPlugin(plugin, &error).empty()) return failure(error);
    }
    std::string modelCamera;
    host::setSceneReadVerbose(options.verbose);
    if (!openSceneOrModel(options.scene, !options.noPlugin, modelCamera, error))
        return failure(error);
    if (options.verbose && options.noPlugin)
        std::cerr << "inkline-render: --verbose has no effect without the plug-in" << std::endl;
    if (!options.noPlugin && !setPluginSwitches(options, error)) return failure(error);

    // The camera chosen here is made the only renderable one for the render, so the plug-in
    // outlines the frame from the camera it was rendered with.
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.camera = options.camera.empty() ? modelCamera : options.camera;
    if (settings.camera.empty()) warnOfOtherRenderableCameras();
    settings.width = options.width;
    settings.height = options.height;
    settings.bytesPerChannel = options.bytesPerChannel;
    chooseFrames(options, model, settings);
    const std::vector<double> frames = host::frameList(settings.start, settings.end, settings.by);
    if (frames.empty())
        return usageError("the frame range " + std::to_string(settings.start) + ".." +
                          std::to_string(settings.end) + " by " + std::to_string(settings.by) +
                          " is empty or too long");

    const std::string pattern = options.output.empty()
                                    ? inkline::defaultOutputPattern(options.scene, frames.size())
                                    : options.output;
    if (frames.size() > 1 && pattern.find('#') == std::string::npos)
        return usageError("the output " + pattern + " has no '#' for the frame number, and " +
                          std::to_string(frames.size()) + " frames are rendered");
    if (frames.size() > 1 && !options.svg.empty() && options.svg.find('#') == std::string::npos)
        return usageError("the SVG output " + options.svg +
                          " has no '#' for the frame number, and " + std::to_string(frames.size()) +
                          " frames are rendered");
    for (const double frame : frames) {
        if (!options.svgOnly &&
            inkline::sameFile(inkline::framePath(pattern, frame), options.scene))
            return failure(inkline::framePath(pattern, frame) +
                           ": the picture would overwrite the scene file");
        if (!options.svg.empty() &&
            inkline::sameFile(inkline::framePath(options.svg, frame), options.scene))
            return failure(inkline::framePath(options.svg, frame) +
                           ": the SVG file would overwrite the scene file");
    }

    inkline::RenderProgress progress(std::cerr, isatty(STDERR_FILENO) != 0);
    std::vector<std::string> written;
    const int frameCount = static_cast<int>(frames.size());
    settings.progress = [&](int index, int count, double done) {
        progress.update(index, count, done, frames[static_cast<size_t>(index)]);
    };
    settings.frameDone = [&](double frame, const MRenderData& data, std::string* why) {
        // The plug-in has written the frame's SVG file, if it could, by now.
        if (options.svgOnly) {
            written.push_back(inkline::framePath(options.svg, frame));
            progress.frameWritten(static_cast<int>(written.size()) - 1, frameCount, frame,
                                  written.back());
            return true;
        }
        const std::string path = inkline::framePath(pattern, frame);
        if (!host::writePng(path, host::frameImage(data), why)) return false;
        written.push_back(path);
        progress.frameWritten(static_cast<int>(written.size()) - 1, frameCount, frame, path);
        return true;
    };
    settings.poll = [] {
        if (interruptSignalled && !host::interruptRequested()) host::raiseInterruptRequest();
    };

    std::signal(SIGINT, onInterrupt);
    const host::RenderOutcome outcome = host::render(settings);
    std::signal(SIGINT, SIG_DFL);
    progress.clearLine();

    if (!options.noPlugin) host::unloadAllPlugins();
    switch (outcome.status) {
        case host::RenderOutcome::Status::Completed:
            for (const auto& path : written) std::cout << path << std::endl;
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
