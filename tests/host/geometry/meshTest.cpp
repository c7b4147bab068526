/*
 * Checks the mesh structure itself: how edges are derived from vertex loops, which faces and
 * vertices each edge connects, and how normals, centres and bounds are computed. Meshes come from
 * the shared fixtures, which report a failed build as a test failure, while the error test calls
 * Mesh::fromPolygons directly to read its message. The shapes range from regular ones with known
 * answers to open, non-manifold and degenerate ones. Some tests then move a point or change a flag
 * and confirm that geometry follows while connectivity and earlier copies stay as they were.
 */
#include "geometry/mesh.h"

#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

using ::testing::Test;

TEST(MeshBuild, EdgesAreNumberedInFirstSeenOrder) {
    // Two triangles sharing the edge 1-2, which the second face walks backwards.
    const Mesh mesh =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}});
    // Each pair keeps the direction in which a face first walked the edge, so the closing edge of
    // the first triangle is 2 to 0 and is not sorted.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 2}};
    ASSERT_EQ(mesh.edgeCount(), 5);
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        EXPECT_EQ(mesh.edge(e).v0, expected[e].first) << "edge " << e;
        EXPECT_EQ(mesh.edge(e).v1, expected[e].second) << "edge " << e;
        EXPECT_TRUE(mesh.edge(e).smooth) << "edge " << e;
    }
    EXPECT_EQ(ids(mesh.faceEdgeRefs(0)), (std::vector<int>{0, 1, 2}));
    // This face starts from 2 to 1, which is edge 1 backwards and so is written -1 - 1 = -2. The
    // other two edges are new and point forwards. faceEdges gives the same edges without the
    // direction.
    EXPECT_EQ(ids(mesh.faceEdgeRefs(1)), (std::vector<int>{-2, 3, 4}));
    EXPECT_EQ(ids(mesh.faceEdges(1)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ids(mesh.faceVertices(1)), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ids(mesh.edgeFaces(1)), (std::vector<int>{0, 1}));
    EXPECT_FALSE(mesh.onBoundary(1));
    EXPECT_TRUE(mesh.onBoundary(0));
}

TEST(MeshBuild, ClosedCube) {
    Mesh mesh = unitCube();
    EXPECT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(mesh.edgeCount(), 12);
    EXPECT_EQ(mesh.faceCount(), 6);
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        EXPECT_EQ(mesh.edgeFaces(e).size(), 2u) << "edge " << e;
        EXPECT_FALSE(mesh.onBoundary(e)) << "edge " << e;
    }
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        EXPECT_EQ(mesh.vertexEdges(v).size(), 3u) << "vertex " << v;
        EXPECT_EQ(mesh.vertexFaces(v).size(), 3u) << "vertex " << v;
        const Vec3 p = mesh.point(v);
        const Vec3 diagonal = normalized(p);
        // The three faces at a corner have equal areas and equal right angles, so both weightings
        // must give the diagonal from the origin through that corner.
        expectNear(mesh.vertexNormal(v), diagonal, 1e-12, "area normal of " + std::to_string(v));
        expectNear(mesh.vertexNormal(v, NormalWeighting::Angle), diagonal, 1e-12,
                   "angle normal of " + std::to_string(v));
        for (const int n : mesh.vertexNeighbours(v)) {
            // Cube neighbours differ in exactly one coordinate.
            const Vec3 d = mesh.point(n) - p;
            const int changed = (d.x != 0) + (d.y != 0) + (d.z != 0);
            EXPECT_EQ(changed, 1) << "vertex " << v << " neighbour " << n;
        }
    }
    // Listed in the order of the fixture's faces. Each face lies half a unit from the origin, so
    // its centre is its normal times 0.5.
    const std::vector<Vec3> faceNormals = {{0, 0, 1},  {0, 1, 0}, {0, 0, -1},
                                           {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < mesh.faceCount(); ++f) {
        expectNear(mesh.polygonNormal(f), faceNormals[f], 1e-12, "face " + std::to_string(f));
        expectNear(mesh.polygonCentre(f), faceNormals[f] * 0.5, 1e-12,
                   "centre of face " + std::to_string(f));
    }
    const BoundingBox box = mesh.boundingBox();
    // Zero tolerance is fair here, since the bounds are coordinates picked from the points and not
    // computed values.
    expectNear(box.min, {-0.5, -0.5, -0.5}, 0, "box min");
    expectNear(box.max, {0.5, 0.5, 0.5}, 0, "box max");

    EXPECT_EQ(mesh.findEdge(0, 1), mesh.findEdge(1, 0));
    EXPECT_GE(mesh.findEdge(0, 1), 0);
    // Vertices 0 and 7 are opposite corners of the bottom face; sharing a face is not enough, and
    // -1 means there is no edge.
    EXPECT_EQ(mesh.findEdge(0, 7), -1);
    mesh.setEdgeSmooth(3, false);
    EXPECT_FALSE(mesh.edge(3).smooth);
    mesh.setPoint(0, {-1, -1, 1});
    // The moved corner lowers the minimum in x and y only: its z is now 1, so the far side still
    // sets the z minimum at -0.5.
    expectNear(mesh.boundingBox().min, {-1, -1, -0.5}, 0, "box after moving a point");
    EXPECT_EQ(mesh.edgeFaces(0).size(), 2u);
}

