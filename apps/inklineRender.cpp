// inkline-render: renders a scene file, or a model file in a default scene, to PNG pictures
// with the stand-in host's software renderer, the plug-in loaded as the host would load it.
#include <host/application.h>
#include <host/computation.h>
#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/render.h>
#include <host/sceneFile.h>
#include <host/script.h>

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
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

const char* const kUsage =
    "usage: inkline-render [options] SCENE\n"
    "Renders a scene file (.ma), or a model file (OBJ, PLY, STL, glTF) in a default scene with\n"
    "a camera framing it, to PNG pictures.\n"
    "\n"
    "  -o, --output PATH   picture file; '#' characters become the frame number, padded to\n"
    "                      their count (default: SCENE's name, .#### for several frames, .png)\n"
    "  -c, --camera NAME   camera to render through (default: the first renderable camera)\n"
    "  -x, --width N       image width in pixels (default: the scene's resolution)\n"
    "  -y, --height N      image height in pixels\n"
    "  -s, --start F       first frame (default: the scene's render settings)\n"
    "  -e, --end F         last frame\n"
    "  -b, --by F          frame step\n"
    "      --bits 8|16     bits per channel of the pictures (default: 8)\n"
    "      --plugin PATH   plug-in module to load (default: inklineShader50 next to this\n"
    "                      command)\n"
    "      --no-plugin     render without the plug-in\n"
    "  -v, --verbose       turn on the plug-in's verbose log\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 success, 1 scene or render error, 2 usage error, 130 interrupted.\n";

struct Options {
    std::string scene;
    std::string output;
    std::string camera;
    int width = 0;
    int height = 0;
    std::optional<double> start, end, by;
    unsigned short bytesPerChannel = 1;
    std::string plugin;
    bool noPlugin = false;
    bool verbose = false;
};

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

bool parseInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 1 || parsed > 65535) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parseFrame(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Gives an empty string on success, otherwise the usage problem.
std::string parseArguments(int argc, char** argv, Options& options, bool& help) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string inlineValue;
        bool hasInline = false;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            inlineValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            hasInline = true;
        }
        auto value = [&](std::string& out) -> bool {
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "-h" || arg == "--help") {
            help = true;
            return "";
        } else if (arg == "-o" || arg == "--output") {
            if (!value(options.output) || options.output.empty()) return arg + " needs a path";
        } else if (arg == "-c" || arg == "--camera") {
            if (!value(options.camera) || options.camera.empty()) return arg + " needs a name";
        } else if (arg == "-x" || arg == "--width" || arg == "-y" || arg == "--height") {
            int& target = (arg == "-x" || arg == "--width") ? options.width : options.height;
            if (!value(text) || !parseInt(text, target))
                return arg + " needs a whole number of pixels from 1 to 65535";
        } else if (arg == "-s" || arg == "--start" || arg == "-e" || arg == "--end" ||
                   arg == "-b" || arg == "--by") {
            double frame = 0.0;
            if (!value(text) || !parseFrame(text, frame)) return arg + " needs a frame number";
            if (arg == "-s" || arg == "--start")
                options.start = frame;
            else if (arg == "-e" || arg == "--end")
                options.end = frame;
            else
                options.by = frame;
        } else if (arg == "--bits") {
            if (!value(text) || (text != "8" && text != "16")) return "--bits must be 8 or 16";
            options.bytesPerChannel = text == "16" ? 2 : 1;
        } else if (arg == "--plugin") {
            if (!value(options.plugin) || options.plugin.empty()) return "--plugin needs a path";
        } else if (arg == "--no-plugin") {
            options.noPlugin = true;
        } else if (arg == "-v" || arg == "--verbose") {
            options.verbose = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else if (options.scene.empty()) {
            options.scene = arg;
        } else {
            return "more than one scene given ('" + options.scene + "' and '" + arg + "')";
        }
    }
    if (options.scene.empty()) return "no scene given";
    if (options.noPlugin && !options.plugin.empty()) return "--plugin and --no-plugin contradict";
    if (options.by && !(*options.by > 0.0)) return "the frame step (-b) must be positive";
    if (options.start && options.end && *options.end < *options.start)
        return "the end frame (-e) comes before the start frame (-s)";
    return "";
}

std::string lowerExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isModelFile(const std::string& path) {
    const std::string extension = lowerExtension(path);
    return extension == ".obj" || extension == ".ply" || extension == ".stl" ||
           extension == ".gltf" || extension == ".glb";
}

// A script string literal holding the text exactly: quotes and backslashes escaped, so a file
// name cannot end the literal and run commands of its own.
std::string scriptString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The directory this program's file is in.
std::string programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// The output path for a frame: the run of '#' replaced by the frame number padded with zeros
// to its length; a frame with a fraction keeps it ("0012.5").
std::string framePath(const std::string& pattern, double frame) {
    const size_t first = pattern.find('#');
    if (first == std::string::npos) return pattern;
    size_t last = first;
    while (last < pattern.size() && pattern[last] == '#') ++last;
    const double whole = std::floor(frame);
    std::ostringstream number;
    if (whole < 0) number << '-';
    number << std::setw(static_cast<int>(last - first)) << std::setfill('0')
           << static_cast<long long>(std::fabs(whole));
    const double fraction = frame - whole;
    if (fraction > 1e-9) {
        std::ostringstream rest;
        rest << std::setprecision(6) << fraction;
        number << rest.str().substr(1);  // ".5" from "0.5"
    }
    return pattern.substr(0, first) + number.str() + pattern.substr(last);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::exists(a, error) && fs::exists(b, error) && fs::equivalent(a, b, error);
}

