// Modelling history nodes on small meshes: each node is put between a primitive's creator and
// its shape, as the host puts it there, and the shape's mesh is checked for its vertex, edge and
// face counts and its hard edges.
#include "tests/host/commands/commandFixture.h"

#include <host/scene.h>

#include <maya/MFnMesh.h>
#include <maya/MPoint.h>

#include <cmath>
#include <string>

namespace {

struct Counts {
    int vertices, edges, faces, hardEdges;
};

Counts countsOf(const std::string& shapeName) {
    MObject shape = nodeNamed(shapeName);
    EXPECT_FALSE(shape.isNull()) << shapeName;
    if (shape.isNull()) return {-1, -1, -1, -1};
    MFnMesh mesh(shape);
    int hard = 0;
    for (int e = 0; e < mesh.numEdges(); ++e) hard += mesh.isEdgeSmooth(e) ? 0 : 1;
    return {mesh.numVertices(), mesh.numEdges(), mesh.numPolygons(), hard};
}

// Puts a node of the type between the primitive's creator and its shape; `settings` is MEL
// in which $n stands for the new node's name.
std::string insertNode(const std::string& creator, const std::string& shape,
                       const std::string& type, const std::string& input,
                       const std::string& output, const std::string& settings) {
    const std::string node = mel("createNode " + type);
    std::string script = settings;
    for (size_t at = script.find("$n"); at != std::string::npos; at = script.find("$n", at))
        script.replace(at, 2, node);
    if (!script.empty()) mel(script);
    mel("connectAttr " + creator + ".out " + node + "." + input);
    mel("connectAttr -f " + node + "." + output + " " + shape + ".inMesh");
    return node;
}

struct HistoryCase {
    const char* name;
    const char* primitive;  // MEL making pCube1/pCubeShape1 (or the sphere or plane)
    const char* type;
    const char* settings;
    Counts expected;
};

const char* inputOf(const std::string& type) {
    if (type == "polySeparate") return "inputPoly";
    return type == "deleteComponent" || type == "transformGeometry" ? "inputGeometry"
                                                                     : "inputPolymesh";
}
const char* outputOf(const std::string& type) {
    if (type == "polySeparate") return "output[0]";
    return type == "deleteComponent" || type == "transformGeometry" ? "outputGeometry" : "output";
}

void PrintTo(const HistoryCase& c, std::ostream* out) { *out << c.name; }

class HistoryNodeTest : public CommandTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(HistoryNodeTest, BuildsTheCountsAndHardEdgesTheHostBuilds) {
    const HistoryCase& c = GetParam();
    const auto made = melStrings(c.primitive);  // the transform and the creator
    ASSERT_EQ(made.size(), 2u);
    const size_t digits = made[0].find_last_not_of("0123456789") + 1;
    const std::string shape = made[0].substr(0, digits) + "Shape" + made[0].substr(digits);
    insertNode(made[1], shape, c.type, inputOf(c.type), outputOf(c.type), c.settings);
    const Counts got = countsOf(shape);
    EXPECT_EQ(got.vertices, c.expected.vertices);
    EXPECT_EQ(got.edges, c.expected.edges);
    EXPECT_EQ(got.faces, c.expected.faces);
    EXPECT_EQ(got.hardEdges, c.expected.hardEdges);
    EXPECT_EQ(errorLines(), std::vector<std::string>());
}

// A cube has 8 vertices, 12 edges and 6 faces, all edges hard; the default sphere 382, 780,
// 400, all smooth; a 2 x 2 plane 9, 12, 4.
const HistoryCase historyCases[] = {
    {"tweakKeepsCounts", "polyCube", "polyTweak", "setAttr $n.tk[0] 0 1 0;", {8, 12, 6, 12}},
    {"softEdgeAllSmooth", "polyCube", "polySoftEdge", "setAttr $n.a 180;", {8, 12, 6, 0}},
    {"softEdgeKeepsFoldsHard", "polyCube", "polySoftEdge", "setAttr $n.a 30;",
     {8, 12, 6, 12}},
    {"softEdgeListedOnly", "polyCube", "polySoftEdge",
     "setAttr $n.a 180; setAttr $n.ics -type componentList 1 \"e[0:3]\";",
     {8, 12, 6, 8}},
    {"hardenSphere", "polySphere", "polySoftEdge", "setAttr $n.a 0;",
     {382, 780, 400, 780}},
    {"normalReversesFaces", "polyCube", "polyNormal", "setAttr $n.nm 0;", {8, 12, 6, 12}},
    {"deleteFace", "polyCube", "deleteComponent",
     "setAttr $n.dc -type componentList 1 \"f[0]\";", {8, 12, 5, 12}},
    {"deleteFacesDropsLooseVertices", "polyCube", "deleteComponent",
     "setAttr $n.dc -type componentList 1 \"f[0:4]\";", {4, 4, 1, 4}},
    {"deleteEdgeJoinsFaces", "polyCube", "deleteComponent",
     "setAttr $n.dc -type componentList 1 \"e[0]\";", {8, 11, 5, 11}},
    {"deleteVertex", "polyCube", "deleteComponent",
     "setAttr $n.dc -type componentList 1 \"vtx[0]\";", {7, 12, 6, 9}},
    {"closeBorder", "polyPlane -sx 2 -sy 2", "polyCloseBorder", "", {9, 12, 5, 0}},
    {"triangulate", "polyCube", "polyTriangulate", "", {8, 18, 12, 12}},
    {"triangulateListed", "polyCube", "polyTriangulate",
     "setAttr $n.ics -type componentList 1 \"f[2]\";", {8, 13, 7, 12}},
    {"extrudeFace", "polyCube", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[1]\"; setAttr $n.ltz 1;",
     {12, 20, 10, 20}},
    {"extrudeFacesTogether", "polyCube", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[0:1]\"; setAttr $n.ltz 1;",
     {14, 24, 12, 22}},
    {"extrudeFacesApart", "polyCube", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[0:1]\"; setAttr $n.ltz 1;"
     "setAttr $n.kft 0;",
     {16, 28, 14, 28}},
    {"extrudeDivisions", "polyCube", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[1]\"; setAttr $n.ltz 1;"
     "setAttr $n.d 2;",
     {16, 28, 14, 24}},
    {"extrudePlaneInterior", "polyPlane -sx 2 -sy 2", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[0:3]\"; setAttr $n.ltz 1;",
     {17, 28, 12, 12}},
    {"mergeTwoVertices", "polyCube", "polyMergeVert",
     "setAttr $n.ics -type componentList 1 \"vtx[0:1]\"; setAttr $n.am 1;",
     {7, 11, 6, 11}},
    {"mergeNothingFar", "polyCube", "polyMergeVert",
     "setAttr $n.ics -type componentList 1 \"vtx[*]\"; setAttr $n.d 0.01;",
     {8, 12, 6, 12}},
    // A cube a thousandth wide: its ends merge, leaving the two end squares on one another.
    {"mergeByDistance", "polyCube -w 0.001", "polyMergeVert",
     "setAttr $n.ics -type componentList 1 \"vtx[*]\"; setAttr $n.d 0.01;", {4, 4, 2, 4}},
    {"extrudeTooManyDivisionsKeepsTheMesh", "polyCube", "polyExtrudeFace",
     "setAttr $n.ics -type componentList 1 \"f[1]\"; setAttr $n.d 100000;", {8, 12, 6, 12}},
    {"smoothCube", "polyCube", "polySmoothFace", "setAttr $n.dv 1;", {26, 48, 24, 0}},
    {"smoothTwice", "polyCube", "polySmoothFace", "setAttr $n.dv 2;", {98, 192, 96, 0}},
    {"transformKeepsCounts", "polyCube", "transformGeometry",
     "setAttr $n.txf -type matrix 2 0 0 0 0 2 0 0 0 0 2 0 1 0 0 1;", {8, 12, 6, 12}},
    {"mirrorClosedMeshKeepsItsSide", "polyCube", "polyMirror",
     "setAttr $n.ax 0; setAttr $n.sp 0.5 0 0;", {16, 24, 12, 24}},
    {"mirrorJoinsTheBorderOnThePlane", "polyPlane -sx 1 -sy 1", "polyMirror",
     "setAttr $n.ax 0; setAttr $n.sp 0.5 0 0;", {6, 7, 2, 0}},
    {"mirrorCutsTheFarSide", "polyPlane -sx 2 -sy 2", "polyMirror",
     "setAttr $n.ax 0; setAttr $n.cm 1;", {9, 12, 4, 0}},
    // Edges 4, 5, 9 and 8 are the cube's upright edges, front left round to back left: a path
    // through them and back to the first cuts the four sides round the middle; one that stops
    // at the third cuts two.
    {"splitRingRoundTheSides", "polyCube", "polySplit",
     "setAttr -s 5 $n.d[0:4] -2147483644 -2147483643 -2147483639 -2147483640 -2147483644;"
     "setAttr -s 5 $n.e[0:4] 0.5 0.5 0.5 0.5 0.5; setAttr $n.sma 180;",
     {12, 20, 10, 16}},
    {"splitOpenPath", "polyCube", "polySplit",
     "setAttr -s 3 $n.d[0:2] -2147483644 -2147483643 -2147483639;"
     "setAttr -s 3 $n.e[0:2] 0.5 0.5 0.5;",
     {11, 17, 8, 15}},
    // Reductions: a flat plane's border stays (kept by default), so half its 32 triangles go
    // as 8 of its 9 inner vertices; a closed sphere loses two triangles per vertex; nothing
    // reduced still comes out in triangles.
    {"reducePlaneKeepsItsBorder", "polyPlane -sx 4 -sy 4", "polyReduce", "setAttr $n.p 50;",
     {17, 32, 16, 0}},
    {"reduceSphereByHalf", "polySphere", "polyReduce", "setAttr $n.p 50;", {192, 570, 380, 0}},
    {"reduceNothingTriangulates", "polyCube", "polyReduce", "", {8, 18, 12, 12}},
    // The four corners left are joined across the cube's faces, along none of its hard edges.
    {"reduceCubeToFourVertices", "polyCube", "polyReduce", "setAttr $n.trm 1; setAttr $n.vct 4;",
     {4, 6, 4, 0}},
    {"reduceUnknownTerminationHandsTheCubeOn", "polyCube", "polyReduce", "setAttr $n.trm 5;",
     {8, 12, 6, 12}},
    // The plane z = 0 cuts the four faces round the cube's middle.
    {"cutThroughTheMiddle", "polyCube", "polyCut", "setAttr $n.pc 0 0 0;", {12, 20, 10, 16}},
    {"cutAndDeleteTheBack", "polyCube", "polyCut", "setAttr $n.pc 0 0 0; setAttr $n.df 1;",
     {8, 12, 5, 8}},
    {"extrudeBorderEdgesUp", "polyPlane -sx 1 -sy 1", "polyExtrudeEdge",
     "setAttr $n.ics -type componentList 1 \"e[0:3]\"; setAttr $n.ltz 1;", {8, 12, 5, 4}},
    // The cube's four edges along z make a ring round it, through the top, sides and bottom.
    {"splitRingRoundTheCube", "polyCube", "polySplitRing",
     "setAttr $n.ics -type componentList 2 \"e[6:7]\" \"e[10:11]\"; setAttr $n.wt 0.25;"
     "setAttr $n.re 11;",
     {12, 20, 10, 16}},
    // One edge bevelled: a new face along it, and the end faces gain a corner each; all
    // twelve: a face per edge and a triangle per corner.
    {"bevelOneEdge", "polyCube", "polyBevel",
     "setAttr $n.ics -type componentList 1 \"e[0]\"; setAttr $n.o 0.1;", {10, 15, 7, 15}},
    {"bevelEveryEdge", "polyCube", "polyBevel3", "setAttr $n.f 0.2;", {24, 48, 26, 48}},
    {"separateOnePiece", "polyCube", "polySeparate", "", {8, 12, 6, 12}},
    {"uvCutKeepsGeometry", "polyCube", "polyMapCut",
     "setAttr $n.ics -type componentList 1 \"e[0]\";", {8, 12, 6, 12}},
};

INSTANTIATE_TEST_SUITE_P(Nodes, HistoryNodeTest, ::testing::ValuesIn(historyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct PrimitiveCase {
    const char* command;
    Counts expected;
};

void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << c.command; }

class CreatorTest : public CommandTest, public ::testing::WithParamInterface<PrimitiveCase> {};

// Made with construction history, so the shape's mesh comes from the creation node.
TEST_P(CreatorTest, MakesTheCountsAndHardEdgesOfTheHostsPrimitive) {
    const auto made = melStrings(GetParam().command);
    ASSERT_EQ(made.size(), 2u);
    const size_t digits = made[0].find_last_not_of("0123456789") + 1;
    const Counts got = countsOf(made[0].substr(0, digits) + "Shape" + made[0].substr(digits));
    const Counts& expected = GetParam().expected;
    EXPECT_EQ(got.vertices, expected.vertices);
    EXPECT_EQ(got.edges, expected.edges);
    EXPECT_EQ(got.faces, expected.faces);
    EXPECT_EQ(got.hardEdges, expected.hardEdges);
}

// Sides meeting at less than 30 degrees are smooth, so the rims are the hard edges, and all of
// a prism's of three or eight sides.
const PrimitiveCase primitiveCases[] = {
    {"polyCone", {21, 40, 21, 20}},
    {"polyCone -sy 2 -sz 2", {62, 140, 80, 20}},
    {"polyPipe", {80, 160, 80, 80}},
    {"polyPipe -sh 2 -sc 2", {160, 320, 160, 80}},
    // Saved by the host: the ends are one band, as with one subdivision.
    {"polyPipe -sc 0", {80, 160, 80, 80}},
    {"polyPrism", {6, 9, 5, 9}},
    {"polyPrism -ns 8 -sh 2", {24, 40, 18, 32}},
};

INSTANTIATE_TEST_SUITE_P(Primitives, CreatorTest, ::testing::ValuesIn(primitiveCases));

TEST_F(CommandTest, BadCreatorSettingsFailTheCommandWithTheReason) {
    EXPECT_FALSE(melSucceeds("polyPipe -t 2"));
    ASSERT_FALSE(errorLines().empty());
    EXPECT_NE(errorLines().front().find("thickness"), std::string::npos) << errorLines().front();
}

}  // namespace

namespace {

// Two nodes that cannot be evaluated, one after the other: the shape keeps the mesh from before
// them, and the warning says so once for their type.
TEST_F(CommandTest, NodesThatCannotBeEvaluatedHandTheirInputOnWithOneWarning) {
    ASSERT_TRUE(melSucceeds("polyCube; createNode polySmoothFace -n s1; setAttr s1.mth 1;"
                            "createNode polySmoothFace -n s2; setAttr s2.mth 1;"
                            "connectAttr polyCube1.out s1.ip; connectAttr s1.out s2.ip;"
                            "connectAttr -f s2.out pCubeShape1.i;"));
    const Counts got = countsOf("pCubeShape1");
    EXPECT_EQ(got.faces, 6);
    EXPECT_EQ(got.vertices, 8);
    int mentions = 0;
    for (const std::string& line : warningLines())
        mentions += line.find("polySmoothFace") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1);
}

// Two cubes joined and parted again: the pieces come out in order, each whole, in world space.
TEST_F(CommandTest, UniteJoinsMeshesInWorldSpaceAndSeparatePartsThem) {
    ASSERT_TRUE(melSucceeds("polyCube; polyCube -w 2; setAttr pCube2.tx 5;"
                            "createNode polyUnite -n u; connectAttr pCubeShape1.o u.ip[0];"
                            "connectAttr pCubeShape1.wm u.im[0]; connectAttr pCubeShape2.o u.ip[1];"
                            "connectAttr pCubeShape2.wm u.im[1];"
                            "createNode transform -n joined; createNode mesh -n joinedShape -p joined;"
                            "connectAttr u.out joinedShape.i;"
                            "createNode polySeparate -n parts; connectAttr u.out parts.ip;"
                            "createNode transform -n second; createNode mesh -n secondShape -p second;"
                            "connectAttr parts.out[1] secondShape.i;"));
    const Counts joined = countsOf("joinedShape");
    EXPECT_EQ(joined.vertices, 16);
    EXPECT_EQ(joined.edges, 24);
    EXPECT_EQ(joined.faces, 12);
    EXPECT_EQ(joined.hardEdges, 24);
    MObject shape = nodeNamed("secondShape");
    MFnMesh second(shape);
    ASSERT_EQ(second.numPolygons(), 6);
    MPoint first;
    second.getPoint(0, first);
    // The second cube's first corner: half its width left of x = 5.
    EXPECT_DOUBLE_EQ(first.x, 4.0);
}

}  // namespace

