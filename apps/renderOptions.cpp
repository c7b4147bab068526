#include "renderOptions.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace inkline {

const char* const kRenderUsage =
    "usage: inkline-render [options] SCENE\n"
    "Renders a scene file (.ma), or a model file (OBJ, PLY, STL, glTF) in a default scene with\n"
    "a camera framing it, to PNG pictures.\n"
    "\n"
    "  -o, --output PATH   picture file; a run of '#' becomes the frame number, padded to\n"
    "                      its length (default: SCENE's name, with .#### for several frames,\n"
    "                      and .png)\n"
    "  -c, --camera NAME   camera to render through (default: the first renderable camera)\n"
    "  -x, --width N       image width in pixels (default: the scene's resolution)\n"
    "  -y, --height N      image height in pixels\n"
    "  -s, --start F       first frame (default: the scene's render settings; a model file\n"
    "                      renders frame 1 alone)\n"
    "  -e, --end F         last frame\n"
    "  -b, --by F          frame step\n"
    "      --bits 8|16     bits per channel of the pictures (default: 8)\n"
    "      --plugin PATH   plug-in module to load (default: inklineShader50 next to this\n"
    "                      command)\n"
    "      --no-plugin     render without the plug-in\n"
    "  -v, --verbose       turn on the plug-in's verbose log\n"
    "      --svg PATTERN   also write each frame's outlines as an SVG file; a run of '#'\n"
    "                      becomes the frame number (the scene file is not changed)\n"
    "      --svg-only      with --svg: write the SVG files and no pictures\n"
    "  -h, --help          show this help\n"
    "\n"
    "The plug-in's log goes to standard output, progress to standard error.\n"
    "Exit status: 0 success, 1 scene or render error, 2 usage error, 130 interrupted.\n";

namespace {

bool parsePixels(const std::string& text, int& value) {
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

}  // namespace

std::string parseRenderOptions(int argc, const char* const* argv, RenderOptions& options) {
    const std::vector<std::string> args(argv, argv + argc);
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
            options.help = true;
            return "";
        } else if (arg == "-o" || arg == "--output") {
            if (!value(options.output) || options.output.empty()) return arg + " needs a path";
        } else if (arg == "-c" || arg == "--camera") {
            if (!value(options.camera) || options.camera.empty()) return arg + " needs a name";
        } else if (arg == "-x" || arg == "--width" || arg == "-y" || arg == "--height") {
            int& target = (arg == "-x" || arg == "--width") ? options.width : options.height;
            if (!value(text) || !parsePixels(text, target))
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
        } else if (arg == "--svg") {
            if (!value(options.svg) || options.svg.empty()) return "--svg needs a file pattern";
        } else if (arg == "--svg-only") {
            options.svgOnly = true;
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
    if (options.svgOnly && options.svg.empty()) return "--svg-only needs --svg PATTERN";
    if (options.noPlugin && !options.svg.empty())
        return "--svg needs the plug-in, which --no-plugin leaves out";
    if (options.by && !(*options.by > 0.0)) return "the frame step (-b) must be positive";
    if (options.start && options.end && *options.end < *options.start)
        return "the end frame (-e) comes before the start frame (-s)";
    return "";
}

}  // namespace inkline
