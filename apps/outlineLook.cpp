/*
 * Reads a line colour from text, and builds the Maya nodes that draw outlines by composing MEL
 * commands and running them through MGlobal. outlineEveryObject is the outer step: it has
 * makeOutlineShader create and set up a shader and its brush, then connects that shader to the
 * render globals node. Node names pass from one command to the next as the strings Maya returns.
 * The steps report failure by returning false, with a one-line reason where they take an error
 * text.
 */
#include "outlineLook.h"

#include "scriptText.h"

#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <vector>

namespace inkline {

namespace {

struct NamedColor {
    const char* name;
    std::array<float, 3> color;
};

// The names are in lower case because parseLineColor lowers its text before comparing; an entry
// with a capital letter would never match.
const NamedColor kColorNames[] = {
    {"black", {0.0f, 0.0f, 0.0f}},   {"white", {1.0f, 1.0f, 1.0f}},  {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},    {"red", {1.0f, 0.0f, 0.0f}},    {"green", {0.0f, 1.0f, 0.0f}},
    {"blue", {0.0f, 0.0f, 1.0f}},    {"yellow", {1.0f, 1.0f, 0.0f}}, {"cyan", {0.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f}}, {"orange", {1.0f, 0.5f, 0.0f}},
};

// Takes '#' and exactly six hex digits, all checked before color is written, so a refused text
// leaves color as it was. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, and 0.
bool parseHexColor(const std::string& text, std::array<float, 3>& color) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    for (int c = 0; c < 3; ++c)
        color[static_cast<size_t>(c)] =
            static_cast<float>(std::strtol(text.substr(1 + 2 * c, 2).c_str(), nullptr, 16)) /
            255.0f;
    return true;
}

bool parseTripleColor(const std::string& text, std::array<float, 3>& color) {
    std::vector<double> values;
    size_t start = 0;
    // A fourth value is enough to refuse the text, so "1,0,0,1" fails the size check below and
    // nothing past it is read.
    while (values.size() < 4) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma - start);
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        // An empty part catches "1,,0" and a trailing comma; text left after the number catches
        // "1x". strtod also reads "nan" and "inf", which the finite test refuses.
        if (part.empty() || *end != '\0' || !std::isfinite(value) || value < 0.0 || value > 255.0)
            return false;
        values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (values.size() != 3) return false;
    // Values above 1 can only be counts of 255.
    const bool bytes = std::any_of(values.begin(), values.end(), [](double v) { return v > 1.0; });
    // One scale serves all three values: "255,128,0" becomes 1, 0.502 and 0, while "1,1,1" has
    // nothing above 1 and stays white.
    for (size_t c = 0; c < 3; ++c)
        color[c] = static_cast<float>(bytes ? values[c] / 255.0 : values[c]);
    return true;
}

bool run(const std::string& command, MString& result) {
    return MGlobal::executeCommand(command.c_str(), result);
}

bool run(const std::string& command) { return MGlobal::executeCommand(command.c_str()); }

std::string plug(const MString& node, const char* attribute) {
    return scriptString(std::string(node.asChar()) + "." + attribute);
}

}  // namespace

bool parseLineColor(const std::string& text, std::array<float, 3>& color) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& named : kColorNames)
        if (lower == named.name) {
            color = named.color;
            return true;
        }
    return parseHexColor(lower, color) || parseTripleColor(lower, color);
}

bool makeOutlineShader(const OutlineLook& look, std::string& shader, std::string& error) {
    MString shaderName, brush;
    // Maya changes a requested name that is already taken, so the later commands use the name
    // createNode returned, not the one asked for.
    if (!run("createNode inklineShader -n inklineOutline", shaderName)) {
        error = "the loaded plug-in has no outline shader (inklineShader)";
        return false;
    }
    if (!run("createNode brush -n inklineOutlineBrush", brush)) {
        error = "cannot make the outline's brush";
        return false;
    }
    std::ostringstream script;
    // Nine significant digits are enough for a float to read back exactly.
    script << std::setprecision(9)  //
           << "connectAttr " << plug(brush, "message") << " " << plug(shaderName, "globalPen")
           << ";\n"
           << "setAttr " << plug(shaderName, "cleanChains") << " 1;\n"
           << "setAttr " << plug(shaderName, "renderSilhouetteEdges") << " "
           << (look.silhouettes ? 1 : 0) << ";\n"
           << "setAttr " << plug(shaderName, "renderBoundaryEdges") << " "
           << (look.boundaries ? 1 : 0) << ";\n"
           << "setAttr " << plug(shaderName, "renderMaterialEdges") << " "
           << (look.materialEdges ? 1 : 0)
           << ";\n"
           // Hard edges always; creases of more than the angle on top, none at 0.
           << "setAttr " << plug(shaderName, "renderSmoothEdges") << " 1;\n"
           << "setAttr " << plug(shaderName, "creaseAngle") << " " << look.creaseAngle << ";\n"
           << "setAttr " << plug(shaderName, "widthInPixels") << " 1;\n"
           << "setAttr " << plug(brush, "globalScale") << " 1;\n"
           << "setAttr " << plug(brush, "brushWidth") << " " << look.widthPixels << ";\n"
           << "setAttr " << plug(brush, "color1") << " " << look.color[0] << " " << look.color[1]
           << " " << look.color[2] << ";\n"
           << "setAttr " << plug(brush, "transparency1") << " 0 0 0;\n";
    if (!run(script.str())) {
        error = std::string("cannot set up the outline shader ") + shaderName.asChar();
        return false;
    }
    shader = shaderName.asChar();
    return true;
}

bool outlineEveryObject(const OutlineLook& look, std::string& error) {
    std::string shader;
    if (!makeOutlineShader(look, shader, error)) return false;
    MStringArray existing;
    // An empty list leads to a new node below; with several nodes the first one is used.
    MGlobal::executeCommand("ls -type inklineRenderGlobals", existing);
    MString globals = existing.length() > 0 ? existing[0] : MString();
    if (globals.length() == 0 && !run("createNode inklineRenderGlobals", globals)) {
        error = "cannot create the plug-in's render globals node (inklineRenderGlobals)";
        return false;
    }
    // -f breaks the connection defaultShader may already have; without it connectAttr refuses an
    // attribute that is already fed.
    if (!run("connectAttr -f " + scriptString(shader + ".message") + " " +
             plug(globals, "defaultShader"))) {
        error = std::string(globals.asChar()) + ": cannot connect its defaultShader";
        return false;
    }
    return true;
}

}  // namespace inkline
