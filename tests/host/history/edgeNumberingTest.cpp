// Scene files name components by number in every edit down a mesh's history, so each edit must
// leave the edges numbered as the host leaves them: the round primitives' rings first, a split
// edge keeping its number for its first half, a deletion keeping the order of the edges left.
#include "tests/host/commands/commandFixture.h"

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Ends = std::pair<int, int>;

Ends endsOf(const std::string& shape, int edge) {
    MObject node = nodeNamed(shape);
    MFnMesh mesh(node);
    int2 ends = {-1, -1};
    EXPECT_EQ(mesh.getEdgeVertices(edge, ends), MS::kSuccess) << shape << " e" << edge;
    return {ends[0], ends[1]};
}

int edgeCount(const std::string& shape) {
    MObject node = nodeNamed(shape);
    return MFnMesh(node).numEdges();
}

// How many faces walk the edge between its two ends.
int facesAlong(const std::string& shape, int edge) {
    const Ends ends = endsOf(shape, edge);
    MObject node = nodeNamed(shape);
    MFnMesh mesh(node);
    int count = 0;
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray loop;
        mesh.getPolygonVertices(f, loop);
        for (unsigned i = 0; i < loop.length(); ++i) {
            const int a = loop[i], b = loop[(i + 1) % loop.length()];
            count += (a == ends.first && b == ends.second) || (a == ends.second && b == ends.first);
        }
    }
    return count;
}

// The MEL of a split along edges, each at its middle.
std::string splitAlong(const std::string& node, const std::vector<int>& edges) {
    std::string descriptions, factors;
    for (int e : edges) {
        descriptions += " " + std::to_string(static_cast<long long>(e) - 2147483648LL);
        factors += " 0.5";
    }
    const std::string range = "[0:" + std::to_string(edges.size() - 1) + "]";
    const std::string count = std::to_string(edges.size());
    return "createNode polySplit -n " + node + "; setAttr -s " + count + " " + node + ".d" +
           range + descriptions + "; setAttr -s " + count + " " + node + ".e" + range +
           factors + ";";
}

TEST_F(CommandTest, RoundPrimitivesNumberTheirRingEdgesFirst) {
    ASSERT_TRUE(melSucceeds("polySphere -sx 10 -sy 10; polyCylinder -sx 12 -sy 1 -sz 1;"));
    struct Case {
        const char* shape;
        int edge;
        Ends ends;
    };
    // Sphere: 9 rings of 10 vertices, then the poles 90 and 91. Cylinder: 2 rings of 12, then
    // the cap centres 24 and 25.
    for (const Case& c : std::vector<Case>{
             {"pSphereShape1", 0, {0, 1}},
             {"pSphereShape1", 89, {89, 80}},     // the last ring closes on its first column
             {"pSphereShape1", 90, {0, 10}},      // then across the rings, band by band
             {"pSphereShape1", 130, {40, 50}},
             {"pSphereShape1", 170, {0, 90}},     // then to the bottom pole ...
             {"pSphereShape1", 189, {89, 91}},    // ... and the top one
             {"pCylinderShape1", 11, {11, 0}},
             {"pCylinderShape1", 12, {12, 13}},
             {"pCylinderShape1", 24, {0, 12}},
             {"pCylinderShape1", 35, {11, 23}},
             {"pCylinderShape1", 36, {0, 24}},
             {"pCylinderShape1", 59, {23, 25}},
         }) {
        SCOPED_TRACE(std::string(c.shape) + " e" + std::to_string(c.edge));
        EXPECT_EQ(endsOf(c.shape, c.edge), c.ends);
    }
    EXPECT_EQ(edgeCount("pSphereShape1"), 190);
    EXPECT_EQ(edgeCount("pCylinderShape1"), 60);
}

TEST_F(CommandTest, ASplitEdgeKeepsItsNumberSoALaterSplitFindsIt) {
    // Round the sphere's middle band (edges 130 to 139), then through the lower halves of two
    // of those edges again: the second split only holds together if 130 and 139 still name
    // the halves from the band's lower ring.
    std::vector<int> band = {130};
    for (int e = 139; e >= 130; --e) band.push_back(e);
    ASSERT_TRUE(melSucceeds("polySphere -sx 10 -sy 10;" + splitAlong("ring", band) +
                            splitAlong("again", {130, 139}) +
                            "connectAttr polySphere1.out ring.ip;"
                            "connectAttr ring.out again.ip;"
                            "connectAttr -f ring.out pSphereShape1.inMesh;"));
    EXPECT_EQ(edgeCount("pSphereShape1"), 210);
    EXPECT_EQ(endsOf("pSphereShape1", 130), Ends(40, 92));  // up to the first new point
    EXPECT_EQ(endsOf("pSphereShape1", 190), Ends(92, 50));  // its other half comes next
    EXPECT_EQ(endsOf("pSphereShape1", 129), Ends(39, 49));  // the band below is untouched

    ASSERT_TRUE(melSucceeds("connectAttr -f again.out pSphereShape1.inMesh;"));
    MObject sphere = nodeNamed("pSphereShape1");
    MFnMesh mesh(sphere);
    EXPECT_EQ(mesh.numVertices(), 104);
    EXPECT_EQ(mesh.numPolygons(), 111);
    EXPECT_EQ(warningLines(), std::vector<std::string>());
}

