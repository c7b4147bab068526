/*
 * Trims a flat NURBS plane with circles drawn in parameter space, tessellates what is left, and
 * checks the mesh against areas and lengths worked out by hand. The plane gives a fixed scale
 * between parameters and world units, arcs sampled as polylines serve as trim boundaries, and
 * points in parameter space pick the regions to keep or discard. Total area shows whether the
 * right regions survived, while total border length shows whether neighbouring cells share their
 * edges. Further checks cover height, winding, an empty result and a refused division count.
 */
#include "geometry/trimRegions.h"

#include "geometry/nurbsPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A flat 4 x 4 plane over parameters [0, 2] x [0, 2], curved (degree 3) so that its cells
// are not its spans: one parameter unit is two world units.
NurbsSurface plane() {
    NurbsPlaneOptions options;
    options.width = 4;
    options.patchesU = 2;
    options.patchesV = 2;
    std::string error;
    auto surface = nurbsPlane(options, error);
    EXPECT_TRUE(surface) << error;
    return *surface;
}
// These follow from the plane above: 4 x 4 world units give 16, and 4 world units across 2
// parameter units give 2. Changing its width or patch counts means changing them too.
constexpr double kPlaneArea = 16.0;
constexpr double kWorldPerParameter = 2.0;

// A circle in parameter space, from `start` radians around, clockwise when `reversed`.
std::vector<UvPoint> arc(UvPoint centre, double radius, double start, double sweep,
                         int steps = 96) {
    // The sign of the sweep sets the direction, and steps + 1 points are written so both ends are
    // included; a full turn therefore ends on its starting point, up to rounding.
    std::vector<UvPoint> points;
    for (int s = 0; s <= steps; ++s) {
        const double a = start + sweep * s / steps;
        points.emplace_back(centre.first + radius * std::cos(a),
                            centre.second + radius * std::sin(a));
    }
    return points;
}

// The cross products around a loop add up to a vector twice as long as the polygon's area,
// wherever the origin lies. A unit square sums to length 2, so it counts as 1. Concave flat faces
// come out right as well, which matters for cells cut by a curve.
double meshArea(const Mesh& mesh) {
    double area = 0;
    for (int f = 0; f < mesh.faceCount(); ++f) {
        Vec3 newell;
        const auto loop = mesh.faceVertices(f);
        for (size_t k = 0; k < loop.size(); ++k)
            newell += cross(mesh.point(loop[k]), mesh.point(loop[(k + 1) % loop.size()]));
        area += 0.5 * length(newell);
    }
    return area;
}

// A crack between two cells would leave both its sides as border edges and lengthen this total,
// even though the area stayed the same.
double borderLength(const Mesh& mesh) {
    double total = 0;
    for (int e = 0; e < mesh.edgeCount(); ++e)
        if (mesh.onBoundary(e))
            total += length(mesh.point(mesh.edges()[e].v1) - mesh.point(mesh.edges()[e].v0));
    return total;
}

// The radius is scaled before squaring, so area grows by 4 and length by 2: radius 0.5 is 1 world
// unit, giving an area of pi and a circumference of 2 pi.
double circleArea(double parameterRadius) {
    const double r = parameterRadius * kWorldPerParameter;
    return kPi * r * r;
}
double circumference(double parameterRadius) {
    return 2 * kPi * parameterRadius * kWorldPerParameter;
}

