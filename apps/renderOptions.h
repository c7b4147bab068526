#ifndef INKLINE_APPS_RENDEROPTIONS_H
#define INKLINE_APPS_RENDEROPTIONS_H

#include "outlineLook.h"

#include <optional>
#include <string>

namespace inkline {

// What the command line of inkline-render asks for.
struct RenderOptions {
    std::string scene;
    std::string output;  // picture path, each run of '#' standing for the frame number
    std::string camera;
    int width = 0;  // 0: the scene's resolution
    int height = 0;
    std::optional<double> start, end, by;
    unsigned short bytesPerChannel = 1;  // of PNG pictures
    bool exrFloat = false;               // EXR colour channels as 32-bit float, not half
    std::string plugin;
    bool noPlugin = false;
    bool verbose = false;
    std::string svg;       // vector outline files, each run of '#' standing for the frame number
    bool svgOnly = false;  // write the vector files and no pictures
    bool strict = false;   // any error while reading the scene stops the command
    bool skipExisting = false;  // leave the frames whose files are there already
    int shadingSamples = 0;     // 0: the scene's defaultRenderQuality
    int threads = 0;            // 0: one per CPU the process may run on
    std::string log;            // file that keeps the plug-in's whole log; empty: none
    OutlineOptions outline;     // an outline on every object, and the lines pass
};

// What the command line asks the command to do.
struct CommandLine {
    enum class Action { Render, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Render;
    // The help text, the version line, or the usage problem in one line.
    std::string text;
};

// Reads the arguments (without the program name) with the usual conventions: "-x320",
// "-x 320", "--width=320", "--width 320", flags given together ("-vx320"), "--" before a scene
// whose name starts with '-'. With -h/--help or --version the rest is not checked.
CommandLine parseRenderOptions(int argc, const char* const* argv, RenderOptions& options);

}  // namespace inkline

#endif
