/*
 * Checks the polygon primitives by building each with given options and comparing the mesh with
 * counts, positions, numbering and smooth flags known in advance. A table of cases drives the
 * count test: small helpers pair a deferred build call with its expected numbers, and the shape
 * recorded beside them selects how a face's winding is judged. Other tests cover the scene form of
 * the default cube, hard and smooth edges, the axis and size options, and refused settings. A
 * failed build gives an empty result and a message naming the setting.
 */
#include "geometry/primitives.h"

#include "geometry/meshSceneForm.h"
#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

enum class Shape { Cube, Plane, Sphere, Cylinder, Torus };

// One row of the count table. The mesh is built only when the test calls build, so a failure is
// reported there with the row's name and error text.
struct CountCase {
    const char* name;
    std::function<std::optional<Mesh>(std::string&)> build;
    Shape shape;
    int vertices;
    int edges;
    int faces;
    int boundaryEdges;
    // pointsOutwards divides by this for a torus, so a torus row has to set it; the other shapes
    // leave it at 0.
    int axisSteps = 0;  // of a torus
};

// The steps are captured by value because the lambda runs after this function has returned. Sizes
// and axis keep their defaults, which the winding check relies on. The last three integers are the
// expected points, edges and faces.
CountCase cube(const char* name, int w, int h, int d, int v, int e, int f) {
    return {name,
            [=](std::string& error) {
                CubeOptions o;
                o.subdivisionsWidth = w;
                o.subdivisionsHeight = h;
                o.subdivisionsDepth = d;
                return polyCube(o, error);
            },
            Shape::Cube,
            v,
            e,
            f,
            0};
}
// The plane is the one open shape, so its outline counts as boundary: 10 x 10 steps give 2 * (10 +
// 10) = 40 edges.
CountCase plane(const char* name, int w, int h, int v, int e, int f) {
    return {name,
            [=](std::string& error) {
                PlaneOptions o;
                o.subdivisionsWidth = w;
                o.subdivisionsHeight = h;
                return polyPlane(o, error);
            },
            Shape::Plane,
            v,
            e,
            f,
            2 * (w + h)};
}
CountCase sphere(const char* name, int a, int h, int v, int e, int f) {
    return {name,
            [=](std::string& error) {
                SphereOptions o;
                o.subdivisionsAxis = a;
                o.subdivisionsHeight = h;
                return polySphere(o, error);
            },
            Shape::Sphere,
            v,
            e,
            f,
            0};
}
// With c = 0 each cap is a single polygon without a centre point, so the general count formulas do
// not apply: 6 x 1 steps give 6 * 2 = 12 points, 6 * 3 = 18 edges and 6 + 2 = 8 faces.
CountCase cylinder(const char* name, int a, int h, int c, int v, int e, int f) {
    return {name,
            [=](std::string& error) {
                CylinderOptions o;
                o.subdivisionsAxis = a;
                o.subdivisionsHeight = h;
                o.subdivisionsCaps = c;
                return polyCylinder(o, error);
            },
            Shape::Cylinder,
            v,
            e,
            f,
            0};
}
CountCase torus(const char* name, int a, int h, int v, int e, int f) {
    return {name,
            [=](std::string& error) {
                TorusOptions o;
                o.subdivisionsAxis = a;
                o.subdivisionsHeight = h;
                return polyTorus(o, error);
            },
            Shape::Torus,
            v,
            e,
            f,
            0,
            a};
}

// Whether a face's normal points away from the solid: from the centre for convex shapes, from
// the middle of the tube for the torus, along +y for the plane. A torus face's centre lies
// cos(pi / axisSteps) of the way out along its ring, and so does the middle of its tube.
bool pointsOutwards(Shape shape, const Vec3& normal, const Vec3& centre, int axisSteps) {
    switch (shape) {
        case Shape::Plane:
            return normal.y > 0.999;
        case Shape::Torus: {
            // With 3 axis steps the factor is cos 60 degrees = 0.5. Measured from radius 1
            // instead, the centre of an outer face would lie on the inner side and a correct
            // normal could be judged wrong. The ring radius is taken as 1 and the axis as y, so
            // this suits only a torus with those settings.
            const double inset = std::cos(3.14159265358979323846 / axisSteps);
            const Vec3 tubeMiddle = normalized(Vec3{centre.x, 0, centre.z}) * inset;
            return dot(normal, centre - tubeMiddle) > 0;
        }
        default:
            // This holds because the cube, sphere and cylinder are convex and centred on the
            // origin.
            return dot(normal, centre) > 0;
    }
}

