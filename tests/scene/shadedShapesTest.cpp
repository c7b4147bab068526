/*
 * Checks which shape instances are gathered for outlining and which of them are then dropped as
 * hidden or outside the rendered region. Scenes are built from single quads, mostly with MEL
 * commands, and instances are told apart by their DAG paths. Discovery and visibility tests need
 * only the scene, while the clipping fixtures also create a render frame and hand its data to the
 * code under test through a tCameraInfo. Many tests run a table of cases, rebuilding the quad for
 * each one while the frame from SetUp stays in use.
 */
#include "scene/shadedShapes.h"
#include "tests/edges/edgesFixture.h"

#include <maya/MDagPathArray.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>

#include <host/renderFrame.h>
#include <host/scene.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ShadedShapesTest : public EdgesTest {
protected:
    // A flat quad shape nameShape under transform `name`, corners in object space.
    void makeQuad(const std::string& name, const MPoint& a, const MPoint& b, const MPoint& c,
                  const MPoint& d) {
        makeMesh(name,
                 std::vector<double>{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z},
                 std::vector<std::vector<int>>{{0, 1, 2, 3}});
    }
    // A quad in the z = 0 plane spanning x0..x1 and y0..y1.
    void makeQuad(const std::string& name, double x0, double y0, double x1, double y1) {
        makeQuad(name, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0});
    }

    // Returns full paths, since the instances of a shape share one node name and differ only in
    // the path.
    std::vector<std::string> shadedShapeNames() {
        MDagPathArray shapes;
        getShadedShapes(shapes);
        std::vector<std::string> names;
        for (unsigned int i = 0; i < shapes.length(); ++i)
            names.push_back(shapes[i].fullPathName().asChar());
        return names;
    }
};

// --- discovery

TEST_F(ShadedShapesTest, EachAssignedInstanceIsListedOnceInDiscoveryOrder) {
    outlineShader("ink", {});
    outlineShader("otherInk", {});
    makeQuad("quad", 0, 0, 1, 1);
    mel("createNode transform -n second");
    // Makes quadShape an instance under second as well: instance 0 stays below quad and instance 1
    // is below second, matching the instObjGroups indices used below.
    mel("parent -add -shape quadShape second");
    makeQuad("unshaded", 0, 0, 1, 1);
    makeQuad("faceSet", 0, 0, 1, 1);

    // Only the second instance of the quad, twice over (both outline shaders reach it), and
    // the faces of another shape through an object group.
    mel("connectAttr -na quadShape.instObjGroups[1] inkSG.dagSetMembers");
    mel("connectAttr -na quadShape.instObjGroups[1] otherInkSG.dagSetMembers");
    mel("connectAttr -na faceSetShape.instObjGroups[0].objectGroups[2] inkSG.dagSetMembers");
    // Instance 1 is a member of both engines but appears once. The unshaded quad and instance 0 of
    // quadShape have no connection yet, so neither is listed.
    EXPECT_EQ(shadedShapeNames(),
              (std::vector<std::string>{"|second|quadShape", "|faceSet|faceSetShape"}));

    // Instance 0 joins only the second engine, so it comes last: inkSG gives |second|quadShape and
    // faceSetShape, then otherInkSG repeats the first of these and adds |quad|quadShape.
    mel("connectAttr -na quadShape.instObjGroups[0] otherInkSG.dagSetMembers");
    EXPECT_EQ(shadedShapeNames(),
              (std::vector<std::string>{"|second|quadShape", "|faceSet|faceSetShape",
                                        "|quad|quadShape"}));
}

TEST_F(ShadedShapesTest, NoOutlineShaderOrNoAssignmentListsNothing) {
    makeQuad("quad", 0, 0, 1, 1);
    plainShadingGroup("plainSG");
    mel("sets -e -forceElement plainSG quad");
    EXPECT_TRUE(shadedShapeNames().empty());
    // From here on an outline shader exists but has no members; the check above ran with no
    // outline shader at all.
    outlineShader("ink", {});
    EXPECT_TRUE(shadedShapeNames().empty());
}