namespace {

// Two squares side by side, joined into one mesh, sewn along the border they share: within the
// tolerance their touching edges become one; beyond it, or for edges not listed, nothing
// changes; in world space the tolerance scales with the input matrix.
TEST_F(CommandTest, SewEdgeJoinsTouchingBorders) {
    struct Case {
        const char* name;
        const char* settings;
        int vertices, edges;
    };
    const Case cases[] = {
        {"every edge", "setAttr s.ics -type componentList 1 \"e[*]\"; setAttr s.t 0.01;", 6, 7},
        {"a gap beyond the tolerance", "setAttr s.ics -type componentList 1 \"e[*]\";"
                                       "setAttr s.t 0.01; setAttr b.tx 0.6;", 8, 8},
        {"only far edges listed", "setAttr s.ics -type componentList 1 \"e[0]\"; setAttr s.t 0.01;",
         8, 8},
        {"world space, scaled", "setAttr s.ics -type componentList 1 \"e[*]\"; setAttr b.tx 0.6;"
                                "setAttr s.t 0.5; setAttr s.ws 1;"
                                "setAttr s.ix -type matrix 4 0 0 0 0 4 0 0 0 0 4 0 0 0 0 1;",
         6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        ASSERT_TRUE(melSucceeds(
            "polyPlane -w 1 -h 1 -sx 1 -sy 1 -n a; setAttr a.tx -0.5;"
            "polyPlane -w 1 -h 1 -sx 1 -sy 1 -n b; setAttr b.tx 0.5;"
            "createNode polyUnite -n u; connectAttr aShape.o u.ip[0]; connectAttr aShape.wm u.im[0];"
            "connectAttr bShape.o u.ip[1]; connectAttr bShape.wm u.im[1];"
            "createNode polySewEdge -n s; connectAttr u.out s.ip;"
            "createNode transform -n joined; createNode mesh -n joinedShape -p joined;"
            "connectAttr s.out joinedShape.i;"));
        ASSERT_TRUE(melSucceeds(c.settings));
        const Counts got = countsOf("joinedShape");
        EXPECT_EQ(got.vertices, c.vertices);
        EXPECT_EQ(got.edges, c.edges);
        EXPECT_EQ(got.faces, 2);
    }
}

// The border of a plane facing up, extruded one unit along its normal, stands up round it.
TEST_F(CommandTest, ExtrudedEdgesMoveAlongTheirFacesNormal) {
    ASSERT_TRUE(melSucceeds("polyPlane -sx 1 -sy 1; createNode polyExtrudeEdge -n x;"
                            "setAttr x.ics -type componentList 1 \"e[0:3]\"; setAttr x.ltz 1;"
                            "connectAttr polyPlane1.out x.ip; connectAttr -f x.out pPlaneShape1.i;"));
    MObject shape = nodeNamed("pPlaneShape1");
    MFnMesh mesh(shape);
    ASSERT_EQ(mesh.numVertices(), 8);
    for (int v = 4; v < 8; ++v) {
        MPoint p;
        mesh.getPoint(v, p);
        EXPECT_DOUBLE_EQ(p.y, 1.0) << v;
        EXPECT_DOUBLE_EQ(std::fabs(p.x), 0.5) << v;
    }
}

}  // namespace

namespace {

// The weight is carried round the ring from the root edge, so the cut is one flat loop a
// quarter of the way along z from the root's end, whichever way each edge runs.
TEST_F(CommandTest, SplitRingCutsOneFlatLoop) {
    ASSERT_TRUE(melSucceeds("polyCube; createNode polySplitRing -n r;"
                            "setAttr r.ics -type componentList 2 \"e[6:7]\" \"e[10:11]\";"
                            "setAttr r.wt 0.25; setAttr r.re 11;"
                            "connectAttr polyCube1.out r.ip; connectAttr -f r.out pCubeShape1.i;"));
    MObject shape = nodeNamed("pCubeShape1");
    MFnMesh mesh(shape);
    ASSERT_EQ(mesh.numVertices(), 12);
    for (int v = 8; v < 12; ++v) {
        MPoint p;
        mesh.getPoint(v, p);
        EXPECT_DOUBLE_EQ(std::fabs(p.z), 0.25) << v;
        MPoint first;
        mesh.getPoint(8, first);
        EXPECT_DOUBLE_EQ(p.z, first.z) << v;
    }
}

}  // namespace