// Puts a camera into the scene that looks at everything imported from a little above and to
// the side, far enough back to see all of it.
bool frameImportedModel(const MStringArray& transforms, std::string& cameraName,
                        std::string& error) {
    MBoundingBox box;
    for (unsigned i = 0; i < transforms.length(); ++i) {
        MSelectionList list;
        MDagPath path;
        if (!list.add(transforms[i]) || !list.getDagPath(0, path)) continue;
        const unsigned shapes = path.childCount();
        for (unsigned s = 0; s < shapes; ++s) {
            MDagPath shape = path;
            if (!shape.push(path.child(s))) continue;
            MBoundingBox shapeBox = MFnDagNode(shape).boundingBox();
            shapeBox.transformUsing(shape.inclusiveMatrix());
            box.expand(shapeBox);
        }
    }
    if (box.width() == 0.0 && box.height() == 0.0 && box.depth() == 0.0) {
        error = "the model has no geometry to frame";
        return false;
    }
    const MPoint centre = box.center();
    const double radius = 0.5 * std::sqrt(box.width() * box.width() + box.height() * box.height() +
                                          box.depth() * box.depth());
    // The default lens sees about 54 degrees across; back off so the bounding sphere fits.
    const double distance = radius / std::sin(0.42) * 1.1;
    const double dx = 0.55, dy = 0.4, dz = 0.73;  // unit direction from the model to the eye
    const double eye[3] = {centre.x + dx * distance, centre.y + dy * distance,
                           centre.z + dz * distance};
    // The camera looks down its -z: tilt down by the elevation, turn by the azimuth.
    const double pitch = -std::asin(dy) * 180.0 / M_PI;
    const double yaw = std::atan2(dx, dz) * 180.0 / M_PI;
    std::ostringstream script;
    script << std::setprecision(9) << "createNode transform -n inklineRenderCamera;\n"
           << "createNode camera -n inklineRenderCameraShape -p inklineRenderCamera;\n"
           << "setAttr inklineRenderCamera.translate " << eye[0] << " " << eye[1] << " " << eye[2]
           << ";\n"
           << "setAttr inklineRenderCamera.rotate " << pitch << " " << yaw << " 0;\n";
    if (!MGlobal::executeCommand(script.str().c_str())) {
        error = "cannot make a camera for the model";
        return false;
    }
    cameraName = "inklineRenderCameraShape";
    return true;
}

class Progress {
public:
    explicit Progress(bool terminal) : terminal_(terminal), start_(Clock::now()) {}

    void update(int frameIndex, int frameCount, double frameDone, double frame) {
        if (!terminal_) return;
        const double overall = (frameIndex + frameDone) / frameCount;
        const double elapsed = seconds(Clock::now() - start_);
        std::ostringstream line;
        line << "\r\033[K"
             << "frame " << formatFrame(frame) << " " << bar(frameDone, 20) << " " << std::setw(3)
             << static_cast<int>(frameDone * 100) << "%  all " << bar(overall, 20) << " "
             << frameIndex + (frameDone >= 1.0 ? 1 : 0) << "/" << frameCount << "  elapsed "
             << clock(elapsed) << "  left ";
        if (overall > 0.0)
            line << clock(elapsed / overall - elapsed);
        else
            line << "--:--";
        std::cerr << line.str() << std::flush;
    }

    void frameWritten(int frameIndex, int frameCount, double frame, const std::string& path) {
        const double elapsed = seconds(Clock::now() - start_);
        if (terminal_) std::cerr << "\r\033[K";
        std::cerr << "frame " << formatFrame(frame) << " (" << frameIndex + 1 << "/" << frameCount
                  << ") written to " << path << "  elapsed " << clock(elapsed) << std::endl;
    }

    void clearLine() {
        if (terminal_) std::cerr << "\r\033[K" << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;

    static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    static std::string bar(double fraction, int width) {
        const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * width);
        return "[" + std::string(static_cast<size_t>(filled), '#') +
               std::string(static_cast<size_t>(width - filled), '.') + "]";
    }

    static std::string clock(double seconds) {
        const long total = static_cast<long>(std::lround(std::max(0.0, seconds)));
        std::ostringstream text;
        text << std::setw(2) << std::setfill('0') << total / 60 << ":" << std::setw(2)
             << std::setfill('0') << total % 60;
        return text.str();
    }

    static std::string formatFrame(double frame) {
        std::ostringstream text;
        text << frame;
        return text.str();
    }

    bool terminal_;
    Clock::time_point start_;
};

