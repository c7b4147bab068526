#include "bench/lineQuality/meshTruth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace inkline::quality;

// A unit cube about the origin, its quads wound outwards.
const std::vector<Vec3> cubePoints{{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5},
                                   {-0.5, 0.5, -0.5},  {-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5},
                                   {0.5, 0.5, 0.5},    {-0.5, 0.5, 0.5}};
const std::vector<std::vector<int>> cubeFaces{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                              {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};

// The eye on the +z axis, 5 units from the origin, looking down -z into a 100 x 100 picture.
View frontView() {
    View view;
    view.eye = {0, 0, 5};
    view.width = view.height = 100;
    view.toPicture = [](const Vec3& p) {
        const double depth = 5.0 - p.z;
        return Vec3{50.0 + 100.0 * p.x / depth, 50.0 - 100.0 * p.y / depth, depth};
    };
    return view;
}

struct MeshForm {
    const char* name;
    bool soup;         // every face with points of its own, as a mesh split at seams
    bool flipOneFace;  // one face wound the wrong way round
};

TruthMesh cube(const MeshForm& form) {
    MeshPolygons mesh;
    std::vector<Vec3>& points = mesh.points;
    std::vector<int>& sizes = mesh.polygonSizes;
    std::vector<int>& corners = mesh.polygonPoints;
    for (size_t f = 0; f < cubeFaces.size(); ++f) {
        std::vector<int> face = cubeFaces[f];
        if (form.flipOneFace && f == 4) face = {face[3], face[2], face[1], face[0]};
        sizes.push_back(4);
        for (const int corner : face) {
            if (form.soup) {
                corners.push_back(static_cast<int>(points.size()));
                points.push_back(cubePoints[size_t(corner)]);
            } else {
                corners.push_back(corner);
            }
        }
    }
    if (!form.soup) points = cubePoints;
    return TruthMesh(mesh);
}

double totalWeight(const std::vector<LineSample>& samples) {
    double total = 0.0;
    for (const LineSample& s : samples) total += s.weight;
    return total;
}

// Seen from the front, the cube's contour is its front square, all of it visible; its twelve
// edges are creases at 40 degrees, of which the front square is visible and the rest hidden.
TEST(TruthMesh, FindsTheCubesContourAndCreasesWithTheirVisibility) {
    const MeshForm forms[] = {{"welded", false, false},
                              {"split at every face", true, false},
                              {"one face wound backwards", false, true}};
    // The front square spans 100 / 4.5 px a side.
    const double frontSide = 100.0 / 4.5;
    for (const MeshForm& form : forms) {
        const TruthMesh mesh = cube(form);
        const TrueLines lines = mesh.linesSeenFrom(frontView(), 40.0, 0.5);
        EXPECT_NEAR(totalWeight(lines.of(LineKind::Contour).visible), 4 * frontSide, 1e-6)
            << form.name;
        EXPECT_TRUE(lines.of(LineKind::Contour).hidden.empty()) << form.name;
        EXPECT_TRUE(lines.of(LineKind::Border).visible.empty()) << form.name;
        EXPECT_TRUE(lines.of(LineKind::Border).hidden.empty()) << form.name;
        EXPECT_NEAR(totalWeight(lines.of(LineKind::Crease).visible), 4 * frontSide, 1e-6)
            << form.name;
        // The back square, 100 / 5.5 px a side, and the four edges running back from the
        // front square's corners.
        EXPECT_NEAR(
            totalWeight(lines.of(LineKind::Crease).hidden),
            4 * 100.0 / 5.5 + 4 * std::hypot(50.0 / 4.5 - 50.0 / 5.5, 50.0 / 4.5 - 50.0 / 5.5),
            1e-6)
            << form.name;
    }
}

TEST(TruthMesh, CreasesAreEdgesWhoseFacesTurnByMoreThanTheAngle) {
    const TruthMesh mesh = cube({"welded", false, false});
    EXPECT_FALSE(mesh.linesSeenFrom(frontView(), 89.0, 0.5).of(LineKind::Crease).visible.empty());
    EXPECT_TRUE(mesh.linesSeenFrom(frontView(), 91.0, 0.5).of(LineKind::Crease).visible.empty());
}

TEST(TruthMesh, AnOpenMeshHasBordersAndHardEdgesAreItsOwn) {
    // Two squares meeting at a right angle along x = 0: a floor and a wall behind it.
    const std::vector<Vec3> points{{-1, 0, 1},  {1, 0, 1},  {1, 0, -1},
                                   {-1, 0, -1}, {1, 2, -1}, {-1, 2, -1}};
    const TruthMesh mesh({points, {}, {4, 4}, {0, 1, 2, 3, 3, 2, 4, 5}, {{2, 3}}});
    View view = frontView();
    view.eye = {0, 3, 5};
    view.toPicture = [](const Vec3& p) {
        const double depth = 5.0 - p.z;
        return Vec3{50.0 + 20.0 * p.x / depth, 50.0 - 20.0 * (p.y - 3.0) / depth, depth};
    };
    const TrueLines lines = mesh.linesSeenFrom(view, 40.0, 0.5);
    EXPECT_FALSE(lines.of(LineKind::Border).visible.empty());
    EXPECT_FALSE(lines.of(LineKind::Hard).visible.empty());
    EXPECT_NEAR(totalWeight(lines.of(LineKind::Hard).visible),
                totalWeight(lines.of(LineKind::Crease).visible), 1e-9)
        << "the one hard edge is the fold";
    EXPECT_TRUE(lines.of(LineKind::Contour).visible.empty());
}

// Two squares of a flat floor, each with points of its own along the edge they share.
TEST(TruthMesh, ASeamIsHardWhereItsSplitPointsCarryDifferentNormals) {
    const std::vector<Vec3> points{{-1, 0, 1}, {0, 0, 1}, {0, 0, -1}, {-1, 0, -1},
                                   {0, 0, 1},  {1, 0, 1}, {1, 0, -1}, {0, 0, -1}};
    const Vec3 up{0, 1, 0}, tilted{0.1, 0.995, 0};
    struct Case {
        const char* name;
        std::vector<Vec3> normals;
        bool hard;
    };
    const Case cases[] = {
        {"no normals", {}, false},
        {"the same normals", std::vector<Vec3>(8, up), false},
        {"the second square's normals tilted", {up, up, up, up, tilted, up, up, tilted}, true},
    };
    View view = frontView();
    view.eye = {0, 5, 0.5};
    view.toPicture = [](const Vec3& p) {
        const double depth = 5.0 - p.y;
        return Vec3{50.0 + 20.0 * p.x / depth, 50.0 + 20.0 * p.z / depth, depth};
    };
    for (const Case& c : cases) {
        const TruthMesh mesh({points, c.normals, {4, 4}, {0, 3, 2, 1, 4, 7, 6, 5}, {}});
        const TrueLines lines = mesh.linesSeenFrom(view, 40.0, 0.5);
        EXPECT_EQ(!lines.of(LineKind::Hard).visible.empty(), c.hard) << c.name;
        EXPECT_NEAR(totalWeight(lines.of(LineKind::Border).visible), 2 * (40 + 40) / 5.0, 1e-6)
            << c.name << ": the seam is no border";
    }
}

TEST(TruthMesh, APointBehindAFaceIsHiddenAndOneInFrontIsNot) {
    const TruthMesh mesh = cube({"welded", false, false});
    EXPECT_FALSE(mesh.visibleFrom({0, 0, 5}, {0, 0, -0.5}, -1, -1));
    EXPECT_TRUE(mesh.visibleFrom({0, 0, 5}, {0, 0, 0.6}, -1, -1));
    EXPECT_TRUE(mesh.visibleFrom({0, 0, 5}, {0.7, 0, -0.5}, -1, -1)) << "beside the cube";
    // On the front face itself, that face not counted.
    EXPECT_TRUE(mesh.visibleFrom({0, 0, 5}, {0.1, 0.1, 0.5}, 1, -1));
}

}  // namespace