TEST_F(CommandTest, DeletingFacesKeepsTheOrderOfTheEdgesLeft) {
    // The cylinder's top cap (faces 24 to 35) goes, and with it the spokes to its centre,
    // the last 12 edges; every other edge keeps its number and its ends.
    ASSERT_TRUE(melSucceeds("polyCylinder -sx 12 -sy 1 -sz 1;"));
    std::vector<Ends> before;
    for (int e = 0; e < 48; ++e) before.push_back(endsOf("pCylinderShape1", e));
    ASSERT_TRUE(melSucceeds(
        "createNode deleteComponent -n cut;"
        "setAttr cut.dc -type componentList 1 \"f[24:35]\";"
        "connectAttr polyCylinder1.out cut.ig;"
        "connectAttr -f cut.og pCylinderShape1.inMesh;"));
    ASSERT_EQ(edgeCount("pCylinderShape1"), 48);
    for (int e = 0; e < 48; ++e)
        EXPECT_EQ(endsOf("pCylinderShape1", e), before[static_cast<size_t>(e)]) << e;
}

// The cylinder's side without its caps: 24 vertices, 36 edges (the rings, then the uprights
// 24 to 35), 12 faces.
const char* const openTube =
    "polyCylinder -sx 12 -sy 1 -sz 1;"
    "createNode deleteComponent -n caps;"
    "setAttr caps.dc -type componentList 1 \"f[12:35]\";"
    "connectAttr polyCylinder1.out caps.ig;";

TEST_F(CommandTest, ACutFaceKeepsItsPlaceForThePieceTheHostKeeps) {
    // Round the middle, as a scene file cuts it: the upper pieces go at the end, so deleting
    // faces 12 to 23 takes the upper half off and leaves the lower band whole.
    std::vector<int> uprights = {24};
    for (int e = 35; e >= 24; --e) uprights.push_back(e);
    ASSERT_TRUE(melSucceeds(std::string(openTube) + splitAlong("ring", uprights) +
                            "createNode deleteComponent -n upper;"
                            "setAttr upper.dc -type componentList 1 \"f[12:23]\";"
                            "connectAttr caps.og ring.ip; connectAttr ring.out upper.ig;"
                            "connectAttr -f upper.og pCylinderShape1.inMesh;"));
    MObject tube = nodeNamed("pCylinderShape1");
    MFnMesh mesh(tube);
    EXPECT_EQ(mesh.numVertices(), 24);
    EXPECT_EQ(mesh.numEdges(), 36);
    EXPECT_EQ(mesh.numPolygons(), 12);
    MPoint lowest, highest;
    for (int v = 0; v < mesh.numVertices(); ++v) {
        MPoint p;
        mesh.getPoint(v, p);
        if (v == 0 || p.y < lowest.y) lowest = p;
        if (v == 0 || p.y > highest.y) highest = p;
    }
    EXPECT_NEAR(lowest.y, -1.0, 1e-6);
    EXPECT_NEAR(highest.y, 0.0, 1e-6);
}

TEST_F(CommandTest, ExtrudedEdgesNumberTheirNewEdgesUpTheEndsFirst) {
    // The bottom rim extruded: per rim edge the new uprights come before the edge across, so
    // the new rim is edges 38, 40, ... 58 and 59, the edges a scene extrudes next.
    ASSERT_TRUE(melSucceeds(std::string(openTube) +
                            "createNode polyExtrudeEdge -n down;"
                            "setAttr down.ics -type componentList 1 \"e[0:11]\";"
                            "setAttr down.lt 0 0 0.5;"
                            "connectAttr caps.og down.ip;"
                            "connectAttr -f down.out pCylinderShape1.inMesh;"));
    ASSERT_EQ(edgeCount("pCylinderShape1"), 60);
    for (int e = 36; e < 60; ++e) {
        const bool newRim = e == 59 || (e >= 38 && e % 2 == 0);
        EXPECT_EQ(facesAlong("pCylinderShape1", e), newRim ? 1 : 2) << "e" << e;
    }
}

}  // namespace
