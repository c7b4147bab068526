// Faces taken out of a shading group, as the picture shows them: the rest of the group's faces
// keep its colour.
#include "tests/host/render/renderFixtures.h"
#include "tests/host/shading/shadingFixture.h"

#include <gtest/gtest.h>

namespace {

using shadingtest::run;

class FaceSetsTest : public shadingtest::ShadingTest {};

// A strip of four faces across the frame, blue as a whole; faces 1 to 3 forced red, then face 2
// taken out of red: blue, red, nothing (background), red from left to right.
TEST_F(FaceSetsTest, FacesRemovedFromAGroupLeaveTheRestShaded) {
    run("polyPlane -n strip -w 3 -h 1 -sx 4 -sy 1; setAttr strip.rotateX 90;"
        "shadingNode -asShader surfaceShader -n blue; setAttr blue.outColor 0 0 1;"
        "sets -renderable true -noSurfaceShader true -empty -n blueSG;"
        "connectAttr blue.outColor blueSG.surfaceShader;"
        "shadingNode -asShader surfaceShader -n red; setAttr red.outColor 1 0 0;"
        "sets -renderable true -noSurfaceShader true -empty -n redSG;"
        "connectAttr red.outColor redSG.surfaceShader;"
        "sets -e -forceElement blueSG strip; sets -e -forceElement redSG strip.f[1:3];"
        "sets -e -remove redSG strip.f[2]");
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 32, 16);
    ASSERT_EQ(rendered.image.width, 32u);
    // The centres of the four faces, 0.75 units (6 pixels) wide, on the middle row.
    const struct {
        int column;
        float rgb[3];
    } faces[] = {{7, {0, 0, 1}}, {13, {1, 0, 0}}, {19, {0, 0, 0}}, {25, {1, 0, 0}}};
    for (const auto& face : faces) {
        SCOPED_TRACE(face.column);
        float rgb[3];
        rendered.pixel(face.column, 8, rgb);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], face.rgb[c], 0.02f);
    }
    EXPECT_TRUE(rendertest::matchesReference(rendered.image, "faceRemovedFromGroup", 2));
}

}  // namespace
