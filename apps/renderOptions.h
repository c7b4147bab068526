#ifndef INKLINE_APPS_RENDEROPTIONS_H
#define INKLINE_APPS_RENDEROPTIONS_H

#include <optional>
#include <string>

namespace inkline {

// What the command line of inkline-render asks for.
struct RenderOptions {
    std::string scene;
    std::string output;  // picture path, '#' runs standing for the frame number
    std::string camera;
    int width = 0;  // 0: the scene's resolution
    int height = 0;
    std::optional<double> start, end, by;
    unsigned short bytesPerChannel = 1;
    std::string plugin;
    bool noPlugin = false;
    bool verbose = false;
    std::string svg;       // vector outline files, '#' runs standing for the frame number
    bool svgOnly = false;  // write the vector files and no pictures
    bool help = false;
};

// The command's help text.
extern const char* const kRenderUsage;

// Reads the arguments (without the program name). Gives an empty string on success, otherwise
// the usage problem in one line. With -h/--help the rest is not checked.
std::string parseRenderOptions(int argc, const char* const* argv, RenderOptions& options);

}  // namespace inkline

#endif