TEST(MeshBuild, OpenGridHasOneBoundaryLoop) {
    // 3 x 3 vertices, 2 x 2 quads.
    std::vector<Vec3> points;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) points.push_back({double(i), double(j), 0});
    const Mesh mesh =
        meshFromPolygons(points, {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}});
    ASSERT_EQ(mesh.edgeCount(), 12);
    int boundaryEdges = 0;
    // Counts the boundary edges that end at each vertex. Two at every rim vertex and none at the
    // centre, vertex 4, mean that the rim closes without gaps or branches.
    std::vector<int> boundaryValence(9, 0);
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        if (!mesh.onBoundary(e)) continue;
        ++boundaryEdges;
        ++boundaryValence[mesh.edge(e).v0];
        ++boundaryValence[mesh.edge(e).v1];
    }
    // Of the 12 edges, the 4 that meet at the centre have a face on both sides, which leaves 8.
    EXPECT_EQ(boundaryEdges, 8);
    for (int v = 0; v < 9; ++v) EXPECT_EQ(boundaryValence[v], v == 4 ? 0 : 2) << "vertex " << v;
    EXPECT_EQ(mesh.vertexNeighbours(4).size(), 4u);
    EXPECT_EQ(ids(mesh.vertexFaces(4)), (std::vector<int>{0, 1, 2, 3}));
    expectNear(mesh.vertexNormal(4), {0, 0, 1}, 1e-12, "centre vertex normal");
}

TEST(MeshBuild, NonManifoldFanKeepsAllFacesOnTheSharedEdge) {
    // Three triangles share the edge 0-1, as pages share a spine. They have nine sides in all, and
    // the shared edge accounts for three of them, so 9 - 2 = 7 edges remain.
    const Mesh mesh =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -1, 0}, {0.5, 0, 1}},
                         {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
    const int shared = mesh.findEdge(0, 1);
    ASSERT_EQ(shared, 0);
    EXPECT_EQ(ids(mesh.edgeFaces(shared)), (std::vector<int>{0, 1, 2}));
    // More than two faces do not make an edge a boundary; here only edges with a single face are
    // one.
    EXPECT_FALSE(mesh.onBoundary(shared));
    for (int e = 1; e < mesh.edgeCount(); ++e) EXPECT_TRUE(mesh.onBoundary(e)) << "edge " << e;
    EXPECT_EQ(mesh.edgeCount(), 7);
    EXPECT_EQ(mesh.vertexFaces(0).size(), 3u);
}

