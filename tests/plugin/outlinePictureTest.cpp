/*
 * Builds a small scene with MEL commands, renders one picture of it and checks where the ink lies.
 * The frame callback copies the picture out, and the pixel loop then picks the red pixels. Each
 * must lie close to the expected circle, and together they must reach every sector around the
 * centre. The first check catches stray ink and the second catches gaps, which neither would do
 * alone.
 */
#include "tests/plugin/pluginFixture.h"

#include <host/render.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using OutlinePictureTest = PluginTest;

// A unit sphere, white, with red ink 2 pixels wide, seen by an orthographic camera 8 units
// across a 160 x 120 picture: its silhouette is the circle of radius 20 pixels about the
// picture's centre.
TEST_F(OutlinePictureTest, TheOutlineOfARenderedSphereLiesOnItsSilhouette) {
    // The order matters, since nodes must exist before they are connected or assigned. The picture
    // has 160 / 8 = 20 pixels per unit, so a brush width of 0.1 gives ink 2 pixels wide.
    for (const char* line :
         {"setAttr perspShape.renderable 0", "createNode transform -n eye",
          "createNode camera -n eyeShape -p eye", "setAttr eye.translateZ 10",
          "setAttr eyeShape.orthographic 1", "setAttr eyeShape.orthographicWidth 8",
          "polySphere -n ball -r 1 -sx 96 -sy 48", "createNode inklineShader -n ink",
          "sets -renderable true -noSurfaceShader true -empty -name inkSG",
          "connectAttr ink.outColor inkSG.surfaceShader", "sets -e -forceElement inkSG ball",
          "createNode brush -n inkBrush", "setAttr inkBrush.brushWidth 0.1",
          "setAttr inkBrush.color1 1 0 0", "connectAttr inkBrush.message ink.globalPen"})
        mel(line);

    host::RenderSettings settings;
    settings.width = 160;
    settings.height = 120;
    host::Image picture;
    settings.frameDone = [&](double, const MRenderData& data, std::string*) {
        picture = host::frameImage(data);
        return true;
    };
    captureOutput(
        [&] { ASSERT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed); });
    ASSERT_EQ(picture.width, 160u);

    const double centreX = 80.0, centreY = 60.0, radius = 20.0;
    const double inkHalfWidth = 1.0;
    constexpr int sectors = 36;
    std::vector<int> inkPerSector(sectors, 0);
    int inkPixels = 0;
    for (unsigned row = 0; row < picture.height; ++row) {
        for (unsigned column = 0; column < picture.width; ++column) {
            const uint16_t* rgba = &picture.channels[(row * picture.width + column) * 4];
            // Mostly red: the ink laid over the white sphere or the clear background.
            if (!(rgba[0] > 128 && rgba[1] < 100 && rgba[3] > 128)) continue;
            ++inkPixels;
            const double dx = column + 0.5 - centreX;
            const double dy = row + 0.5 - centreY;
            const double distance = std::hypot(dx, dy);
            // The extra pixel allows for rasterisation, so ink may lie between 18 and 22 pixels
            // from the centre.
            EXPECT_NEAR(distance, radius, inkHalfWidth + 1.0)
                << "ink at column " << column << ", row " << row << " is off the silhouette";
            const double angle = std::atan2(dy, dx) + M_PI;
            // The angle runs from 0 to 2 pi, 10 degrees to a sector. Exactly 2 pi would give
            // sector 36, which the remainder turns into 0.
            ++inkPerSector[static_cast<size_t>(angle / (2.0 * M_PI) * sectors) % sectors];
        }
    }
    EXPECT_GT(inkPixels, 0);
    for (int s = 0; s < sectors; ++s)
        EXPECT_GT(inkPerSector[static_cast<size_t>(s)], 0)
            << "no ink around " << s * 360 / sectors << " degrees: the outline has a gap";
}

}  // namespace
