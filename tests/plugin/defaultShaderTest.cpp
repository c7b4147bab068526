// The render globals' default shader: an outline on every surface no outline shader shades,
// over the picture the surface's own material renders.
#include "tests/plugin/pluginFixture.h"

#include <host/render.h>
#include <host/scene.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Script lines run as the fixture runs them, for the helpers below.
void script(const std::string& line);

// One object of the scene, in a column of the picture of its own.
struct tObjectCase {
    const char* name;
    std::vector<std::string> make;  // script lines that make it, named `name`, at the origin
    float column;                   // its centre's column in the picture
    bool defaultInk;                // outlined by the default shader's green pen
};

// A material of its own colour for the object, through a shading group of its own.
void giveMaterial(const std::string& object, const char* colour) {
    for (const std::string& line :
         {"shadingNode -asShader lambert -n " + object + "Material",
          "setAttr " + object + "Material.color " + colour,
          "sets -renderable true -noSurfaceShader true -empty -name " + object + "SG",
          "connectAttr " + object + "Material.outColor " + object + "SG.surfaceShader",
          "sets -e -forceElement " + object + "SG " + object})
        script(line);
}

// An orthographic camera 16 units across a 160 x 40 picture: 10 pixels a unit, the origin at
// column 80.
void frontView() {
    for (const char* line :
         {"setAttr perspShape.renderable 0", "createNode transform -n eye",
          "createNode camera -n eyeShape -p eye", "setAttr eye.translateZ 10",
          "setAttr eyeShape.orthographic 1", "setAttr eyeShape.orthographicWidth 16"})
        script(line);
}

// A default shader with a green pen 2 pixels wide, its hard edges and creases drawn.
void connectDefaultShader() {
    for (const char* line :
         {"createNode inklineShader -n outline", "createNode brush -n outlineBrush",
          "setAttr outlineBrush.brushWidth 2", "setAttr outlineBrush.color1 0 1 0",
          "setAttr outline.widthInPixels 1", "setAttr outline.renderSmoothEdges 1",
          "setAttr outline.creaseAngle 40", "connectAttr outlineBrush.message outline.globalPen",
          "createNode inklineRenderGlobals -n globals",
          "connectAttr outline.message globals.defaultShader"})
        script(line);
}

// Renders the frame; `log`, when given, gets what the plug-in wrote meanwhile.
host::Image renderPicture(std::string* log = nullptr) {
    host::RenderSettings settings;
    settings.width = 160;
    settings.height = 40;
    host::Image picture;
    settings.frameDone = [&](double, const MRenderData& data, std::string*) {
        picture = host::frameImage(data);
        return true;
    };
    const std::string written = captureOutput(
        [&] { ASSERT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed); });
    if (log) *log = written;
    return picture;
}

const uint16_t* pixel(const host::Image& picture, unsigned column, unsigned row) {
    return &picture.channels[(row * picture.width + column) * 4];
}

// Pixels of the columns around `centre` that hold mostly the given pure ink (0 red, 1 green).
int inkAround(const host::Image& picture, float centre, int ink) {
    int count = 0;
    for (unsigned row = 0; row < picture.height; ++row)
        for (unsigned column = static_cast<unsigned>(centre - 18.0f);
             column < static_cast<unsigned>(centre + 18.0f); ++column) {
            const uint16_t* rgba = pixel(picture, column, row);
            if (rgba[ink] > 180 && rgba[1 - ink] < 60 && rgba[2] < 60) ++count;
        }
    return count;
}

// Pixels of the middle of the object at `centre` that show its blue material.
int materialAround(const host::Image& picture, float centre) {
    int count = 0;
    for (unsigned row = 14; row < 26; ++row)
        for (unsigned column = static_cast<unsigned>(centre - 6.0f);
             column < static_cast<unsigned>(centre + 6.0f); ++column) {
            const uint16_t* rgba = pixel(picture, column, row);
            if (rgba[2] > rgba[0] + 20 && rgba[2] > rgba[1] + 20) ++count;
        }
    return count;
}