// --- visibility

TEST_F(ShadedShapesTest, HiddenInstancesAreThoseTheRendererLeavesOut) {
    struct Case {
        const char* what;
        std::vector<std::string> setup;
        bool hidden;
    };
    // Every setup acts on the chain group, quad, quadShape, and hiding any one level must hide the
    // shape. In the last case quad is tied to a node on a hidden layer only through translate,
    // which does not make it a member of that layer.
    const std::vector<Case> cases = {
        {"a plain shape", {}, false},
        {"primaryVisibility off", {"setAttr quadShape.primaryVisibility 0"}, true},
        {"an intermediate object", {"setAttr quadShape.intermediateObject 1"}, true},
        {"the shape's own visibility off", {"setAttr quadShape.visibility 0"}, true},
        {"a hidden grandparent", {"setAttr group.visibility 0"}, true},
        {"a hidden parent", {"setAttr quad.visibility 0"}, true},
        {"the parent on a hidden display layer",
         {"createNode displayLayer -n layer", "connectAttr layer.drawInfo quad.drawOverride",
          "setAttr layer.visibility 0"},
         true},
        {"the parent on a shown display layer",
         {"createNode displayLayer -n layer", "connectAttr layer.drawInfo quad.drawOverride"},
         false},
        {"the grandparent on a render layer that is not renderable",
         {"createNode renderLayer -n layer",
          "connectAttr layer.renderInfo group.renderLayerInfo[0]", "setAttr layer.renderable 0"},
         true},
        {"a constraint target on a hidden layer",
         {"createNode transform -n target", "createNode displayLayer -n layer",
          "connectAttr layer.drawInfo target.drawOverride", "setAttr layer.visibility 0",
          "connectAttr target.translate quad.translate"},
         false},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one setup from affecting the next. The setup lines run
        // last because they refer to the nodes made here.
        host::newScene();
        mel("createNode transform -n group");
        makeQuad("quad", 0, 0, 1, 1);
        mel("parent quad group");
        for (const auto& line : c.setup) mel(line);
        EXPECT_EQ(isHidden(dagPath("quadShape")), c.hidden) << c.what;
    }
}

TEST_F(ShadedShapesTest, AnInstancedTransformIsJudgedByEachInstancesOwnAncestors) {
    mel("createNode transform -n hiddenGroup");
    mel("createNode transform -n shownGroup");
    mel("setAttr hiddenGroup.visibility 0");
    makeQuad("quad", 0, 0, 1, 1);
    mel("parent quad hiddenGroup");
    // Both paths now share quad and quadShape and differ only in the group above, so the answer
    // has to come from the path, not from the node.
    mel("parent -add quad shownGroup");
    EXPECT_TRUE(isHidden(dagPath("|hiddenGroup|quad|quadShape")));
    EXPECT_FALSE(isHidden(dagPath("|shownGroup|quad|quadShape")));
}

TEST_F(ShadedShapesTest, LayersCountOnlyForTheirOwnMembers) {
    mel("createNode transform -n member");
    mel("createNode transform -n driven");
    mel("createNode displayLayer -n layer");
    mel("connectAttr layer.drawInfo member.drawOverride");
    // This puts the layer upstream of driven as well, by way of member. A search that followed
    // every incoming connection would therefore hide driven by mistake.
    mel("connectAttr member.translate driven.translate");
    mel("setAttr layer.visibility 0");
    MObject member = node("member");
    MObject driven = node("driven");
    EXPECT_TRUE(isHiddenByLayer(MFnDagNode(member)));
    EXPECT_FALSE(isHiddenByLayer(MFnDagNode(driven)));
}

// --- clipping

