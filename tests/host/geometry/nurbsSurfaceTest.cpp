/*
 * Checks NURBS surfaces against geometry that can be worked out by hand: a stored bilinear patch,
 * a plane, a sphere and a rational arc. Surfaces come from scene text, raw knots and CVs or the
 * primitive builders; they are evaluated at chosen parameters, and some are tessellated to compare
 * counts and normals. Parser, builders and tessellator report failure as an empty result with a
 * reason in the error string, so a result is asserted before it is dereferenced.
 */
#include "geometry/nurbsSurface.h"

#include "geometry/nurbsPrimitives.h"
#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

// A ceiling saved by the host: degree 1 both ways, 2 x 2 CVs, knots not starting at 0.
const char* kStoredCeiling =
    "1 1 0 0 no \n"
    "\t\t2 0.28431372549019612 0.71568627450980393\n"
    "\t\t2 0.38235294117647062 0.61764705882352944\n"
    "\t\t\n"
    "\t\t4\n"
    "\t\t-2.0000000000000018 9.9999999999999982 -9.9999999999999964\n"
    "\t\t9.9999999999999964 9.9999999999999982 -9.9999999999999964\n"
    "\t\t-2.0000000000000018 10 12.000000000000007\n"
    "\t\t9.9999999999999964 10 12.000000000000007\n"
    "\t\t\n"
    "\t\t;";

TEST(NurbsSurface, StoredBilinearSurfaceEvaluatesBetweenItsCorners) {
    std::string error;
    const auto surface = NurbsSurface::fromSceneData(kStoredCeiling, error);
    ASSERT_TRUE(surface) << error;
    EXPECT_EQ(surface->cvCountU(), 2);
    EXPECT_EQ(surface->cvCountV(), 2);
    EXPECT_FALSE(surface->isRational());
    const auto [u0, u1] = surface->domainU();
    const auto [v0, v1] = surface->domainV();
    EXPECT_DOUBLE_EQ(u0, 0.28431372549019612);
    EXPECT_DOUBLE_EQ(v1, 0.61764705882352944);
    // v runs fastest through the CVs.
    expectNear(surface->evaluate(u0, v0), surface->cv(0, 0), 1e-12, "u0 v0");
    // These two corners pin down the CV order: (u0, v1) is the second stored CV and (u1, v0) the
    // third, and taking u as the faster index would swap them.
    expectNear(surface->evaluate(u0, v1), {10, 10, -10}, 1e-9, "u0 v1");
    expectNear(surface->evaluate(u1, v0), {-2, 10, 12}, 1e-9, "u1 v0");
    // The bilinear blend is the mean of the four corners here: x = (-2 + 10 - 2 + 10) / 4 = 4 and
    // z = (-10 - 10 + 12 + 12) / 4 = 1.
    expectNear(surface->evaluate((u0 + u1) / 2, (v0 + v1) / 2), {4, 10, 1}, 1e-9, "middle");
    // Outside the domain clamps to its edge.
    expectNear(surface->evaluate(u0 - 5, v1 + 5), {10, 10, -10}, 1e-9, "clamped");

    const auto mesh = surface->tessellate(1, 1, error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->edgeCount(), 4);
    EXPECT_EQ(mesh->faceCount(), 1);
}