TEST(Primitives, CountsLayoutAndWinding) {
    // Counts follow from each layout: a box of a x b x c steps has (a+1)(b+1)(c+1) -
    // (a-1)(b-1)(c-1) points and 2(ab+bc+ca) faces; a sphere of a x h has a(h-1) + 2 points,
    // a(2h-1) edges and ah faces; a cylinder has a(h+1) + 2a(c-1) + 2 points, a(2h+1) +
    // 2a(2c-1) edges and ah + 2ac faces; a torus has ah points and faces and 2ah edges.
    const std::vector<CountCase> cases = {
        cube("default cube", 1, 1, 1, 8, 12, 6),
        cube("cube 2x2x2", 2, 2, 2, 26, 48, 24),
        cube("cube 3x1x2", 3, 1, 2, 24, 44, 22),
        plane("default plane", 10, 10, 121, 220, 100),
        plane("plane 1x1", 1, 1, 4, 4, 1),
        plane("plane 3x2", 3, 2, 12, 17, 6),
        sphere("default sphere", 20, 20, 382, 780, 400),
        sphere("sphere 3x2", 3, 2, 5, 9, 6),
        sphere("sphere 8x4", 8, 4, 26, 56, 32),
        cylinder("default cylinder", 20, 1, 1, 42, 100, 60),
        cylinder("cylinder 20x3, 2 caps", 20, 3, 2, 122, 260, 140),
        cylinder("cylinder 6x1, polygon caps", 6, 1, 0, 12, 18, 8),
        torus("default torus", 20, 20, 400, 800, 400),
        torus("torus 3x4", 3, 4, 12, 24, 12),
    };
    // The expected numbers can be cross-checked by points - edges + faces: 2 for the closed convex
    // shapes (8 - 12 + 6), 1 for a plane (121 - 220 + 100) and 0 for a torus (400 - 800 + 400).
    // Use this when adding a row.
    for (const CountCase& c : cases) {
        std::string error;
        const auto mesh = c.build(error);
        ASSERT_TRUE(mesh) << c.name << ": " << error;
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh->edgeCount(), c.edges) << c.name;
        EXPECT_EQ(mesh->faceCount(), c.faces) << c.name;
        int boundary = 0;
        for (int e = 0; e < mesh->edgeCount(); ++e) {
            boundary += mesh->onBoundary(e);
            EXPECT_LE(mesh->edgeFaces(e).size(), 2u) << c.name << " edge " << e;
        }
        EXPECT_EQ(boundary, c.boundaryEdges) << c.name;
        for (int f = 0; f < mesh->faceCount(); ++f) {
            EXPECT_TRUE(pointsOutwards(c.shape, mesh->polygonNormal(f), mesh->polygonCentre(f),
                                       c.axisSteps))
                << c.name << " face " << f;
        }
        // A stray point that no face uses could hide behind a correct total, so each point must
        // belong to a face.
        for (int v = 0; v < mesh->vertexCount(); ++v) {
            EXPECT_FALSE(mesh->vertexFaces(v).empty()) << c.name << " vertex " << v;
        }
    }
}

TEST(Primitives, DefaultCubeMatchesTheHostsNumbering) {
    std::string error;
    const auto mesh = polyCube({}, error);
    ASSERT_TRUE(mesh) << error;
    const SceneMeshData data = sceneDataFromMesh(*mesh);
    // As a scene file stores a default cube.
    EXPECT_EQ(data.edges, (std::vector<int>{0, 1, 0, 2, 3, 0, 4, 5, 0, 6, 7, 0, 0, 2, 0, 1, 3, 0,
                                            2, 4, 0, 3, 5, 0, 4, 6, 0, 5, 7, 0, 6, 0, 0, 7, 1, 0}));
    // A face lists edges in walking order, and a negative number -(e + 1) means edge e walked
    // backwards. The first face takes edge 0 from 0 to 1, edge 5 from 1 to 3, then -2, edge 1 from
    // 3 to 2, and -5, edge 4 from 2 back to 0.
    EXPECT_EQ(data.faces,
              "f 4 0 5 -2 -5\nf 4 1 7 -3 -7\nf 4 2 9 -4 -9\nf 4 3 11 -1 -11\n"
              "f 4 -12 -10 -8 -6\nf 4 10 4 6 8\n");
    expectNear(mesh->point(0), {-0.5, -0.5, 0.5}, 0, "vertex 0");
    expectNear(mesh->point(7), {0.5, -0.5, -0.5}, 0, "vertex 7");
}

