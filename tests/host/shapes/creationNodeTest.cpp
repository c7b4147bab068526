/*
 * Checks where a mesh shape gets its geometry: from a creation node connected to it, from data
 * stored on its own plugs, or from the stored data when its history brings no mesh. The tests set
 * plugs or make connections first and then read the shape through MFnMesh, so each read has to
 * reflect the latest state of the graph. Counts of vertices, edges and faces tell the sources
 * apart: the stored cube has 6 faces, a default plane 100.
 */
#include "tests/host/shapes/shapeFixtures.h"

#include "dg/evaluation.h"
#include "dg/plugAccess.h"
#include "shapes/typedDataParsers.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using shapes_test::SceneTest;

struct Counts {
    int vertices;
    int edges;
    int faces;
};

// A mesh shape under a new transform; gives the shape.
MObject meshShape(const char* name) {
    // The mesh is created under its own transform, with no geometry until a test connects history
    // or stores data.
    MFnDagNode dag;
    MObject transform = dag.create("transform", name);
    return dag.create("mesh", MString(name) + "Shape", transform);
}

// Attaches a new function set on each call, so a count taken after a plug change does not lean on
// an earlier one.
Counts countsOf(MObject shape) {
    MFnMesh fn(shape);
    return {fn.numVertices(), fn.numEdges(), fn.numPolygons()};
}

// Returns void because the ASSERT macros need it. A failure here ends this helper only, and the
// calling test runs on.
void connect(const MObject& from, const char* output, const MObject& to, const char* input) {
    MDGModifier modifier;
    ASSERT_TRUE(
        modifier.connect(shapes_test::plugOf(from, output), shapes_test::plugOf(to, input)));
    // connect only queues the connection; doIt makes it.
    ASSERT_TRUE(modifier.doIt());
}

struct PrimitiveCase {
    const char* type;
    // Values are held as doubles even for whole-number settings such as subdivisions, so one list
    // type serves every attribute.
    std::vector<std::pair<const char*, double>> settings;
    Counts counts;
};

class PrimitiveNodeTest : public SceneTest, public testing::WithParamInterface<PrimitiveCase> {};

// The host's counts for its default primitives and a few other settings.
TEST_P(PrimitiveNodeTest, HistoryGivesTheHostsCounts) {
    const PrimitiveCase& c = GetParam();
    MFnDependencyNode fn;
    MObject creator = fn.create(c.type);
    ASSERT_FALSE(creator.isNull());
    for (const auto& [attribute, value] : c.settings)
        ASSERT_TRUE(shapes_test::plugOf(creator, attribute).setValue(value)) << attribute;
    MObject shape = meshShape("shaped");
    // Connected after the settings are made, so the first read of the shape already sees them.
    connect(creator, "out", shape, "i");
    const Counts counts = countsOf(shape);
    EXPECT_EQ(c.counts.vertices, counts.vertices);
    EXPECT_EQ(c.counts.edges, counts.edges);
    EXPECT_EQ(c.counts.faces, counts.faces);
}

// The counts can be worked out by hand. A cube with sw 2, sh 3 and depth 1 has 2 * (2*3 + 2*1 +
// 3*1) = 22 faces, 22 * 4 / 2 = 44 edges and 44 - 22 + 2 = 24 vertices. A sphere of 8 by 4 has 3
// rings of 8 plus 2 poles = 26 vertices. The index in the test name keeps cases of the same type
// apart.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveNodeTest,
    testing::Values(PrimitiveCase{"polyCube", {}, {8, 12, 6}},
                    PrimitiveCase{"polyCube", {{"sw", 2}, {"sh", 3}}, {24, 44, 22}},
                    PrimitiveCase{"polyPlane", {}, {121, 220, 100}},
                    PrimitiveCase{"polyPlane", {{"sw", 1}, {"sh", 1}}, {4, 4, 1}},
                    PrimitiveCase{"polySphere", {}, {382, 780, 400}},
                    PrimitiveCase{"polySphere", {{"sa", 8}, {"sh", 4}}, {26, 56, 32}},
                    PrimitiveCase{"polyCylinder", {}, {42, 100, 60}},
                    PrimitiveCase{"polyTorus", {}, {400, 800, 400}}),
    [](const auto& info) { return std::string(info.param.type) + std::to_string(info.index); });

TEST_F(SceneTest, ChangingACreationSettingRebuildsTheMeshOnce) {
    MObject creator = MFnDependencyNode().create("polyCube");
    MObject shape = meshShape("box");
    connect(creator, "output", shape, "inMesh");
    EXPECT_EQ(6, countsOf(shape).faces);
    shapes_test::plugOf(creator, "subdivisionsDepth").setValue(4);
    // With depth 4 the four sides along the depth have 4 faces each and the two ends 1 each: 4 * 4
    // + 2 = 18.
    EXPECT_EQ(18, countsOf(shape).faces);
    shapes_test::plugOf(creator, "width").setValue(4.0);
    // Measured on the shape, not the creator, so the new width has to come through the connection.
    MBoundingBox box = MFnDagNode(shape).boundingBox();
    EXPECT_DOUBLE_EQ(4.0, box.width());
    // Bad settings are reported and leave an empty mesh, not a crash.
    shapes_test::plugOf(creator, "width").setValue(-1.0);
    EXPECT_EQ(0, countsOf(shape).faces);
}

