#include "tests/plugin/pluginFixture.h"

#include <host/render.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ThreadedRenderTest = PluginTest;

// Two overlapping spheres, each in its own outline shader with its own ink, anti-aliased: the
// strokes of the shader the frame shades first are drawn first, so the crossing lines show
// the order; one of them takes its pressure from the maps. The picture is the same, byte for
// byte, on one thread and on many.
TEST_F(ThreadedRenderTest, OutlinedPictureIsTheSameOnOneThreadAndOnMany) {
    for (const char* line :
         {"setAttr perspShape.renderable 0", "createNode transform -n eye",
          "createNode camera -n eyeShape -p eye", "setAttr eye.translateZ 10",
          "setAttr eyeShape.orthographic 1", "setAttr eyeShape.orthographicWidth 6",
          "setAttr defaultRenderQuality.edgeAntiAliasing 0",
          "setAttr defaultRenderQuality.shadingSamples 2",
          "setAttr defaultRenderQuality.maxShadingSamples 8",
          "polySphere -n left -r 1 -sx 48 -sy 24", "setAttr left.translateX -0.6",
          "polySphere -n right -r 1 -sx 48 -sy 24", "setAttr right.translateX 0.6",
          "setAttr right.translateZ 0.5"})
        mel(line);
    const char* inks[2][2] = {{"left", "1 0 0"}, {"right", "0 0 1"}};
    for (const auto& [shape, colour] : inks) {
        const std::string name = shape;
        for (const std::string& line :
             {"createNode inklineShader -n " + name + "Ink",
              "sets -renderable true -noSurfaceShader true -empty -name " + name + "InkSG",
              "connectAttr " + name + "Ink.outColor " + name + "InkSG.surfaceShader",
              "sets -e -forceElement " + name + "InkSG " + name,
              "createNode brush -n " + name + "Brush", "setAttr " + name + "Brush.brushWidth 0.08",
              "setAttr " + name + "Brush.color1 " + colour,
              "connectAttr " + name + "Brush.message " + name + "Ink.globalPen"})
            mel(line);
    }
    mel("setAttr rightInk.useMap 1");

    std::vector<host::Image> pictures;
    for (const int threads : {1, 7}) {
        host::RenderSettings settings;
        settings.width = 160;
        settings.height = 120;
        settings.threads = threads;
        settings.hasFrameRange = true;
        settings.start = settings.end = 1.0;
        settings.frameDone = [&](double, const MRenderData& data, std::string*) {
            pictures.push_back(host::frameImage(data));
            return true;
        };
        captureOutput([&] {
            ASSERT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed);
        });
    }
    ASSERT_EQ(pictures.size(), 2u);
    size_t red = 0, blue = 0;
    for (size_t p = 0; p < pictures[0].channels.size(); p += 4) {
        red += pictures[0].channels[p] > 200 && pictures[0].channels[p + 2] < 60;
        blue += pictures[0].channels[p + 2] > 200 && pictures[0].channels[p] < 60;
    }
    EXPECT_GT(red, 50u);
    EXPECT_GT(blue, 50u);
    EXPECT_TRUE(pictures[0].channels == pictures[1].channels);
}

}  // namespace