// Equal parameter steps have to give equal steps in space at each degree tried, so points between
// the knots are sampled too; a flat surface with the right corners but uneven spacing would fail.
TEST(NurbsSurface, PlaneIsLinearInItsParameters) {
    struct Case {
        int degree;
        int patchesU;
        int patchesV;
    };
    for (const Case c : {Case{3, 1, 1}, Case{3, 3, 2}, Case{1, 2, 2}, Case{5, 2, 4}}) {
        NurbsPlaneOptions o;
        o.width = 4;
        o.lengthRatio = 0.5;
        o.degree = c.degree;
        o.patchesU = c.patchesU;
        o.patchesV = c.patchesV;
        std::string error;
        const auto plane = nurbsPlane(o, error);
        ASSERT_TRUE(plane) << error;
        const std::string name = "degree " + std::to_string(c.degree) + ", " +
                                 std::to_string(c.patchesU) + "x" + std::to_string(c.patchesV);
        // Degree 3 with 3 patches gives 6 CVs and 3 + 6 - 1 = 8 knots. The knot lists hold CVs +
        // degree - 1 values, two fewer than the common textbook form.
        EXPECT_EQ(plane->cvCountU(), c.patchesU + c.degree) << name;
        EXPECT_EQ(plane->knotsU().size(), std::size_t(c.patchesU + 2 * c.degree - 1)) << name;
        EXPECT_EQ(plane->spansV(), c.patchesV) << name;
        for (const double fu : {0.0, 0.13, 0.5, 0.77, 1.0}) {
            for (const double fv : {0.0, 0.4, 0.91, 1.0}) {
                // The length is 4 * 0.5 = 2, with u running along +x and v along -z, which turns
                // the normal to +y. Fractions 0.13 and 0.4 should land on x = -1.48, z = 0.2.
                const Vec3 expected{4 * (fu - 0.5), 0, 2 * (0.5 - fv)};
                expectNear(plane->evaluate(fu * c.patchesU, fv * c.patchesV), expected, 1e-12,
                           name + " at " + std::to_string(fu) + ", " + std::to_string(fv));
            }
        }
        const auto mesh = plane->tessellate(2, 3, error);
        ASSERT_TRUE(mesh) << error;
        EXPECT_EQ(mesh->faceCount(), 6 * c.patchesU * c.patchesV) << name;
        expectNear(mesh->polygonNormal(0), {0, 1, 0}, 1e-12, name + " normal");
    }
}