// An orthographic frame 30 x 20 pixels wide, one world unit a pixel, looking down -z from
// (0, 0, 10): world (x, y) lands on pixel (x + 15, y + 10). The region is columns 5..24 and
// rows 5..14.
class ClippingTest : public ShadedShapesTest {
protected:
    void SetUp() override {
        ShadedShapesTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before more is built on it.
        if (HasFatalFailure()) return;
        host::CameraDescription camera;
        camera.eyeToWorld =
            host::lookAt(MFloatPoint(0.0f, 0.0f, 10.0f), MFloatPoint(0.0f, 0.0f, 0.0f));
        camera.perspective = false;
        // 30 units across 30 pixels give the scale of one unit a pixel.
        camera.orthographicWidth = 30.0f;
        host::RenderRegion region;
        region.left = 5;
        // right and top are exclusive: 25 and 15 make column 24 and row 14 the last ones inside.
        region.right = 25;
        region.bottom = 5;
        region.top = 15;
        std::string error;
        frame = host::RenderFrame::create(camera, 30, 20, region, 1, &error);
        ASSERT_TRUE(frame) << error;
        // Points into the frame, so the frame must stay alive for as long as info is used.
        info.renderData = &frame->data();
    }

    std::unique_ptr<host::RenderFrame> frame;
    tCameraInfo info;
};

