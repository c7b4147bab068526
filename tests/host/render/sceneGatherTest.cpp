// What the renderer draws of a scene: which shape instances it hides, as the host hides them.
#include "render/sceneGather.h"

#include <host/scene.h>

#include <maya/MGlobal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCubeTriangles = 12;

class SceneGatherTest : public ::testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

// A unit cube "box" at the origin in the initial shading group, then each case's changes; the
// count of cube instances the renderer draws. Anything hidden is placed away from the origin,
// so that a drawn point far from it means the wrong instance was drawn.
TEST_F(SceneGatherTest, HidesWhatTheHostHides) {
    const std::string hiddenLayer = "createNode displayLayer -n layer; setAttr layer.visibility 0;";
    // A second instance of the box's shape under "away", off to the side, in the same group.
    const std::string instanced =
        "createNode transform -n away; setAttr away.translateX 10; parent -add -s boxShape away;"
        "sets -e -forceElement initialShadingGroup away;";
    const std::string nested =
        "createNode transform -n outer; createNode transform -n inner -p "
        "outer; parent box inner;";
    struct Case {
        const char* name;
        std::string script;
        int instances;
    };
    const std::vector<Case> cases = {
        {"shown as made", "", 1},
        {"primary visibility off", "setAttr boxShape.primaryVisibility 0", 0},
        {"intermediate object", "setAttr boxShape.intermediateObject 1", 0},
        {"hidden shape", "setAttr boxShape.visibility 0", 0},
        {"hidden transform", "setAttr box.visibility 0", 0},
        {"hidden transform two levels up", nested + "setAttr outer.visibility 0", 0},
        {"intermediate transform above", nested + "setAttr inner.intermediateObject 1", 0},
        {"instanced under a hidden and a visible parent", instanced + "setAttr away.visibility 0",
         1},
        {"instanced under two visible parents",
         "createNode transform -n other; parent -add -s boxShape other;"
         "sets -e -forceElement initialShadingGroup other",
         2},
        {"hidden display layer on the transform",
         hiddenLayer + "connectAttr layer.drawInfo box.drawOverride", 0},
        {"visible display layer on the transform",
         "createNode displayLayer -n layer; connectAttr layer.drawInfo box.drawOverride", 1},
        {"hidden display layer on a transform above",
         nested + hiddenLayer + "connectAttr layer.drawInfo outer.drawOverride", 0},
        {"hidden display layer on the shape",
         hiddenLayer + "connectAttr layer.drawInfo boxShape.drawOverride", 0},
        {"hidden display layer on one of two instance parents",
         instanced + hiddenLayer + "connectAttr layer.drawInfo away.drawOverride", 1},
        {"render layer not renderable",
         "createNode renderLayer -n pass; setAttr pass.renderable 0;"
         "connectAttr pass.renderInfo box.renderLayerInfo[0]",
         0},
        {"renderable render layer",
         "createNode renderLayer -n pass; connectAttr pass.renderInfo box.renderLayerInfo[0]", 1},
        {"one of two render layers not renderable",
         "createNode renderLayer -n shown; connectAttr shown.renderInfo box.renderLayerInfo[0];"
         "createNode renderLayer -n pass; setAttr pass.renderable 0;"
         "connectAttr pass.renderInfo box.renderLayerInfo[3]",
         0},
        {"render layer not renderable on a transform above",
         nested + "createNode renderLayer -n pass; setAttr pass.renderable 0;"
                  "connectAttr pass.renderInfo outer.renderLayerInfo[0]",
         0},
        // A constraint below the box, driven by a target on a hidden layer: the target's layer
        // is not the box's.
        {"constraint target on a hidden layer",
         "createNode transform -n target; setAttr target.translateX 10;" + hiddenLayer +
             "connectAttr layer.drawInfo target.drawOverride;"
             "createNode transform -n constraint -p box;"
             "connectAttr target.translateY constraint.translateY;"
             "connectAttr constraint.translateY box.translateY",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        ASSERT_TRUE(MGlobal::executeCommand(
            "polyCube -n box; sets -e -forceElement initialShadingGroup box"));
        ASSERT_TRUE(MGlobal::executeCommand(c.script.c_str()));
        std::vector<std::string> warnings;
        const host::renderer::SurfaceScene surfaces = host::renderer::gatherSurfaces(warnings);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(surfaces.soup.triangleCount(), c.instances * kCubeTriangles);
        for (const float coordinate : surfaces.soup.positions)
            ASSERT_LT(std::fabs(coordinate), 1.0f) << "a point of a hidden instance was drawn";
    }
}

// A sphere of 12,000 faces, more than one thread takes at a time, in two shading groups, with
// hard edges, uvs, a light and two instances: the triangles are the same, in the same order,
// whatever the number of threads that make them.
TEST_F(SceneGatherTest, TrianglesAreTheSameOnAnyNumberOfThreads) {
    for (const char* line :
         {"polySphere -n ball -sx 120 -sy 100", "sets -e -forceElement initialShadingGroup ball",
          "shadingNode -asShader lambert -n red",
          "sets -renderable true -noSurfaceShader true -empty -n redSG",
          "connectAttr red.outColor redSG.surfaceShader",
          "sets -e -forceElement redSG ball.f[1000:2999]", "polySoftEdge -a 0 ball.e[300:2400]",
          "createNode transform -n other", "setAttr other.translateX 3",
          "parent -add -s ballShape other", "sets -e -forceElement initialShadingGroup other",
          "createNode pointLight -n lamp"})
        ASSERT_TRUE(MGlobal::executeCommand(line)) << line;
    std::vector<std::string> warnings;
    const host::renderer::SurfaceScene alone = host::renderer::gatherSurfaces(warnings, 1);
    ASSERT_GT(alone.soup.triangleCount(), 20000);
    ASSERT_EQ(alone.shadingGroups.size(), 2u);
    ASSERT_NE(std::count(alone.soup.shadingGroups.begin(), alone.soup.shadingGroups.end(), 1), 0);
    ASSERT_FALSE(alone.soup.uvs.empty());
    ASSERT_FALSE(alone.triangleLinkGroups.empty());
    for (const int threads : {3, 16}) {
        SCOPED_TRACE(threads);
        const host::renderer::SurfaceScene shared =
            host::renderer::gatherSurfaces(warnings, threads);
        EXPECT_EQ(shared.soup.positions, alone.soup.positions);
        EXPECT_EQ(shared.soup.normals, alone.soup.normals);
        EXPECT_EQ(shared.soup.indices, alone.soup.indices);
        EXPECT_EQ(shared.soup.shadingGroups, alone.soup.shadingGroups);
        EXPECT_EQ(shared.shadingGroups, alone.shadingGroups);
        EXPECT_EQ(shared.triangleLinkGroups, alone.triangleLinkGroups);
        // Vertices without a uv hold NaN, which compares unequal to itself.
        ASSERT_EQ(shared.soup.uvs.size(), alone.soup.uvs.size());
        EXPECT_EQ(std::memcmp(shared.soup.uvs.data(), alone.soup.uvs.data(),
                              alone.soup.uvs.size() * sizeof(float)),
                  0);
    }
}

}  // namespace
