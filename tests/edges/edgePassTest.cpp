#include "tests/edges/edgesFixture.h"

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>

#include <host/scene.h>
#include <host/sceneFile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// (count, closed, class) of every chain handed over, in order.
using tSummary = std::vector<std::tuple<int, bool, int>>;

tSummary summary(const tPassResult& result) {
    tSummary out;
    for (const tChainHandoff& chain : result.chains)
        out.emplace_back(chain.count, chain.closed, chain.edgeType);
    return out;
}

std::string describe(const tSummary& chains) {
    std::ostringstream text;
    for (const auto& [count, closed, type] : chains)
        text << "(" << count << (closed ? " closed" : " open") << " class " << type << ") ";
    return text.str();
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

class EdgePassTest : public EdgesTest {};

struct tCubeCase {
    const char* name;
    MPoint eye;
    tEdgeSwitches switches;
    tSummary expected;
};

// A 2-unit cube at the origin. Straight on from +z only the front face faces the eye; with the
// eye in the plane of the top face that face is edge-on and counts as facing away, so the
// outline is still the front face's border; from a corner three faces face the eye, their three
// shared hard edges meet at the corner and the outline is a hexagon.
TEST_F(EdgePassTest, CubeFromKnownCameras) {
    const std::vector<tCubeCase> cases = {
        {"front", MPoint(0, 0, 10), {}, {{5, true, Silhouette}}},
        {"top face edge-on", MPoint(0, 1, 10), {}, {{5, true, Silhouette}}},
        {"corner, silhouette only", MPoint(10, 10, 10), {}, {{7, true, Silhouette}}},
        {"corner, hard edges too",
         MPoint(10, 10, 10),
         {true, true, false, false},
         {{3, false, Smooth}, {2, false, Smooth}, {7, true, Silhouette}}},
        {"corner, boundary and material on a closed single-group mesh",
         MPoint(10, 10, 10),
         {true, false, true, true},
         {{7, true, Silhouette}}},
    };
    for (const tCubeCase& c : cases) {
        host::newScene();
        frameRecord.shaders.clear();
        makeMesh("cube", "polyCube", "w 2 h 2 d 2");
        outlineShader("ink", c.switches);
        mel("sets -e -forceElement inkSG cube");
        const tPassResult result = runPass("cubeShape", c.eye);
        EXPECT_EQ(summary(result), c.expected) << c.name << ": got " << describe(summary(result));
        if (result.chains.empty()) continue;
        const tChainHandoff& outline = result.chains.back();
        EXPECT_EQ(outline.vertices.front(), outline.vertices.back()) << c.name;
        for (const MPoint& point : result.points.back()) {
            if (c.eye.x == 0) {
                EXPECT_TRUE(near(point.z, 1)) << c.name << ": outline point " << describe(point);
            } else {
                // The hexagon leaves out the corner nearest to and the one farthest from the eye.
                EXPECT_FALSE(near(point.x, point.y) && near(point.y, point.z))
                    << c.name << ": outline point " << describe(point);
            }
        }
        for (size_t i = 0; i + 1 < result.chains.size(); ++i) {
            bool throughCorner = false;
            for (const MPoint& point : result.points[i])
                throughCorner |= near(point.x, 1) && near(point.y, 1) && near(point.z, 1);
            EXPECT_TRUE(throughCorner) << c.name << ": hard-edge chain " << i;
        }
    }
}

TEST_F(EdgePassTest, ChainPointsAreInWorldSpace) {
    makeMesh("cube", "polyCube", "w 2 h 2 d 2");
    mel("setAttr cube.translateX 10");
    outlineShader("ink", {});
    mel("sets -e -forceElement inkSG cube");
    const tPassResult result = runPass("cubeShape", MPoint(10, 0, 10));
    ASSERT_EQ(summary(result), (tSummary{{5, true, Silhouette}}));
    for (const MPoint& point : result.points[0]) {
        EXPECT_TRUE(near(std::fabs(point.x - 10), 1) && near(point.z, 1)) << describe(point);
    }
}

struct tTransformCase {
    const char* name;
    std::vector<std::string> settings;  // "attribute value" on the cube's transform
    double frontZ;                      // world z of the face that faces the eye
};

// The facing of each face follows the instance's whole transform, a mirroring one included:
// straight on, only the front face faces the eye, so its border is the silhouette and no hard
// edge between two front faces exists.
TEST_F(EdgePassTest, FacingFollowsTheInstanceTransform) {
    const std::vector<tTransformCase> cases = {
        {"moved", {"translateZ -3"}, -2},
        {"turned and stretched", {"rotateY 90", "scaleX 2"}, 2},
        {"mirrored", {"scaleZ -1.5", "rotateX 180"}, 1.5},
    };
    for (const tTransformCase& c : cases) {
        host::newScene();
        frameRecord.shaders.clear();
        makeMesh("cube", "polyCube", "w 2 h 2 d 2");
        for (const std::string& setting : c.settings) mel("setAttr cube." + setting);
        outlineShader("ink", {true, true, false, false});
        mel("sets -e -forceElement inkSG cube");
        const tPassResult result = runPass("cubeShape", MPoint(0, 0, 20));
        ASSERT_EQ(summary(result), (tSummary{{5, true, Silhouette}}))
            << c.name << ": got " << describe(summary(result));
        for (const MPoint& point : result.points[0])
            EXPECT_TRUE(near(point.z, c.frontZ)) << c.name << ": outline point " << describe(point);
    }
}

// A flat 4 x 4 grid of unit quads in the xz plane, seen from above.
class GridTest : public EdgePassTest {
protected:
    void SetUp() override {
        EdgePassTest::SetUp();
        if (HasFatalFailure()) return;
        makeMesh("grid", "polyPlane", "w 4 h 4 sw 4 sh 4");
    }
    static bool onBorder(const MPoint& p) {
        return near(std::fabs(p.x), 2) || near(std::fabs(p.z), 2);
    }
    const MPoint above{0, 10, 0};
};

TEST_F(GridTest, BorderIsOneClosedLoop) {
    outlineShader("ink", {true, false, true, false});
    mel("sets -e -forceElement inkSG grid");
    const tPassResult result = runPass("gridShape", above);
    ASSERT_EQ(summary(result), (tSummary{{17, true, Boundary}}));
    EXPECT_EQ(result.chains[0].vertices.front(), result.chains[0].vertices.back());
    std::set<int> distinct(result.chains[0].vertices.begin(), result.chains[0].vertices.end());
    EXPECT_EQ(distinct.size(), 16u);
    for (const MPoint& point : result.points[0]) EXPECT_TRUE(onBorder(point)) << describe(point);
}

TEST_F(GridTest, SilhouetteOnlyFindsNothingOnAFlatGrid) {
    outlineShader("ink", {});
    mel("sets -e -forceElement inkSG grid");
    EXPECT_TRUE(runPass("gridShape", above).chains.empty());
}

TEST_F(GridTest, PartialFaceSetGivesOpenBorderWithFreeEndsFirstAndLast) {
    outlineShader("ink", {true, false, true, true});
    mel("sets -e -forceElement inkSG grid.f[0:3]");
    const tPassResult result = runPass("gridShape", above);
    // One row of faces: its outer side and two ends are border, its inner side is material.
    ASSERT_EQ(summary(result), (tSummary{{7, false, Boundary}, {5, false, Material}}))
        << describe(summary(result));
    const std::vector<MPoint>& border = result.points[0];
    for (const MPoint& point : border) EXPECT_TRUE(onBorder(point)) << describe(point);
    // The free ends are the inner corners of the row, where the material edges start.
    const std::vector<int>& material = result.chains[1].vertices;
    const std::set<int> materialEnds{material.front(), material.back()};
    EXPECT_EQ(materialEnds,
              (std::set<int>{result.chains[0].vertices.front(), result.chains[0].vertices.back()}));
}

TEST_F(GridTest, EdgeBetweenTwoOutlineGroupsIsMaterialInBothPasses) {
    outlineShader("inkA", {true, false, false, true});
    outlineShader("inkB", {true, false, false, true});
    mel("sets -e -forceElement inkASG grid.f[0:7]");
    mel("sets -e -forceElement inkBSG grid.f[8:15]");
    const tPassResult result = runPass("gridShape", above);
    ASSERT_EQ(summary(result), (tSummary{{5, false, Material}, {5, false, Material}}))
        << describe(summary(result));
    const std::set<int> first(result.chains[0].vertices.begin(), result.chains[0].vertices.end());
    const std::set<int> second(result.chains[1].vertices.begin(), result.chains[1].vertices.end());
    EXPECT_EQ(first, second);
}

TEST_F(GridTest, GroupsThatDoNotQualifyAreSkipped) {
    // An outline shader feeding a lambert's colour, and one that was not rendered this frame.
    outlineShader("feeding", {true, false, true, false});
    plainShadingGroup("plainSG");
    mel("connectAttr -f feeding.outColor plainSGMaterial.color");
    outlineShader("unrendered", {true, false, true, false}, false);
    mel("sets -e -forceElement plainSG grid.f[0:7]");
    mel("sets -e -forceElement unrenderedSG grid.f[8:15]");
    EXPECT_TRUE(runPass("gridShape", above).chains.empty());
}

TEST_F(GridTest, GroupWithoutFacesDetectsNothing) {
    outlineShader("ink", {true, true, true, true});
    mel("sets -e -forceElement inkSG grid");
    MDagPathArray shapes, polys;
    shapes.append(dagPath("gridShape"));
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    tCameraInfo camera;
    camera.eyePoint = above;
    tEdgeDetector detector;
    ASSERT_TRUE(initializeDetector(detector, polys[0], shapes[0]));
    detector.buffers = buffers;
    detector.cameraInfo = &camera;
    MIntArray faceGroups(16, 0);
    tShaderSettings settings;
    getShaderSettings(node("ink"), settings);
    setVerboseLogging(true);
    MStatus status;
    const std::string log =
        captureOutput([&] { status = detector.polyEdgeDetect(settings, 1, &faceGroups); });
    EXPECT_FALSE(status);
    EXPECT_NE(log.find("     nothing detected. Aborting.\n"), std::string::npos) << log;
    // The same faces in the detected group give the border.
    EXPECT_TRUE(detector.polyEdgeDetect(settings, 0, &faceGroups));
    EXPECT_EQ(buffers->chainLength, 18);
    deleteBuffers(buffers);
}

// Three quads on one edge from (0, 0, 0) to (0, 1, 0), fanning out towards +x, -z and +z;
// from (10, 0.5, 1) only the +x wing faces the eye.
TEST_F(EdgePassTest, NonManifoldEdgeBetweenFacingAndHiddenWingsIsSilhouette) {
    makeMesh("fan", {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, -1, 0, 1, -1, 0, 0, 1, 0, 1, 1},
             {{0, 2, 3, 1}, {0, 1, 5, 4}, {0, 6, 7, 1}});
    outlineShader("ink", {true, false, true, false});
    mel("sets -e -forceElement inkSG fan");
    const tPassResult silhouette = runPass("fanShape", MPoint(10, 0.5, 1));
    ASSERT_FALSE(silhouette.chains.empty());
    bool spineFound = false;
    for (const tChainHandoff& chain : silhouette.chains) {
        if (chain.edgeType == Silhouette) {
            EXPECT_EQ(std::set<int>(chain.vertices.begin(), chain.vertices.end()),
                      (std::set<int>{0, 1}));
            spineFound = true;
        }
    }
    EXPECT_TRUE(spineFound) << describe(summary(silhouette));
}

TEST_F(EdgePassTest, ConvertedNurbsSurfaceGivesOnlySilhouetteAndBoundaryEdges) {
    mel("createNode transform -n surface");
    mel("createNode nurbsSurface -n surfaceShape -p surface");
    mel("createNode makeNurbPlane -n surfaceMaker");
    mel("setAttr surfaceMaker.patchesU 4");
    mel("setAttr surfaceMaker.patchesV 4");
    mel("connectAttr surfaceMaker.outputSurface surfaceShape.create");
    outlineShader("ink", {true, true, true, true});
    mel("sets -e -forceElement inkSG surface");
    const tPassResult result = runPass("surfaceShape", MPoint(10, 3, 2));
    EXPECT_FALSE(result.chains.empty());
    for (const tChainHandoff& chain : result.chains) {
        EXPECT_TRUE(chain.edgeType == Silhouette || chain.edgeType == Boundary)
            << describe(summary(result));
    }
}

struct tSceneFaceCase {
    const char* shape;
    const char* shadingGroup;
    std::set<int> border;    // vertices of the face's border line
    std::set<int> material;  // vertices of its line against the other groups' faces
};

// A scene saved by the host: a 2 x 2 plane instanced twice, each of its four faces in its own
// shading group through group ids on both instances. An outline shader put into one group
// outlines that group's face only: its two border edges and its two edges against the others.
TEST_F(EdgePassTest, FaceAssignmentsFromASceneFileGiveEachGroupItsFace) {
    const std::vector<tSceneFaceCase> cases = {
        {"|p1trans|p1", "sg1", {1, 2, 5}, {1, 4, 5}},
        {"|p1transinst|p1", "sg1", {1, 2, 5}, {1, 4, 5}},
        {"|p1trans|p1", "sg2", {3, 0, 1}, {1, 4, 3}},
        {"|p1transinst|p1", "sg2", {3, 0, 1}, {1, 4, 3}},
    };
    for (const tSceneFaceCase& c : cases) {
        const std::string where = std::string(c.shape) + " in " + c.shadingGroup;
        std::string error;
        ASSERT_TRUE(
            host::openScene(INKLINE_TESTDATA_DIR "/scenes/mrv-perComponentAssignments.ma", &error))
            << error;
        frameRecord.shaders.clear();
        outlineShader("ink", {false, false, true, true});
        mel(std::string("connectAttr -f ink.outColor ") + c.shadingGroup + ".surfaceShader");
        const tPassResult result = runPass(c.shape, MPoint(0, 50, 0));
        ASSERT_EQ(summary(result), (tSummary{{3, false, Boundary}, {3, false, Material}}))
            << where << ": got " << describe(summary(result));
        EXPECT_EQ(std::set<int>(result.chains[0].vertices.begin(), result.chains[0].vertices.end()),
                  c.border)
            << where;
        EXPECT_EQ(std::set<int>(result.chains[1].vertices.begin(), result.chains[1].vertices.end()),
                  c.material)
            << where;
    }
}

TEST_F(EdgePassTest, EachInstanceUsesItsOwnAssignment) {
    makeMesh("grid", "polyPlane", "w 4 h 4 sw 2 sh 2");
    mel("createNode transform -n second");
    mel("parent -add -s gridShape second");
    outlineShader("ink", {true, false, true, false});
    plainShadingGroup("plainSG");
    mel("sets -e -forceElement inkSG |grid|gridShape");
    mel("sets -e -forceElement plainSG |second|gridShape");
    EXPECT_EQ(summary(runPass("|grid|gridShape", MPoint(0, 10, 0))),
              (tSummary{{9, true, Boundary}}));
    EXPECT_TRUE(runPass("|second|gridShape", MPoint(0, 10, 0)).chains.empty());
}

}  // namespace