// The words scene files write for the cube meshShape of cgkit's objects.ma.
void storeSceneCube(const MObject& shape) {
    const double points[8][3] = {{-0.5, 0.5, 0.5},  {-0.5, -0.5, 0.5}, {0.5, 0.5, 0.5},
                                 {0.5, -0.5, 0.5},  {0.5, 0.5, -0.5},  {0.5, -0.5, -0.5},
                                 {-0.5, 0.5, -0.5}, {-0.5, -0.5, -0.5}};
    MPlug vertices = shapes_test::plugOf(shape, "vt");
    for (unsigned int i = 0; i < 8; ++i)
        shapes_test::setTriple(vertices.elementByLogicalIndex(i), points[i][0], points[i][1],
                               points[i][2]);
    // Each edge is a start vertex, an end vertex and a third value; the 0 written below makes the
    // edge hard, which the isEdgeSmooth check relies on.
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 0}, {7, 1}};
    MPlug edgePlug = shapes_test::plugOf(shape, "edge");
    for (unsigned int i = 0; i < 12; ++i)
        shapes_test::setTriple(edgePlug.elementByLogicalIndex(i), edges[i][0], edges[i][1], 0);
    // Faces are loops of edges, and a negative number -n walks edge n - 1 backwards. "f 4 0 5 -2
    // -5" goes 0 to 1, 1 to 3, 3 to 2 (edge 1 reversed) and 2 to 0 (edge 4 reversed), giving
    // vertices 0, 1, 3, 2. Three of the faces also carry uv ids after "mu", so faces differ in
    // length.
    const std::string faces =
        "f 4 0 5 -2 -5 mu 0 4 0 1 3 2 f 4 1 7 -3 -7 mu 0 4 2 3 5 4 f 4 2 9 -4 -9 "
        "f 4 3 11 -1 -11 f 4 -12 -10 -8 -6 mu 0 4 1 10 11 3 f 4 10 4 6 8";
    std::istringstream in(faces);
    std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
    MPlug facePlug = shapes_test::plugOf(shape, "fc");
    size_t start = 0;
    for (unsigned int i = 0; i < 6; ++i) {
        // The parser reads from the front of the list it is given, so each round passes the words
        // not yet used.
        const std::vector<std::string> rest(words.begin() + static_cast<long>(start), words.end());
        size_t consumed = 0;
        std::string error;
        auto data = host::parseTypedData("polyFaces", rest, consumed, &error);
        ASSERT_TRUE(data) << error;
        ASSERT_TRUE(
            host::setPlugData(host::PlugAccess::get(facePlug.elementByLogicalIndex(i)), data));
        // A face with uvs takes 13 words and one without takes 6, so only the parser can tell
        // where the next face starts.
        start += consumed;
    }
    // Leftover words would mean that a face was read short.
    EXPECT_EQ(words.size(), start);
}

TEST_F(SceneTest, StoredSceneDataBuildsTheMeshWithItsTweaksAndHardEdges) {
    MObject shape = meshShape("stored");
    storeSceneCube(shape);
    const Counts counts = countsOf(shape);
    EXPECT_EQ(8, counts.vertices);
    EXPECT_EQ(12, counts.edges);
    EXPECT_EQ(6, counts.faces);
    MFnMesh fn(shape);
    EXPECT_FALSE(fn.isEdgeSmooth(0));
    shapes_test::setTriple(shapes_test::plugOf(shape, "pt").elementByLogicalIndex(0), 0.25, 0,
                           -0.25);
    MPoint moved;
    fn.getPoint(0, moved);
    // The "pt" value is an offset added to the stored point: (-0.5, 0.5, 0.5) + (0.25, 0, -0.25).
    // The function set was attached before the tweak and must still see it.
    EXPECT_TRUE(moved.isEquivalent(MPoint(-0.25, 0.5, 0.25))) << moved;
    // Long and short names reach the same data.
    EXPECT_EQ(shapes_test::plugOf(shape, "vrts").numElements(),
              shapes_test::plugOf(shape, "vt").numElements());
}

TEST_F(SceneTest, BrokenStoredDataLeavesAnEmptyMesh) {
    MObject shape = meshShape("broken");
    storeSceneCube(shape);
    // An edge that points past the vertices.
    shapes_test::setTriple(shapes_test::plugOf(shape, "ed").elementByLogicalIndex(3), 6, 70, 0);
    // Vertex ids run from 0 to 7, so 70 is out of range. One bad edge empties the whole mesh, not
    // just the faces that use it.
    EXPECT_EQ(0, countsOf(shape).faces);
}

TEST_F(SceneTest, HistoryThatBringsNoMeshFallsBackToTheStoredData) {
    // A groupParts with nothing upstream stands for a node the host does not model.
    MObject passThrough = MFnDependencyNode().create("groupParts");
    MObject shape = meshShape("kept");
    storeSceneCube(shape);
    connect(passThrough, "og", shape, "i");
    EXPECT_EQ(6, countsOf(shape).faces);
    // Once history brings a mesh, it wins over the stored one.
    MObject creator = MFnDependencyNode().create("polyPlane");
    // Only the upstream end changes here; the link from groupParts to the shape stays, so the
    // plane's 100 faces must pass through it.
    connect(creator, "out", passThrough, "ig");
    EXPECT_EQ(100, countsOf(shape).faces);
}

TEST_F(SceneTest, GroupIdNodesNumberThemselves) {
    MObject first = MFnDependencyNode().create("groupId");
    MObject second = MFnDependencyNode().create("groupId");
    // Nothing sets the ids, so reading them must already give distinct numbers; the short and long
    // attribute names are both used.
    const int a = shapes_test::plugOf(first, "id").asInt();
    const int b = shapes_test::plugOf(second, "groupId").asInt();
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
}

}  // namespace