// Sets the plug-in's render globals to verbose, making the node when the scene has none.
bool setPluginVerbose(std::string& error) {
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
    MPlug verbose = MFnDependencyNode(node).findPlug("verbose");
    if (verbose.isNull() || !verbose.setValue(true)) {
        error = std::string(name.asChar()) + ": cannot set verbose";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    const std::string problem = parseArguments(argc, argv, options, help);
    if (help) {
        std::cout << kUsage;
        return kExitOk;
    }
    if (!problem.empty()) return usageError(problem);

    std::error_code fileError;
    if (!fs::is_regular_file(options.scene, fileError))
        return failure(options.scene + ": no such scene file");
    const bool model = isModelFile(options.scene);
    if (!model && lowerExtension(options.scene) != ".ma")
        return usageError(options.scene +
                          ": not a scene (.ma) or model (OBJ, PLY, STL, glTF) file");

    host::setMayaState(MGlobal::kBatch);
    const std::string folder = programFolder();
    host::addScriptFolder(folder);
    host::addScriptFolder(INKLINE_SCRIPTS_DIR);

    // The scene first, then the plug-in, as a render job on the host's command line does.
    std::string error;
    std::string modelCamera;
    host::setDisplayEcho(false);
    if (model) {
        MStringArray created;
        if (!MGlobal::executeCommand(("file -import " + scriptString(options.scene)).c_str(),
                                     created)) {
            host::setDisplayEcho(true);
            for (const auto& message : host::displayedMessages())
                if (message.kind == host::MessageKind::Error) return failure(message.text);
            return failure(options.scene + ": cannot import the model");
        }
        if (!frameImportedModel(created, modelCamera, error))
            return failure(options.scene + ": " + error);
    } else if (!host::openScene(options.scene, &error)) {
        host::setDisplayEcho(true);
        const std::string first = error.substr(0, error.find('\n'));
        const size_t more = static_cast<size_t>(std::count(error.begin(), error.end(), '\n'));
        return failure(
            first + (more > 0 && error.find('\n') + 1 < error.size() ? " (and more errors)" : ""));
    }
    for (const auto& message : host::displayedMessages())
        if (message.kind == host::MessageKind::Warning) std::cerr << message.line << std::endl;
    host::clearDisplayedMessages();
    host::setDisplayEcho(true);

    if (!options.noPlugin) {
        const std::string plugin =
            options.plugin.empty() ? folder + "/" + INKLINE_DEFAULT_PLUGIN : options.plugin;
        if (host::loadPlugin(plugin, &error).empty()) return failure(error);
        if (options.verbose && !setPluginVerbose(error)) return failure(error);
    } else if (options.verbose) {
        std::cerr << "inkline-render: --verbose has no effect without the plug-in" << std::endl;
    }

    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.camera = options.camera.empty() ? modelCamera : options.camera;
    settings.width = options.width;
    settings.height = options.height;
    settings.bytesPerChannel = options.bytesPerChannel;
    if (options.start || options.end || options.by) {
        // What the options leave out comes from the scene's render settings.
        double start = 1.0, end = 1.0, by = 1.0;
        MGlobal::executeCommand("getAttr defaultRenderGlobals.startFrame", start);
        MGlobal::executeCommand("getAttr defaultRenderGlobals.endFrame", end);
        MGlobal::executeCommand("getAttr defaultRenderGlobals.byFrameStep", by);
        settings.hasFrameRange = true;
        settings.start = options.start.value_or(start);
        settings.end = options.end.value_or(
            options.start && !options.end ? std::max(end, *options.start) : end);
        settings.by = options.by.value_or(by > 0.0 ? by : 1.0);
        if (settings.end < settings.start)
            return usageError("the end frame " + std::to_string(settings.end) +
                              " comes before the start frame " + std::to_string(settings.start));
    }

    std::string pattern = options.output;
    if (pattern.empty()) pattern = fs::path(options.scene).stem().string() + ".####.png";
    std::vector<std::string> written;

    const bool terminal = isatty(STDERR_FILENO) != 0;
    Progress progress(terminal);
    double currentFrame = 0.0;
    int currentIndex = 0;
    int frameTotal = 1;
    settings.progress = [&](int index, int count, double done) {
        currentIndex = index;
        frameTotal = count;
        progress.update(index, count, done, currentFrame);
    };
    bool multipleChecked = false;
    settings.frameDone = [&](double frame, const MRenderData& data, std::string* why) {
        currentFrame = frame;
        if (!multipleChecked) {
            multipleChecked = true;
            if (frameTotal > 1 && pattern.find('#') == std::string::npos) {
                *why = "the output " + pattern + " has no '#' for the frame number, and " +
                       std::to_string(frameTotal) + " frames are rendered";
                return false;
            }
        }
        const std::string path = framePath(pattern, frame);
        if (sameFile(path, options.scene)) {
            *why = path + ": the output would overwrite the scene";
            return false;
        }
        if (!host::writePng(path, host::frameImage(data), why)) return false;
        written.push_back(path);
        progress.frameWritten(currentIndex, frameTotal, frame, path);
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