TEST(MeshBuild, DegenerateInputIsAnsweredConsistently) {
    // Vertex 5 is used by no face; face 1 has no area (its points lie on one tilted line, so
    // its area vector is only rounding noise); face 2 uses vertex 0 twice; face 3
    // repeats vertex 1 back to back, which makes an edge from vertex 1 to itself.
    const Mesh mesh = meshFromPolygons(
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.1, 0.2, 0.3}, {1.3, 0.6, 0.9}, {9, 9, 9}},
        {{0, 1, 2}, {1, 3, 4}, {0, 2, 0, 1}, {1, 1, 3}});

    const Vec3 zero{};
    // The tolerance is zero on purpose: rounding noise must be recognised as no area and give an
    // exact zero vector. Normalizing the noise would turn it into a unit normal with an arbitrary
    // direction.
    expectNear(mesh.polygonNormal(1), zero, 0, "zero-area face normal");
    expectNear(mesh.polygonAreaVector(1), zero, 0, "zero-area face area");
    EXPECT_TRUE(mesh.vertexEdges(5).empty());
    EXPECT_TRUE(mesh.vertexFaces(5).empty());
    expectNear(mesh.vertexNormal(5), zero, 0, "isolated vertex normal");
    expectNear(mesh.boundingBox().max, {9, 9, 9}, 0, "box includes the isolated vertex");
    // Vertex 4 touches only the flat face.
    expectNear(mesh.vertexNormal(4), zero, 0, "normal at a vertex of only a flat face");
    expectNear(mesh.vertexNormal(4, NormalWeighting::Angle), zero, 0, "angle-weighted");

    // Face 2 walks 0-2 and 2-0: one edge, listed with the face once.
    const int repeated = mesh.findEdge(0, 2);
    ASSERT_GE(repeated, 0);
    EXPECT_EQ(ids(mesh.edgeFaces(repeated)), (std::vector<int>{0, 2}));
    EXPECT_EQ(ids(mesh.vertexFaces(0)), (std::vector<int>{0, 2}));
    // The loop 0, 2, 0, 1 sums to (1, 1, 0), and dividing by its four entries gives 0.25. Counting
    // vertex 0 once would give a third instead.
    expectNear(mesh.polygonCentre(2), {0.25, 0.25, 0}, 1e-12, "centre counts repeats");

    const int loop = mesh.findEdge(1, 1);
    ASSERT_GE(loop, 0);
    EXPECT_EQ(mesh.edge(loop).v0, 1);
    EXPECT_EQ(mesh.edge(loop).v1, 1);
    EXPECT_EQ(ids(mesh.edgeFaces(loop)), (std::vector<int>{3}));
    // Both ends of the looped edge are vertex 1, yet it must be listed as its own neighbour once,
    // not twice.
    int selfNeighbours = 0;
    for (const int n : mesh.vertexNeighbours(1)) selfNeighbours += n == 1;
    EXPECT_EQ(selfNeighbours, 1);
}

TEST(MeshNormals, NewellHandlesNonPlanarAndDistantFaces) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        Vec3 expected;
    };
    // The corners alternate between h above and h below the plane, so the tilts cancel and the
    // normal is exactly the z axis although no plane holds all four points.
    const double h = 0.3;
    // Products of coordinates this large are near 1e16, where neighbouring doubles are 2 apart.
    // The area of a unit square would be lost in them unless the sums are taken over differences
    // between the points.
    const double far = 1e8;
    // The L has one corner that turns inwards, at (0, 1, -1), where the cross product of the two
    // sides points the opposite way; the normal therefore has to come from the whole loop. The
    // last two rows enclose no area and must give zero, not a random direction.
    const std::vector<Case> cases = {
        {"skew quad", {{0, 0, h}, {1, 0, -h}, {1, 1, h}, {0, 1, -h}}, {0, 0, 1}},
        {"far from origin",
         {{far, far, far}, {far + 1, far, far}, {far + 1, far + 1, far}, {far, far + 1, far}},
         {0, 0, 1}},
        {"concave L",
         {{0, 0, 0}, {0, 0, -2}, {0, 1, -2}, {0, 1, -1}, {0, 2, -1}, {0, 2, 0}},
         {1, 0, 0}},
        {"collinear, tilted", {{0, 0, 0}, {0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}}, {0, 0, 0}},
        {"all one point", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The face uses every point once, in the order given, so the row's point list is also the
        // loop.
        std::vector<int> loop;
        for (int i = 0; i < static_cast<int>(c.points.size()); ++i) loop.push_back(i);
        const Mesh mesh = meshFromPolygons(c.points, {loop});
        expectNear(mesh.polygonNormal(0), c.expected, 1e-9, c.name);
    }
}

