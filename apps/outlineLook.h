#ifndef INKLINE_APPS_OUTLINELOOK_H
#define INKLINE_APPS_OUTLINELOOK_H

#include <array>
#include <string>

namespace inkline {

// How the lines of an outline on every object look: black, 2 pixels wide at any depth, the
// silhouettes, borders, hard edges and creases of more than 40 degrees.
struct OutlineLook {
    std::array<float, 3> color = {0.0f, 0.0f, 0.0f};  // 0 to 1
    double widthPixels = 2.0;
    double creaseAngle = 40.0;  // degrees; 0 draws only the edges marked hard
    bool silhouettes = true;
    bool boundaries = true;
    bool materialEdges = false;
};

// The command line's outline options.
struct OutlineOptions {
    bool everyObject = false;  // --outline, or any option of the look
    OutlineLook look;
    std::string linesPass;  // PNG pictures of the lines alone, '#' runs the frame number
};

// Reads a line colour: "R,G,B" with each value 0 to 1, or 0 to 255 when any is above 1;
// "#rrggbb"; or a colour name (black, white, grey or gray, red, green, blue, yellow, cyan,
// magenta, orange). False for anything else.
bool parseLineColor(const std::string& text, std::array<float, 3>& color);

// Makes an outline shader of the look, with its black-ink brush on the global pen, its lines'
// width in pixels and clean chains, connected to nothing else; gives the shader's name. False,
// with a one-line reason, when the loaded plug-in has no outline shader type.
bool makeOutlineShader(const OutlineLook& look, std::string& shader, std::string& error);

// Outlines every object the scene's outline shaders do not shade: a new outline shader of the
// look connected into the render globals' defaultShader, for this run only (the scene file is
// not written). A default shader the scene had is replaced. False with a one-line reason.
bool outlineEveryObject(const OutlineLook& look, std::string& error);

}  // namespace inkline

#endif
