#include "tests/edges/edgesFixture.h"

#include <host/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A mesh as explicit points (x y z triples) and polygons.
struct tMeshData {
    std::vector<double> points;
    std::vector<std::vector<int>> faces;
};

class CreaseTest : public EdgesTest {};

// Edges drawn as Smooth: each chain of n vertices holds n - 1 edges, a closed one too.
int smoothEdgeCount(const tPassResult& result) {
    int edges = 0;
    for (const tChainHandoff& chain : result.chains)
        if (chain.edgeType == Smooth) edges += chain.count - 1;
    return edges;
}

// A 2-unit cube of eight shared corners whose edges are all smooth, so that only creases can
// make its folds hard edges.
tMeshData softCube() {
    return {{-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,  //
             -1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1},
            {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}}};
}

struct tCreaseCase {
    const char* name;
    const char* mesh;                    // "cube", "bevel" or "sphere"
    std::vector<std::string> transform;  // "attribute value" on the mesh's transform
    MPoint eye;
    bool smoothEdges;
    float creaseAngle;
    int expectedSmoothEdges;
};

// From a corner, three faces of the cube face the eye and meet in three 90-degree folds. The
// cube with every edge bevelled, seen from above, shows its top face, the four chamfers round
// it (45 degrees from the top) and the four corner triangles (35.3 degrees from each chamfer):
// 4 + 8 inner folds. Stretched three times along z, the same folds open to 71.6 and 43.5
// degrees in world space, though not in the mesh's own. A smooth sphere's neighbouring faces
// are at most 18 degrees apart: no crease at 20 degrees or more.
TEST_F(CreaseTest, InnerEdgesSharperThanTheAngleAreHard) {
    const MPoint corner(10, 10, 10), above(0, 0, 10), farAbove(0, 0, 20);
    const std::vector<tCreaseCase> cases = {
        {"cube, creases off", "cube", {}, corner, true, 0, 0},
        {"cube at 40", "cube", {}, corner, true, 40, 3},
        {"cube at 89", "cube", {}, corner, true, 89, 3},
        {"cube at 91", "cube", {}, corner, true, 91, 0},
        {"cube at 180", "cube", {}, corner, true, 180, 0},
        {"cube at 40 with hard edges off", "cube", {}, corner, false, 40, 0},
        {"bevelled cube, creases off", "bevel", {}, above, true, 0, 0},
        {"bevelled cube at 30", "bevel", {}, above, true, 30, 12},
        {"bevelled cube at 40", "bevel", {}, above, true, 40, 4},
        {"bevelled cube at 50", "bevel", {}, above, true, 50, 0},
        {"stretched bevelled cube at 40", "bevel", {"scaleZ 3"}, farAbove, true, 40, 12},
        {"stretched bevelled cube at 50", "bevel", {"scaleZ 3"}, farAbove, true, 50, 4},
        {"stretched bevelled cube at 75", "bevel", {"scaleZ 3"}, farAbove, true, 75, 0},
        {"turned bevelled cube at 40",
         "bevel",
         {"rotateX 90", "scale 2 2 2"},
         MPoint(0, -20, 0),
         true,
         40,
         4},
        {"sphere at 40", "sphere", {}, above, true, 40, 0},
        {"sphere at 20", "sphere", {}, above, true, 20, 0},
    };
    for (const tCreaseCase& c : cases) {
        host::newScene();
        frameRecord.shaders.clear();
        const std::string mesh = c.mesh;
        if (mesh == "cube") {
            const tMeshData cube = softCube();
            makeMesh("shape", cube.points, cube.faces);
        } else if (mesh == "bevel") {
            makeMesh("shape", "polyCube", "w 2 h 2 d 2");
            mel("createNode polyBevel3 -n shapeBevel");
            mel("setAttr shapeBevel.f 0.2");
            mel("setAttr shapeBevel.sa 180");
            mel("connectAttr shapeMaker.output shapeBevel.ip");
            mel("connectAttr -f shapeBevel.out shapeShape.inMesh");
        } else {
            makeMesh("shape", "polySphere", "r 1 sa 20 sh 20");
        }
        for (const std::string& setting : c.transform) mel("setAttr shape." + setting);
        outlineShader("ink", {true, c.smoothEdges, false, false});
        mel("setAttr ink.creaseAngle " + std::to_string(c.creaseAngle));
        mel("sets -e -forceElement inkSG shape");
        const tPassResult result = runPass("shapeShape", c.eye);
        EXPECT_EQ(smoothEdgeCount(result), c.expectedSmoothEdges) << c.name;
        // The outline itself is untouched by creases.
        const bool outlined =
            std::any_of(result.chains.begin(), result.chains.end(), [](const tChainHandoff& chain) {
                return chain.edgeType == Silhouette && chain.closed;
            });
        EXPECT_TRUE(outlined) << c.name << ": no closed silhouette";
    }
}

// Every drawn segment as (class, one end, other end), the ends rounded and ordered, sorted:
// what the strokes show, whatever the vertex ids and the chains' starting points.
using tSegments = std::vector<std::tuple<int, std::vector<long>, std::vector<long>>>;