TEST(TrimmedTessellation, KeepsTheRegionsItsLocatorsPick) {
    // The big circle spans 0.7 to 1.7 by 0.4 to 1.4, inside the [0, 2] square, so it never cuts
    // the plane's own edges.
    const UvPoint centre{1.2, 0.9};
    const double big = 0.5;
    const double small = 0.2;
    const auto circle = arc(centre, big, 0, 2 * kPi);
    const auto inner = arc(centre, small, 0, 2 * kPi);
    const UvPoint inside{1.2, 0.9};
    const UvPoint outside{0.1, 1.9};
    // At 0.35 from the centre, this lies between the radii 0.2 and 0.5.
    const UvPoint inRing{1.2 + 0.35, 0.9};
    struct Case {
        const char* name;
        // Each trim holds its boundary pieces, its locator points, and whether the located regions
        // are kept (true) or discarded (false).
        std::vector<SurfaceTrim> trims;
        double area;
        double border;
    };
    const double frame = 16.0;  // the plane's own edges
    // With two locators, for example, the area is 16 - 3.14 + 0.50 = 13.36 and the border 16 +
    // 6.28 + 2.51 = 24.80.
    const std::vector<Case> cases{
        {"kept inside", {{{circle}, {inside}, true}}, circleArea(big), circumference(big)},
        {"kept outside",
         {{{circle}, {outside}, true}},
         kPlaneArea - circleArea(big),
         frame + circumference(big)},
        {"discarded inside",
         {{{circle}, {inside}, false}},
         kPlaneArea - circleArea(big),
         frame + circumference(big)},
        // A boundary saved as two pieces, the second running the other way.
        {"pieces joined end to end",
         {{{arc(centre, big, 0, kPi), arc(centre, big, 2 * kPi, -kPi)}, {inside}, true}},
         circleArea(big),
         circumference(big)},
        {"ring between nested boundaries",
         {{{circle, inner}, {inRing}, true}},
         circleArea(big) - circleArea(small),
         circumference(big) + circumference(small)},
        {"hole of nested boundaries",
         {{{circle, inner}, {inside}, true}},
         circleArea(small),
         circumference(small)},
        {"two locators",
         {{{circle, inner}, {inside, outside}, true}},
         kPlaneArea - circleArea(big) + circleArea(small),
         frame + circumference(big) + circumference(small)},
        // A later trim cuts what an earlier one kept.
        {"trims applied in turn",
         {{{circle}, {inside}, true}, {{inner}, {inside}, false}},
         circleArea(big) - circleArea(small),
         circumference(big) + circumference(small)},
    };
    const NurbsSurface surface = plane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto mesh = tessellateTrimmed(surface, c.trims, 4, 4, error);
        ASSERT_TRUE(mesh) << error;
        // The circles are 96-gons: their areas fall short of the circles' by 0.07%.
        EXPECT_NEAR(meshArea(*mesh), c.area, 0.002 * c.area);
        // Cut cells meet their neighbours vertex to vertex: no border runs between cells.
        EXPECT_NEAR(borderLength(*mesh), c.border, 0.002 * c.border);
        // A third face on an edge would mean pieces overlap or were emitted twice.
        for (int e = 0; e < mesh->edgeCount(); ++e) EXPECT_LE(mesh->edgeFaces(e).size(), 2u);
    }
}

TEST(TrimmedTessellation, MeshLiesOnTheSurfaceWoundAsTheUntrimmedOne) {
    const NurbsSurface surface = plane();
    std::string error;
    auto whole = surface.tessellate(4, 4, error);
    auto trimmed = tessellateTrimmed(
        surface, {{{arc({1.0, 1.0}, 0.6, 0, 2 * kPi)}, {{1.0, 1.0}}, true}}, 4, 4, error);
    ASSERT_TRUE(whole && trimmed) << error;
    for (const Vec3& p : trimmed->points()) EXPECT_NEAR(p.y, 0.0, 1e-12);
    auto normalOf = [](const Mesh& mesh, int face) {
        const auto loop = mesh.faceVertices(face);
        Vec3 newell;
        for (size_t k = 0; k < loop.size(); ++k)
            newell += cross(mesh.point(loop[k]), mesh.point(loop[(k + 1) % loop.size()]));
        return newell;
    };
    // The untrimmed mesh decides which way is front, so the test holds for either winding; the
    // strict comparison below also rejects faces of zero area.
    const double facing = dot(normalOf(*whole, 0), {0, 1, 0}) > 0 ? 1 : -1;
    for (int f = 0; f < trimmed->faceCount(); ++f)
        EXPECT_GT(facing * dot(normalOf(*trimmed, f), {0, 1, 0}), 0) << "face " << f;
}

TEST(TrimmedTessellation, KeepsNothingWhenNoLocatedRegionIsLeft) {
    const NurbsSurface surface = plane();
    std::string error;
    // Keep inside the circle, then discard that same region.
    const auto circle = arc({1.0, 1.0}, 0.5, 0, 2 * kPi);
    auto mesh = tessellateTrimmed(
        surface, {{{circle}, {{1.0, 1.0}}, true}, {{circle}, {{1.0, 1.0}}, false}}, 4, 4, error);
    ASSERT_TRUE(mesh) << error;
    // Trimming everything away is a success with an empty mesh, whereas a division count of 0
    // gives no mesh at all.
    EXPECT_EQ(mesh->faceCount(), 0);
    EXPECT_FALSE(tessellateTrimmed(surface, {}, 0, 4, error));
}

}  // namespace
}  // namespace host::geometry::test
