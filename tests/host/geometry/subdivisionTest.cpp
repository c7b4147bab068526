/*
 * Checks Catmull-Clark refinement by element counts, by point positions, and by how bad or
 * irregular input is handled. Small meshes go through subdivide, which hands back either a mesh or
 * an empty result with a reason in error. A refined mesh is asserted to exist before it is
 * dereferenced, so a failure prints that reason and ends the test.
 */
#include "geometry/subdivision.h"

#include "geometry/primitives.h"
#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

struct Counts {
    int vertices;
    int edges;
    int faces;
};

void expectCounts(const Mesh& mesh, Counts expected, const std::string& name) {
    EXPECT_EQ(mesh.vertexCount(), expected.vertices) << name;
    EXPECT_EQ(mesh.edgeCount(), expected.edges) << name;
    EXPECT_EQ(mesh.faceCount(), expected.faces) << name;
}

TEST(Subdivision, CountsFollowCatmullClark) {
    std::string error;
    PlaneOptions planeOptions;
    planeOptions.subdivisionsWidth = 2;
    planeOptions.subdivisionsHeight = 2;
    const Mesh plane = *polyPlane(planeOptions, error);
    const Mesh triangle = meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    struct Case {
        const char* name;
        Mesh base;
        int depth;
        Counts expected;  // V + E + F points, 2E + corners edges, one quad per corner
        int boundaryEdges;
    };
    // The cube at depth 1 has 8 + 12 + 6 = 26 vertices, 2 x 12 + 24 = 48 edges and 24 quads;
    // feeding those back in gives 98, 192 and 96. Boundary edges double per level, so the grid's 8
    // become 16.
    const std::vector<Case> cases = {
        {"cube depth 0", unitCube(), 0, {8, 12, 6}, 0},
        {"cube depth 1", unitCube(), 1, {26, 48, 24}, 0},
        {"cube depth 2", unitCube(), 2, {98, 192, 96}, 0},
        {"grid depth 1", plane, 1, {25, 40, 16}, 16},
        {"triangle depth 1", triangle, 1, {7, 9, 3}, 6},
    };
    for (const Case& c : cases) {
        const auto mesh = subdivide(c.base, c.depth, error);
        ASSERT_TRUE(mesh) << c.name << ": " << error;
        expectCounts(*mesh, c.expected, c.name);
        int boundary = 0;
        for (int e = 0; e < mesh->edgeCount(); ++e) boundary += mesh->onBoundary(e);
        EXPECT_EQ(boundary, c.boundaryEdges) << c.name;
        // Depth 0 keeps the base's own faces, so the all-quad rule holds only after a refinement,
        // where even a triangle becomes three quads.
        if (c.depth > 0) {
            for (int f = 0; f < mesh->faceCount(); ++f) {
                EXPECT_EQ(mesh->faceVertices(f).size(), 4u) << c.name << " face " << f;
            }
        }
    }
}

TEST(Subdivision, PointsMoveByTheCatmullClarkRules) {
    std::string error;
    const auto mesh = subdivide(unitCube(), 1, error);
    ASSERT_TRUE(mesh) << error;
    // A cube corner goes to (Q + 2R) / 3 of its face points Q and edge midpoints R: 5/18.
    int corners = 0;
    for (const Vec3& p : mesh->points()) {
        // With a half-width of 0.5, each coordinate of Q averages 1/6 and of R 1/3, so (1/6 + 2/3)
        // / 3 = 5/18. Edge and face points have a zero coordinate and cannot match.
        if (std::abs(std::abs(p.x) - 5.0 / 18) < 1e-6 &&
            std::abs(std::abs(p.y) - 5.0 / 18) < 1e-6 &&
            std::abs(std::abs(p.z) - 5.0 / 18) < 1e-6) {
            ++corners;
        }
    }
    EXPECT_EQ(corners, 8);
    for (int f = 0; f < mesh->faceCount(); ++f) {
        // The cube is centred on the origin, so a positive product means the face still winds
        // outward.
        EXPECT_GT(dot(mesh->polygonNormal(f), mesh->polygonCentre(f)), 0) << "face " << f;
    }

    // Boundary corners of an open grid stay where they are.
    const auto grid = subdivide(*polyPlane({}, error), 1, error);
    ASSERT_TRUE(grid) << error;
    int fixedCorners = 0;
    for (const Vec3& p : grid->points()) {
        fixedCorners +=
            std::abs(std::abs(p.x) - 0.5) < 1e-9 && std::abs(std::abs(p.z) - 0.5) < 1e-9;
    }
    EXPECT_EQ(fixedCorners, 4);
}

TEST(Subdivision, BadRequestsAndOddTopologyDoNotCrash) {
    std::string error;
    EXPECT_FALSE(subdivide(unitCube(), -1, error));
    EXPECT_NE(error.find("must not be negative"), std::string::npos) << error;
    // Faces quadruple per level, so this asks for 6 x 4^40 of them, far more than an int count can
    // hold.
    EXPECT_FALSE(subdivide(unitCube(), 40, error));
    EXPECT_NE(error.find("too many faces"), std::string::npos) << error;

    // Three faces on one edge and a vertex of no face: refined, the lone vertex kept.
    const Mesh fan =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -1, 0}, {0.5, 0, 1}, {5, 5, 5}},
                         {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
    const auto refinedFan = subdivide(fan, 1, error);
    ASSERT_TRUE(refinedFan) << error;
    // From 6 vertices, 7 distinct edges and 3 triangles: 6 + 7 + 3 = 16 points, 2 x 7 + 9 = 23
    // edges, 9 quads.
    expectCounts(*refinedFan, {16, 23, 9}, "fan");
    int threeFaceEdges = 0;
    for (int e = 0; e < refinedFan->edgeCount(); ++e) {
        threeFaceEdges += refinedFan->edgeFaces(e).size() == 3;
    }
    EXPECT_EQ(threeFaceEdges, 2) << "both halves of the shared edge keep three faces";

    // Repeated vertices within a face still give one quad per corner.
    const Mesh degenerate =
        meshFromPolygons({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}},
                         {{0, 1, 2}, {1, 3, 4}, {0, 2, 0, 1}, {1, 1, 3}});
    const auto refinedDegenerate = subdivide(degenerate, 1, error);
    ASSERT_TRUE(refinedDegenerate) << error;
    // 3 + 3 + 4 + 3 corners, a repeated vertex counting once per appearance.
    EXPECT_EQ(refinedDegenerate->faceCount(), 13);
}

}  // namespace
}  // namespace host::geometry::test