std::vector<long> rounded(const MPoint& p) {
    return {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
}

tSegments segments(const tPassResult& result) {
    tSegments out;
    for (size_t c = 0; c < result.chains.size(); ++c) {
        const std::vector<MPoint>& points = result.points[c];
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            std::vector<long> a = rounded(points[i]), b = rounded(points[i + 1]);
            if (b < a) std::swap(a, b);
            out.emplace_back(result.chains[c].edgeType, a, b);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// (count, closed, class) of every chain, sorted.
std::vector<std::tuple<int, bool, int>> chainShapes(const tPassResult& result) {
    std::vector<std::tuple<int, bool, int>> out;
    for (const tChainHandoff& chain : result.chains)
        out.emplace_back(chain.count, chain.closed, chain.edgeType);
    std::sort(out.begin(), out.end());
    return out;
}

std::string describe(const std::vector<std::tuple<int, bool, int>>& chains) {
    std::ostringstream text;
    for (const auto& [count, closed, type] : chains)
        text << "(" << count << (closed ? " closed" : " open") << " class " << type << ") ";
    return text.str();
}

// A sphere of `rings` x `columns` quads (triangles at the poles), radius 1, as an exporter writes
// it when `split`: a seam column whose points repeat the first column's, and a pole point per
// column. Welded, every position is one vertex.
tMeshData uvSphere(int rings, int columns, bool split) {
    std::vector<double> points;
    const int seamColumns = split ? columns + 1 : columns;
    const double pi = 3.14159265358979323846;
    for (int r = 1; r < rings; ++r) {
        for (int c = 0; c < seamColumns; ++c) {
            const double polar = pi * r / rings, around = 2 * pi * (c % columns) / columns;
            points.insert(points.end(), {std::sin(polar) * std::cos(around), std::cos(polar),
                                         std::sin(polar) * std::sin(around)});
        }
    }
    const int ringPoints = static_cast<int>(points.size() / 3);
    const int poleCopies = split ? columns : 1;
    for (int pole = 0; pole < 2; ++pole)
        for (int c = 0; c < poleCopies; ++c) points.insert(points.end(), {0, pole ? -1.0 : 1.0, 0});
    auto ring = [&](int r, int c) { return (r - 1) * seamColumns + (split ? c : c % columns); };
    auto pole = [&](int which, int c) { return ringPoints + which * poleCopies + (split ? c : 0); };
    std::vector<std::vector<int>> faces;
    for (int c = 0; c < columns; ++c) {
        faces.push_back({pole(0, c), ring(1, c + 1), ring(1, c)});
        for (int r = 1; r + 1 < rings; ++r)
            faces.push_back({ring(r, c), ring(r, c + 1), ring(r + 1, c + 1), ring(r + 1, c)});
        faces.push_back({ring(rings - 1, c), ring(rings - 1, c + 1), pole(1, c)});
    }
    return {points, faces};
}

// The same 2-unit cube with four points of its own on each face, as exporters write a
// flat-shaded cube.
tMeshData splitCube() {
    const double corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const int loops[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    std::vector<double> points;
    std::vector<std::vector<int>> faces;
    for (const auto& loop : loops) {
        std::vector<int> face;
        for (int corner : loop) {
            face.push_back(static_cast<int>(points.size() / 3));
            points.insert(points.end(), corners[corner], corners[corner] + 3);
        }
        faces.push_back(face);
    }
    return {points, faces};
}

struct tSeamCase {
    const char* name;
    const char* mesh;  // "sphere" or "cube"
    tEdgeSwitches switches;
    MPoint eye;
};

class SeamTest : public EdgesTest {
protected:
    tPassResult render(const std::string& mesh, bool split, const tSeamCase& c) {
        host::newScene();
        frameRecord.shaders.clear();
        if (mesh == "sphere") {
            const tMeshData sphere = uvSphere(12, 16, split);
            makeMesh("shape", sphere.points, sphere.faces);
        } else if (split) {
            const tMeshData cube = splitCube();
            makeMesh("shape", cube.points, cube.faces);
        } else {
            // The welded twin: the host's cube, whose folds are hard edges.
            makeMesh("shape", "polyCube", "w 2 h 2 d 2");
        }
        outlineShader("ink", c.switches);
        mel("sets -e -forceElement inkSG shape");
        return runPass("shapeShape", c.eye);
    }
};

// A mesh split at its seams draws what its welded twin draws: the silhouette runs on across
// the seam in one closed loop, the seam is no border, and where the split points carry
// different normals (the cube's folds) the seam is a hard edge.
TEST_F(SeamTest, SplitMeshDrawsWhatItsWeldedTwinDraws) {
    const std::vector<tSeamCase> cases = {
        {"sphere, silhouette", "sphere", {}, MPoint(7, 4, 7)},
        {"sphere, silhouette and border", "sphere", {true, false, true, false}, MPoint(7, 4, 7)},
        {"sphere seen along its seam", "sphere", {true, false, true, false}, MPoint(10, 1, 0.5)},
        {"cube, silhouette and hard edges", "cube", {true, true, false, false}, MPoint(10, 10, 10)},
        {"cube, every class", "cube", {true, true, true, true}, MPoint(4, -3, 9)},
    };
    for (const tSeamCase& c : cases) {
        const tPassResult welded = render(c.mesh, false, c);
        const tPassResult split = render(c.mesh, true, c);
        ASSERT_FALSE(welded.chains.empty()) << c.name;
        EXPECT_EQ(chainShapes(split), chainShapes(welded))
            << c.name << ": split " << describe(chainShapes(split)) << ", welded "
            << describe(chainShapes(welded));
        EXPECT_EQ(segments(split), segments(welded)) << c.name;
        for (const tChainHandoff& chain : split.chains)
            EXPECT_NE(chain.edgeType, Boundary) << c.name << ": a seam was drawn as a border";
    }
}

// The split cube's seams are its folds, hard edges as the welded cube's are, and each welded
// corner's normal is that of all its faces, as on the welded twin.
TEST_F(SeamTest, WeldedCornersTakeTheNormalOfAllTheirFaces) {
    host::newScene();
    frameRecord.shaders.clear();
    const tMeshData cube = splitCube();
    makeMesh("split", cube.points, cube.faces);
    outlineShader("ink", {true, true, false, false});
    mel("sets -e -forceElement inkSG split");
    const tPassResult result = runPass("splitShape", MPoint(10, 10, 10));
    int hardEdges = 0;
    for (size_t c = 0; c < result.chains.size(); ++c) {
        if (result.chains[c].edgeType == Smooth) hardEdges += result.chains[c].count - 1;
        for (size_t i = 0; i < result.points[c].size(); ++i) {
            const MPoint& p = result.points[c][i];
            // A corner's normal points out along its diagonal, as the welded cube's does.
            const MVector diagonal = MVector(p.x, p.y, p.z).normal();
            EXPECT_NEAR(result.normals[c][i] * diagonal, 1.0, 1e-6) << describe(p);
        }
    }
    EXPECT_EQ(hardEdges, 3);
}

// The faces of `whole` in columns [first, last) of a uvSphere(rings, columns, false), as a
// mesh of its own: the points those faces use, renumbered.
tMeshData sphereColumns(const tMeshData& whole, int rings, int first, int last) {
    tMeshData part;
    std::vector<int> renumbered(whole.points.size() / 3, -1);
    // uvSphere lists each column's faces together: a pole triangle, the quads, a pole triangle.
    for (int c = first; c < last; ++c) {
        for (int r = 0; r < rings; ++r) {
            std::vector<int> face;
            for (int v : whole.faces[static_cast<size_t>(c * rings + r)]) {
                int& id = renumbered[static_cast<size_t>(v)];
                if (id < 0) {
                    id = static_cast<int>(part.points.size() / 3);
                    part.points.insert(part.points.end(), whole.points.begin() + 3 * v,
                                       whole.points.begin() + 3 * v + 3);
                }
                face.push_back(id);
            }
            part.faces.push_back(face);
        }
    }
    return part;
}

// A sphere exported as two meshes, one a half, draws what the whole sphere draws: the
// silhouette runs on from one mesh into the other, no border is drawn where they meet, and
// a part of the seam that both sides show is drawn once. Moving one half off breaks the seam.
TEST_F(SeamTest, MeshesThatMeetAtTheirBordersDrawWhatOneMeshDraws) {
    const int rings = 12, columns = 16;
    const tMeshData whole = uvSphere(rings, columns, false);
    const std::vector<tSeamCase> cases = {
        {"silhouette", "sphere", {}, MPoint(7, 4, 7)},
        {"silhouette and border", "sphere", {true, false, true, false}, MPoint(7, 4, 7)},
        {"seam in front", "sphere", {true, false, true, true}, MPoint(2, 3, 10)},
    };
    for (const tSeamCase& c : cases) {
        host::newScene();
        frameRecord.shaders.clear();
        makeMesh("whole", whole.points, whole.faces);
        outlineShader("ink", c.switches);
        mel("sets -e -forceElement inkSG whole");
        const tPassResult one = runPass("wholeShape", c.eye);

        host::newScene();
        frameRecord.shaders.clear();
        const tMeshData left = sphereColumns(whole, rings, 0, columns / 2);
        const tMeshData right = sphereColumns(whole, rings, columns / 2, columns);
        makeMesh("left", left.points, left.faces);
        makeMesh("right", right.points, right.faces);
        outlineShader("ink", c.switches);
        mel("sets -e -forceElement inkSG left right");
        const tPassResult two = runPass(std::vector<std::string>{"leftShape", "rightShape"}, c.eye);
        ASSERT_FALSE(one.chains.empty()) << c.name;
        EXPECT_EQ(segments(two), segments(one)) << c.name;

        mel("setAttr right.translateX 0.001");
        const tPassResult apart =
            runPass(std::vector<std::string>{"leftShape", "rightShape"}, c.eye);
        EXPECT_NE(segments(apart), segments(one)) << c.name << ": moved apart";
    }
}

}  // namespace