TEST(MeshNormals, AngleAndAreaWeightingDiffer) {
    // A large and a small face at right angles around vertex 0 and 1.
    const Mesh mesh =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {1, 4, 0}, {0, 4, 0}, {1, 0, 1}, {0, 0, 1}},
                         {{0, 1, 2, 3}, {1, 0, 5, 4}});
    // Area is the default weighting. The 1 by 4 face adds (0, 0, 4) and the unit face adds (0, 1,
    // 0).
    const Vec3 area = mesh.vertexNormal(0);
    const Vec3 angle = mesh.vertexNormal(0, NormalWeighting::Angle);
    // Both corners are right angles, so the angle-weighted normal is the bisector.
    expectNear(angle, normalized(Vec3{0, 1, 1}), 1e-12, "angle weighted");
    // The first face has four times the area, so it pulls the normal towards +z.
    expectNear(area, normalized(Vec3{0, 1, 4}), 1e-12, "area weighted");
}

TEST(MeshNormals, FollowAMovedPointAndStayWithTheirOwnMesh) {
    // Two triangles folded along the edge 1-2; raising vertex 3 folds the second one up.
    Mesh mesh =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {2, 1, 3}});
    // The normals are read before the point moves, so an answer remembered from this moment would
    // fail the checks after it.
    expectNear(mesh.polygonNormal(1), {0, 0, 1}, 1e-12, "flat face");
    expectNear(mesh.vertexNormal(1), {0, 0, 1}, 1e-12, "flat vertex");
    // Copied while the mesh is still flat, to show later that moving a point in one mesh leaves
    // the other's geometry alone.
    const Mesh flat = mesh;
    mesh.setPoint(3, {1, 1, 1});
    // The second face's sides from vertex 2 are (1, -1, 0) and (1, 0, 1), and their cross product
    // is (-1, -1, 1).
    const Vec3 folded = normalized(Vec3{-1, -1, 1});
    expectNear(mesh.polygonNormal(1), folded, 1e-12, "folded face");
    expectNear(mesh.polygonCentre(1), {2.0 / 3, 2.0 / 3, 1.0 / 3}, 1e-12, "folded centre");
    // The folded face's area vector is (-1, -1, 1), the flat one's (0, 0, 1); their corners at
    // vertex 1 are 60 and 45 degrees.
    expectNear(mesh.vertexNormal(1), normalized(Vec3{-1, -1, 2}), 1e-12, "folded vertex");
    const double pi = std::acos(-1.0);
    // With angle weighting each unit normal is scaled by its corner's angle, so the face areas
    // drop out of the sum.
    expectNear(mesh.vertexNormal(1, NormalWeighting::Angle),
               normalized(Vec3{0, 0, 1} * (pi / 4) + folded * (pi / 3)), 1e-12,
               "folded vertex by angle");
    expectNear(flat.polygonNormal(1), {0, 0, 1}, 1e-12, "copy made before the move");
    expectNear(flat.polygonCentre(1), {2.0 / 3, 2.0 / 3, 0}, 1e-12, "centre of the copy");
}

TEST(MeshBuild, PolygonErrors) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::vector<int> ids;
        const char* message;
    };
    // The mesh has four points, so vertex 4 is the first one out of range. In the rows where the
    // totals disagree, the message must give both numbers: counts of 3 and 3 ask for 6 ids where
    // only 4 are present.
    const std::vector<Case> cases = {
        {"two-vertex face", {3, 2}, {0, 1, 2, 0, 1}, "face 1 has 2 vertices"},
        {"vertex out of range", {3, 3}, {0, 1, 2, 0, 2, 4}, "face 1 uses vertex 4"},
        {"negative vertex", {3}, {0, -1, 2}, "face 0 uses vertex -1"},
        {"counts exceed ids", {3, 3}, {0, 1, 2, 0}, "add up to 6 vertices, but 4"},
        {"ids exceed counts", {3}, {0, 1, 2, 3}, "add up to 3 vertices, but 4"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto mesh = Mesh::fromPolygons({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, c.counts,
                                             c.ids, error);
        EXPECT_FALSE(mesh) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // Messages must stay on a single line, whatever the fault.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(MeshBuild, EmptyMesh) {
    // No points and no faces is valid input, not an error. A failed build would also return an
    // empty mesh, but the helper would report it, so the two cannot be confused.
    const Mesh mesh = meshFromPolygons({}, {});
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.edgeCount(), 0);
    EXPECT_EQ(mesh.faceCount(), 0);
    // With no points there is no minimum or maximum, so the box says that it is empty and its
    // corners carry no meaning.
    EXPECT_TRUE(mesh.boundingBox().empty);
}

}  // namespace
}  // namespace host::geometry::test