TEST(NurbsSurface, SphereLiesOnItsRadius) {
    NurbsSphereOptions o;
    o.radius = 2;
    std::string error;
    const auto sphere = nurbsSphere(o, error);
    ASSERT_TRUE(sphere) << error;
    // The host's default sphere: 7 x 11 CVs, open u, periodic v.
    EXPECT_EQ(sphere->cvCountU(), 7);
    EXPECT_EQ(sphere->cvCountV(), 11);
    EXPECT_EQ(sphere->formU(), NurbsForm::Open);
    EXPECT_EQ(sphere->formV(), NurbsForm::Periodic);
    // The tripled end knots in u pin the surface to its pole rows. In v the knots carry on in unit
    // steps on both sides of the domain 0 to 8, as a periodic direction needs.
    EXPECT_EQ(sphere->knotsU(), (std::vector<double>{0, 0, 0, 1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(sphere->knotsV(), (std::vector<double>{-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The last three CVs around, as many as the degree, must copy the first three exactly, or the
    // surface would not close smoothly at the seam.
    for (int j = 0; j < 3; ++j) {
        expectNear(sphere->cv(0, 8 + j), sphere->cv(0, j), 0, "periodic repeat");
    }
    expectNear(sphere->evaluate(0, 3.3), {0, -2, 0}, 1e-12, "bottom pole");
    expectNear(sphere->evaluate(4, 7.1), {0, 2, 0}, 1e-12, "top pole");
    for (int u = 0; u <= 16; ++u) {
        for (int v = 0; v <= 32; ++v) {
            const double pu = u / 4.0;
            const double pv = v / 4.0;
            const double r = length(sphere->evaluate(pu, pv));
            // Samples are a quarter span apart, so an index divisible by 4 is a knot. The radius
            // is held to rounding only where both parameters are knots; elsewhere the cubic may
            // stray by 0.006, which is 0.3 percent of radius 2.
            const bool atKnots = u % 4 == 0 && v % 4 == 0;
            EXPECT_NEAR(r, 2.0, atKnots ? 1e-12 : 0.006)
                << "at " << pu << ", " << pv << (atKnots ? " (knots)" : "");
        }
    }

    NurbsSphereOptions linear;
    linear.degree = 1;
    linear.axis = {1, 0, 0};
    const auto faceted = nurbsSphere(linear, error);
    ASSERT_TRUE(faceted) << error;
    EXPECT_EQ(faceted->cvCountU(), 5);
    EXPECT_EQ(faceted->cvCountV(), 9);
    expectNear(faceted->evaluate(4, 0), {1, 0, 0}, 1e-12, "pole along the axis");
}

TEST(NurbsSurface, SphereTessellatesToAClosedMeshWithPoles) {
    std::string error;
    const auto sphere = nurbsSphere({}, error);
    ASSERT_TRUE(sphere) << error;
    const auto mesh = sphere->tessellate(2, 2, error);
    ASSERT_TRUE(mesh) << error;
    // 9 u samples: 7 inner rings of 16 around, plus two poles; 8 x 16 faces.
    EXPECT_EQ(mesh->vertexCount(), 7 * 16 + 2);
    EXPECT_EQ(mesh->faceCount(), 8 * 16);
    int triangles = 0;
    for (int f = 0; f < mesh->faceCount(); ++f) {
        triangles += mesh->faceVertices(f).size() == 3;
        EXPECT_GT(dot(mesh->polygonNormal(f), mesh->polygonCentre(f)), 0) << "face " << f;
    }
    // Quads collapse to triangles only in the two bands that touch a pole, 16 in each.
    EXPECT_EQ(triangles, 32);
    for (int e = 0; e < mesh->edgeCount(); ++e) {
        // This also shows that the seam is welded: separate points at the start and end of v would
        // leave edges with one face.
        EXPECT_EQ(mesh->edgeFaces(e).size(), 2u) << "edge " << e;
    }
}

TEST(NurbsSurface, RationalQuarterCircleIsExact) {
    // A quadratic rational arc in u swept straight along z in v.
    const double w = std::sqrt(0.5);
    std::string error;
    // CVs and weights are both listed with v fastest, so each weight appears twice, for z = 0 and
    // z = 1. The arc is a true circle only if the corner CV (1, 1) has weight cos 45 degrees, the
    // square root of 0.5.
    const auto surface =
        NurbsSurface::create(2, 1, NurbsForm::Open, NurbsForm::Open, {0, 0, 1, 1}, {0, 1},
                             {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 1, 1}},
                             {1, 1, w, w, 1, 1}, error);
    ASSERT_TRUE(surface) << error;
    EXPECT_TRUE(surface->isRational());
    for (const double u : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0}) {
        const Vec3 p = surface->evaluate(u, 0.3);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12) << "u " << u;
        EXPECT_NEAR(p.z, 0.3, 1e-12) << "u " << u;
    }
    // The basis values are 1/4, 1/2, 1/4 here, so x = (0.25 + 0.5w) / (0.5 + 0.5w) = 0.7071, which
    // is w. Ignoring the weights would give 0.75.
    expectNear(surface->evaluate(0.5, 0), {w, w, 0}, 1e-12, "middle of the arc");
}

TEST(NurbsSurface, MalformedDataIsRejectedWithAReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"degree zero", "0 1 0 0 no 2 0 1 2 0 1 4 0 0 0 1 0 0 0 1 0 1 1 0", "degree in u is 0"},
        {"bad form", "1 1 3 0 no 2 0 1 2 0 1 4 0 0 0 1 0 0 0 1 0 1 1 0", "form 3 is not 0, 1 or 2"},
        {"bad rational", "1 1 0 0 maybe", "expected 'yes' or 'no' for rational, found 'maybe'"},
        {"too few knots", "3 1 0 0 no 2 0 1 2 0 1 4 0 0 0 1 0 0 0 1 0 1 1 0",
         "2 knots in u are too few for degree 3"},
        {"decreasing knots", "1 1 0 0 no 3 0 2 1 2 0 1 6 0 0 0 1 0 0 0 1 0 1 1 0 2 0 0 2 1 0",
         "knot 2 in u is out of order"},
        {"empty range", "1 1 0 0 no 2 1 1 2 0 1 4 0 0 0 1 0 0 0 1 0 1 1 0",
         "the knots in u leave an empty parameter range"},
        {"cv count mismatch", "1 1 0 0 no 2 0 1 2 0 1 3 0 0 0 1 0 0 0 1 0",
         "the knots call for 4 CVs, but the count is 3"},
        {"truncated cvs", "1 1 0 0 no\n2 0 1\n2 0 1\n4\n0 0 0\n1 0 0\n0 1",
         "line 7: expected a CV coordinate, found ''"},
        {"zero weight", "1 1 0 0 yes 2 0 1 2 0 1 4 0 0 0 1 1 0 0 0 0 1 0 1 1 1 0 1",
         "CV 1 has weight 0"},
        {"trailing data", "1 1 0 0 no 2 0 1 2 0 1 4 0 0 0 1 0 0 0 1 0 1 1 0 7",
         "unexpected '7' after the CVs"},
        {"not a number", "1 1 0 0 no 2 0 x", "expected a knot, found 'x'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NurbsSurface::fromSceneData(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
    std::string error;
    const auto plane = nurbsPlane({}, error);
    ASSERT_TRUE(plane) << error;
    // The plane itself is valid, so the refusal has to come from the step count of 0.
    EXPECT_FALSE(plane->tessellate(0, 1, error));
    EXPECT_NE(error.find("at least one step per span"), std::string::npos) << error;
}

}  // namespace
}  // namespace host::geometry::test