TEST_F(ClippingTest, ABoxIsClippedOnlyWhenItsScreenRectangleMissesTheRegion) {
    MFloatPoint probePoint;
    // Confirms the mapping that the expected results below are worked out from.
    frame->data().worldToScreen(MFloatPoint(1.0f, 2.0f, 0.0f), probePoint);
    ASSERT_FLOAT_EQ(probePoint.x, 16.0f);
    ASSERT_FLOAT_EQ(probePoint.y, 12.0f);

    struct Case {
        const char* what;
        double x0, y0, x1, y1;  // world; screen is (x + 15, y + 10)
        bool clipped;
    };
    // Overlap decides, not corners: the strip and the enclosing box have no corner inside the
    // region, yet are kept. Edges are half-open: a box ending at x = -10 reaches column 5 and is
    // kept, while one starting at x = 10 begins at 25 and is clipped. The line covers (3, 10) to
    // (27, 10) but has no height, so it counts as clipped.
    const std::vector<Case> cases = {
        {"inside", -2, -2, 2, 2, false},
        {"left of the region", -14, -2, -12, 2, true},
        {"below the region", -2, -9, 2, -6, true},
        {"enclosing the whole region", -15, -10, 15, 10, false},
        {"a strip across the region, no corner inside", -1, -10, 1, 10, false},
        {"touching the left edge", -12, -2, -10, 2, false},
        {"touching only the right edge", 10, -2, 12, 2, true},
        {"touching only the top edge", -2, 5, 2, 7, true},
        {"huge", -1e9, -1e9, 1e9, 1e9, false},
        {"a line through the region, no end inside", -12, 0, 12, 0, true},
    };
    for (const Case& c : cases) {
        host::newScene();
        makeQuad("box", c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(isClipped(dagPath("boxShape"), info), c.clipped) << c.what;
    }
}

TEST_F(ClippingTest, APointSizedBoxSurvivesOnlyInsideTheRegion) {
    const struct {
        double x, y;
        // In pixels the points are (15, 10), (1, 10), (25, 10) and (5, 5). The third lies on the
        // exclusive right edge and is clipped; the last lies on the inclusive lower left corner
        // and is kept.
        bool clipped;
    } cases[] = {{0, 0, false}, {-14, 0, true}, {10, 0, true}, {-10, -5, false}};
    for (const auto& c : cases) {
        host::newScene();
        makeQuad("box", -1, -1, 1, 1);
        // Zero scale collapses the quad to the point set by translate. Unlike the line in the test
        // above, a box without any extent is kept when it lies inside the region.
        mel("setAttr box.scale 0 0 0");
        mel("setAttr box.translate " + std::to_string(c.x) + " " + std::to_string(c.y) + " 0");
        EXPECT_EQ(isClipped(dagPath("boxShape"), info), c.clipped)
            << "point at " << c.x << ", " << c.y;
    }
}

TEST_F(ClippingTest, FilteringKeepsTheVisibleUnclippedInstancesInOrder) {
    makeQuad("first", -2, -2, 2, 2);
    makeQuad("offScreen", -14, -2, -12, 2);
    makeQuad("hidden", -2, -2, 2, 2);
    mel("setAttr hidden.visibility 0");
    makeQuad("last", 0, 0, 1, 1);
    MDagPathArray shapes;
    // The order differs from that of creation, so the result shows that filtering keeps the order
    // of the array.
    for (const char* name : {"lastShape", "offScreenShape", "hiddenShape", "firstShape"})
        shapes.append(dagPath(name));
    filterVisibleShapes(shapes, info);
    ASSERT_EQ(shapes.length(), 2u);
    EXPECT_EQ(shapes[0].fullPathName(), MString("|last|lastShape"));
    EXPECT_EQ(shapes[1].fullPathName(), MString("|first|firstShape"));
}

// A perspective camera at (0, 0, 10) looking down -z, near plane 0.1.
class PerspectiveClippingTest : public ShadedShapesTest {
protected:
    void SetUp() override {
        ShadedShapesTest::SetUp();
        if (HasFatalFailure()) return;
        mel("createNode transform -n eye");
        mel("createNode camera -n eyeShape -p eye");
        mel("setAttr eye.translateZ 10");
        mel("setAttr eyeShape.nearClipPlane 0.1");
        std::string error;
        frame = host::RenderFrame::create(frontCamera(), 64, 48, 1, &error);
        ASSERT_TRUE(frame) << error;
        info.renderData = &frame->data();
        // The perspective cases also supply the camera path and the world-space eye point, which
        // the orthographic fixture leaves at their defaults.
        info.camera = dagPath("eyeShape");
        info.eyePoint = MFnCamera(info.camera).eyePoint(MSpace::kWorld);
    }

    std::unique_ptr<host::RenderFrame> frame;
    tCameraInfo info;
};

TEST_F(PerspectiveClippingTest, BoxesReachingBehindTheEyeAreKeptAndThoseWhollyBehindAreNot) {
    struct Case {
        const char* what;
        MPoint a, b, c, d;
        bool clipped;
    };
    // The eye is at z = 10 looking towards smaller z, so points with z above 10 are behind it. The
    // floor and the wall run from z = -30 to 30 and so have corners on both sides of the eye; they
    // must be kept, whereas the quad at z = 20 is entirely behind.
    const std::vector<Case> cases = {
        {"a floor running past the camera",
         {-5, -1, -30},
         {5, -1, -30},
         {5, -1, 30},
         {-5, -1, 30},
         false},
        {"a wall beside the camera, through the near plane",
         {-3, -1, -30},
         {-3, 1, -30},
         {-3, 1, 30},
         {-3, -1, 30},
         false},
        {"wholly behind the camera", {-1, -1, 20}, {1, -1, 20}, {1, 1, 20}, {-1, 1, 20}, true},
        {"in front, in view", {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, false},
        {"in front, far off to the side",
         {200, -1, 0},
         {202, -1, 0},
         {202, 1, 0},
         {200, 1, 0},
         true},
    };
    for (const Case& c : cases) {
        // Deletes only the old box, because info.camera refers to a camera in this scene that a
        // new scene would remove. The count is zero in the first round, when there is no box to
        // delete.
        if (host::nodeCount("mesh") > 0) mel("delete box");
        makeQuad("box", c.a, c.b, c.c, c.d);
        EXPECT_EQ(isClipped(dagPath("boxShape"), info), c.clipped) << c.what;
    }
}

}  // namespace