TEST(Primitives, SmoothFlags) {
    std::string error;
    CubeOptions cubeOptions;
    // Two steps across the width put edges inside flat sides, and these have to be hard as well.
    cubeOptions.subdivisionsWidth = 2;
    const auto cube = polyCube(cubeOptions, error);
    ASSERT_TRUE(cube) << error;
    for (int e = 0; e < cube->edgeCount(); ++e) EXPECT_FALSE(cube->edge(e).smooth) << e;

    const auto sphere = polySphere({}, error);
    ASSERT_TRUE(sphere) << error;
    for (int e = 0; e < sphere->edgeCount(); ++e) EXPECT_TRUE(sphere->edge(e).smooth) << e;

    CylinderOptions cylinderOptions;
    cylinderOptions.subdivisionsHeight = 2;
    const auto cylinder = polyCylinder(cylinderOptions, error);
    ASSERT_TRUE(cylinder) << error;
    const double halfHeight = cylinderOptions.height / 2;
    for (int e = 0; e < cylinder->edgeCount(); ++e) {
        const MeshEdge& edge = cylinder->edge(e);
        const Vec3 a = cylinder->point(edge.v0);
        const Vec3 b = cylinder->point(edge.v1);
        // A rim edge has both ends at the same cap height and at the default radius 1. The height
        // test leaves out the middle ring and the upright edges, and the radius test leaves out
        // cap edges that run to the centre.
        const bool onRim = a.y == b.y && std::abs(std::abs(a.y) - halfHeight) < 1e-12 &&
                           std::abs(length(Vec3{a.x, 0, a.z}) - 1) < 1e-12 &&
                           std::abs(length(Vec3{b.x, 0, b.z}) - 1) < 1e-12;
        EXPECT_EQ(edge.smooth, !onRim) << "cylinder edge " << e;
    }
}

TEST(Primitives, AxisAndSizeShapeTheBounds) {
    std::string error;
    CylinderOptions o;
    o.radius = 0.5;
    o.height = 3;
    // The axis is deliberately not of unit length: only its direction may count, so the height of
    // 3 still spans -1.5 to 1.5 along x.
    o.axis = {2, 0, 0};
    const auto cylinder = polyCylinder(o, error);
    ASSERT_TRUE(cylinder) << error;
    const BoundingBox box = cylinder->boundingBox();
    expectNear(box.min, {-1.5, -0.5, -0.5}, 1e-12, "cylinder along x, min");
    expectNear(box.max, {1.5, 0.5, 0.5}, 1e-12, "cylinder along x, max");

    PlaneOptions p;
    // This axis is exactly opposite the default +y. The cross product of the two is zero and gives
    // no axis to turn about, so the case is worth its own check.
    p.axis = {0, -1, 0};
    const auto plane = polyPlane(p, error);
    ASSERT_TRUE(plane) << error;
    expectNear(plane->polygonNormal(0), {0, -1, 0}, 1e-12, "plane facing down");

    SphereOptions s;
    s.radius = 2.5;
    s.axis = {0, 0, 1};
    const auto sphere = polySphere(s, error);
    ASSERT_TRUE(sphere) << error;
    for (int v = 0; v < sphere->vertexCount(); ++v) {
        EXPECT_NEAR(length(sphere->point(v)), 2.5, 1e-12) << "sphere vertex " << v;
    }
    // The top pole is the last point in the numbering, and it has to follow the axis.
    expectNear(sphere->point(sphere->vertexCount() - 1), {0, 0, 2.5}, 1e-12, "top pole on +z");
}

TEST(Primitives, BadSettingsAreRejected) {
    struct Case {
        const char* name;
        std::function<std::optional<Mesh>(std::string&)> build;
        const char* message;
    };
    // Each build changes one setting and leaves the rest at their defaults, so the message must be
    // about that setting. The step values sit just below their limits: 2 where 3 is the least, 0
    // where 1 is, and -1 for caps, where 0 is allowed.
    const std::vector<Case> cases = {
        {"zero radius",
         [](std::string& e) {
             SphereOptions o;
             o.radius = 0;
             return polySphere(o, e);
         },
         "polySphere: radius must be positive"},
        {"two axis steps",
         [](std::string& e) {
             CylinderOptions o;
             o.subdivisionsAxis = 2;
             return polyCylinder(o, e);
         },
         "polyCylinder: subdivisionsAxis must be at least 3, not 2"},
        {"negative caps",
         [](std::string& e) {
             CylinderOptions o;
             o.subdivisionsCaps = -1;
             return polyCylinder(o, e);
         },
         "subdivisionsCaps must be at least 0"},
        {"zero axis",
         [](std::string& e) {
             TorusOptions o;
             o.axis = {};
             return polyTorus(o, e);
         },
         "polyTorus: the axis has no length"},
        {"zero plane steps",
         [](std::string& e) {
             PlaneOptions o;
             o.subdivisionsHeight = 0;
             return polyPlane(o, e);
         },
         "polyPlane: subdivisionsHeight must be at least 1"},
        {"negative depth",
         [](std::string& e) {
             CubeOptions o;
             o.depth = -1;
             return polyCube(o, e);
         },
         "polyCube: depth must be positive"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.build(error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace host::geometry::test