const std::vector<tObjectCase>& objectCases() {
    static const std::vector<tObjectCase> cases = {
        {"box",
         {"polyCube -n box -w 1.6 -h 1.6 -d 1.6", "setAttr box.rotate 30 40 0",
          "setAttr box.translateX -6"},
         20.0f,
         true},
        {"ball", {"nurbsSphere -n ball -r 1", "setAttr ball.translateX -2"}, 60.0f, true},
        {"smooth",
         {"polyCube -n smoothBase -w 1.4 -h 1.4 -d 1.4", "setAttr smoothBase.visibility 0",
          "createNode transform -n smooth", "createNode subdiv -n smoothShape -p smooth",
          "connectAttr smoothBaseShape.outMesh smoothShape.create", "setAttr smoothShape.format 1",
          "setAttr smoothShape.depth 2", "setAttr smoothShape.sampleCount 3",
          "setAttr smooth.translateX 2"},
         100.0f,
         true},
        // Shaded by an outline shader of its own (red pen): the default leaves it alone.
        {"inked", {"polySphere -n inked -r 1", "setAttr inked.translateX 6"}, 140.0f, false},
    };
    return cases;
}

void makeObjects() {
    frontView();
    for (const tObjectCase& object : objectCases()) {
        for (const std::string& line : object.make) script(line);
        if (object.defaultInk) giveMaterial(object.name, "0 0 1");
    }
    for (const char* line :
         {"createNode inklineShader -n ink", "createNode brush -n inkBrush",
          "setAttr inkBrush.brushWidth 0.2", "setAttr inkBrush.color1 1 0 0",
          "connectAttr inkBrush.message ink.globalPen",
          "sets -renderable true -noSurfaceShader true -empty -name inkSG",
          "connectAttr ink.outColor inkSG.surfaceShader", "sets -e -forceElement inkSG inked"})
        script(line);
}

class DefaultShaderTest : public PluginTest {
public:
    static void run(const std::string& line) { mel(line); }
};

void script(const std::string& line) { DefaultShaderTest::run(line); }

// Meshes, a NURBS surface and a subdivision surface with their own materials get the default
// shader's pen; the shape an outline shader shades keeps its own pen only.
TEST_F(DefaultShaderTest, OutlinesEverySurfaceNoOutlineShaderShades) {
    makeObjects();
    connectDefaultShader();
    const host::Image picture = renderPicture();
    ASSERT_EQ(picture.width, 160u);
    for (const tObjectCase& object : objectCases()) {
        SCOPED_TRACE(object.name);
        const int green = inkAround(picture, object.column, 1);
        const int red = inkAround(picture, object.column, 0);
        if (object.defaultInk) {
            EXPECT_GT(green, 20) << "no default outline";
            EXPECT_EQ(red, 0);
            // The surface keeps its material: blue, lit, between the lines.
            EXPECT_GT(materialAround(picture, object.column), 20) << "not its own blue material";
        } else {
            EXPECT_EQ(green, 0) << "the default shader drew over an outline-shaded shape";
            EXPECT_GT(red, 20) << "its own outline shader's line is missing";
        }
    }
}

// Without a default shader, or with something other than an outline shader connected, the
// scene renders as before: only the outline-shaded shape has a line.
TEST_F(DefaultShaderTest, WithoutAnOutlineShaderConnectedNothingElseIsOutlined) {
    struct Case {
        const char* label;
        std::vector<std::string> setUp;
    };
    const std::vector<Case> cases = {
        {"no default shader", {}},
        {"a material connected",
         {"createNode inklineRenderGlobals -n globals",
          "connectAttr boxMaterial.message globals.defaultShader"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        host::newScene();
        makeObjects();
        for (const std::string& line : c.setUp) mel(line);
        const host::Image picture = renderPicture();
        ASSERT_EQ(picture.width, 160u);
        for (const tObjectCase& object : objectCases())
            EXPECT_EQ(inkAround(picture, object.column, 1), 0) << object.name;
        EXPECT_GT(inkAround(picture, 140.0f, 0), 20);
    }
}

// A hidden surface gets no default outline, and the log lists the shapes the default shader
// outlines as it lists the outline-shaded ones.
TEST_F(DefaultShaderTest, HiddenSurfacesAreLeftOutAndTheLogListsTheDefaultShapes) {
    makeObjects();
    connectDefaultShader();
    mel("setAttr box.visibility 0");
    mel("setAttr globals.verbose 1");
    std::string log;
    const host::Image picture = renderPicture(&log);
    EXPECT_EQ(inkAround(picture, 20.0f, 1), 0) << "the hidden box was outlined";
    EXPECT_GT(inkAround(picture, 60.0f, 1), 20);
    const size_t listed = log.find("Default shaded shapes   : ");
    ASSERT_NE(listed, std::string::npos) << log;
    const std::string line = log.substr(listed, log.find('\n', listed) - listed);
    for (const char* shape : {"boxShape", "ballShape", "smoothShape"})
        EXPECT_NE(line.find(shape), std::string::npos) << shape << " not in: " << line;
    EXPECT_EQ(line.find("inkedShape"), std::string::npos) << line;
}

}  // namespace
