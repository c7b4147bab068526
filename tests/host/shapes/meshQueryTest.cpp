/*
 * Checks what MFnMesh and the vertex, edge and polygon iterators report about small meshes with
 * known shapes. makeMesh turns a recipe into a shape, and the tests query it by index, by
 * iteration or through world space; the last test builds a mesh in a data object with no node at
 * all. Several tests ask for the same fact by two routes and compare the answers. The expected ids
 * follow the order of points and faces in the recipes, so reordering a recipe changes the numbers
 * here.
 */
#include "tests/host/shapes/shapeFixtures.h"

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using shapes_test::MeshRecipe;
using shapes_test::SceneTest;

// Copies into a std::vector so that a whole list can be compared and printed in one expectation.
std::vector<int> values(const MIntArray& array) {
    std::vector<int> result;
    for (unsigned int i = 0; i < array.length(); ++i) result.push_back(array[i]);
    return result;
}

struct TopologyCase {
    const char* name;
    // A function rather than a finished recipe, so the mesh description is built when the test
    // runs.
    MeshRecipe (*recipe)();
    int vertices;
    int edges;
    int faces;
    int boundaryEdges;
    // Above 2 when more than two faces meet at one edge, as in the fan.
    int maxFacesOnAnEdge;
};

class MeshTopologyTest : public SceneTest, public testing::WithParamInterface<TopologyCase> {};

TEST_P(MeshTopologyTest, CountsAndEdgeFacesAgreeWithTheShape) {
    const TopologyCase& c = GetParam();
    const MDagPath path = shapes_test::makeMesh(c.recipe());
    MFnMesh fn(path);
    EXPECT_EQ(c.vertices, fn.numVertices());
    EXPECT_EQ(c.edges, fn.numEdges());
    EXPECT_EQ(c.faces, fn.numPolygons());

    int boundary = 0;
    int widest = 0;
    int faceUses = 0;
    MItMeshEdge edges(path);
    EXPECT_EQ(c.edges, edges.count());
    for (; !edges.isDone(); edges.next()) {
        MIntArray faces;
        const int n = edges.getConnectedFaces(faces);
        EXPECT_EQ(static_cast<int>(faces.length()), n);
        boundary += edges.onBoundary() ? 1 : 0;
        // A boundary edge is one with exactly one face, so the fan's edge with three faces does
        // not count as boundary.
        EXPECT_EQ(n == 1, edges.onBoundary()) << "edge " << edges.index();
        widest = std::max(widest, n);
        faceUses += n;
    }
    EXPECT_EQ(c.boundaryEdges, boundary);
    EXPECT_EQ(c.maxFacesOnAnEdge, widest);
    // Every face edge is counted once from the edge side.
    int loopEdges = 0;
    for (MItMeshPolygon polygons(path); !polygons.isDone(); polygons.next()) {
        MIntArray faceEdges;
        polygons.getEdges(faceEdges);
        loopEdges += static_cast<int>(faceEdges.length());
    }
    // Both sums count face and edge pairs. For the cube that is 6 faces * 4 edges = 24 and 12
    // edges * 2 faces = 24; for the fan, 3 * 3 = 9 and 6 * 1 + 1 * 3 = 9.
    EXPECT_EQ(loopEdges, faceUses);
}

INSTANTIATE_TEST_SUITE_P(SmallMeshes, MeshTopologyTest,
                         testing::Values(TopologyCase{"cube", shapes_test::cube, 8, 12, 6, 0, 2},
                                         TopologyCase{"grid", shapes_test::grid, 9, 12, 4, 8, 2},
                                         TopologyCase{"fan", shapes_test::fan, 5, 7, 3, 6, 3},
                                         TopologyCase{"zeroArea", shapes_test::zeroArea, 4, 5, 2, 4,
                                                      2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, CubeNormalsPointOutwardsAndCornersAverageThem) {
    MFnMesh fn(shapes_test::makeMesh(shapes_test::cube()));
    // Listed by face index, so the order must match the order of the recipe's faces.
    const MVector expected[] = {{0, 0, 1},  {0, 1, 0}, {0, 0, -1},
                                {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < 6; ++f) {
        MVector normal;
        ASSERT_TRUE(fn.getPolygonNormal(f, normal));
        EXPECT_TRUE(normal.isEquivalent(expected[f], 1e-9)) << "face " << f << " " << normal;
    }
    MVector corner;
    // Vertex 3 is where the +x, +y and +z faces meet, so the average points along (1, 1, 1) and is
    // scaled to unit length.
    ASSERT_TRUE(fn.getVertexNormal(3, corner));
    EXPECT_TRUE(corner.isEquivalent(MVector(1, 1, 1).normal(), 1e-9)) << corner;
    // Face ids end at 5, so 6 is the first one past the end; it and the negative vertex id must
    // give a failed status.
    EXPECT_FALSE(fn.getPolygonNormal(6, corner));
    EXPECT_FALSE(fn.getVertexNormal(-1, corner));
}

TEST_F(SceneTest, GridNeighboursAndPolygonCentres) {
    const MDagPath path = shapes_test::makeMesh(shapes_test::grid());
    MItMeshVertex vertices(path);
    int previous = 0;
    // Vertex 4 is the middle of the 3 by 3 points, the only one with four neighbours and no
    // boundary edge.
    ASSERT_TRUE(vertices.setIndex(4, previous));
    MIntArray neighbours;
    ASSERT_TRUE(vertices.getConnectedVertices(neighbours));
    std::vector<int> around = values(neighbours);
    // Sorted because the order in which neighbours are given is not what is being checked.
    std::sort(around.begin(), around.end());
    EXPECT_EQ((std::vector<int>{1, 3, 5, 7}), around);
    EXPECT_FALSE(vertices.onBoundary());
    ASSERT_TRUE(vertices.setIndex(0, previous));
    // setIndex hands back the index the iterator stood on before the move.
    EXPECT_EQ(4, previous);
    vertices.getConnectedVertices(neighbours);
    EXPECT_EQ(2u, neighbours.length());
    EXPECT_TRUE(vertices.onBoundary());
    EXPECT_FALSE(vertices.setIndex(9, previous));

    MItMeshPolygon polygons(path);
    ASSERT_TRUE(polygons.setIndex(3, previous));
    EXPECT_TRUE(polygons.center().isEquivalent(MPoint(1.5, 0, -1.5)));
    MIntArray neighbourFaces;
    polygons.getConnectedFaces(neighbourFaces);
    // Face 0 meets face 3 only at the middle vertex, and sharing a corner does not make faces
    // connected; an edge is needed.
    EXPECT_EQ((std::vector<int>{1, 2}), values(neighbourFaces));
}

TEST_F(SceneTest, ZeroAreaFaceHasNoNormalAndIsReportedAsSuch) {
    const MDagPath path = shapes_test::makeMesh(shapes_test::zeroArea());
    MFnMesh fn(path);
    // Starts as a value that cannot be the answer, so the zero below proves that the call wrote
    // its result.
    MVector normal(9, 9, 9);
    // A face without area is not an error: the call succeeds and gives a zero vector.
    ASSERT_TRUE(fn.getPolygonNormal(0, normal));
    EXPECT_EQ(MVector(0, 0, 0), normal);
    MItMeshPolygon polygons(path);
    EXPECT_TRUE(polygons.zeroArea());
    polygons.next();
    EXPECT_FALSE(polygons.zeroArea());
    double area = 0;
    polygons.getArea(area);
    EXPECT_DOUBLE_EQ(1.0, area);
    // The vertex on the degenerate face only takes the good face's normal.
    ASSERT_TRUE(fn.getVertexNormal(1, normal));
    // With no usable normal to average, the vertex gets a zero vector and a successful status, not
    // a division by zero length.
    EXPECT_EQ(MVector(0, 0, 0), normal);
    ASSERT_TRUE(fn.getVertexNormal(3, normal));
    EXPECT_TRUE(normal.isEquivalent(MVector(0, 0, 1)));
}

TEST_F(SceneTest, WorldSpaceFollowsTheInstanceTransform) {
    MFnDagNode dag;
    MObject transform = dag.create("transform", "moved");
    shapes_test::setTriple(shapes_test::plugOf(transform, "translate"), 1, 2, 3);
    shapes_test::setTriple(shapes_test::plugOf(transform, "scale"), 2, 1, 1);
    shapes_test::setTriple(shapes_test::plugOf(transform, "rotate"), 0, 90, 0);
    const MDagPath path = shapes_test::makeMesh(shapes_test::cube(), transform);
    MFnMesh fn(path);

    MPoint point;
    // In numbers: scaling gives (1, -0.5, 0.5), the turn gives (0.5, -0.5, -1), and adding (1, 2,
    // 3) gives (1.5, 1.5, 2).
    ASSERT_TRUE(fn.getPoint(1, point, MSpace::kWorld));
    // (0.5, -0.5, 0.5) scaled in x, turned 90 degrees about y, then moved.
    EXPECT_TRUE(point.isEquivalent(MPoint(1.5, 1.5, 2.0), 1e-9)) << point;
    // Without a space argument the answer is in object space, so the transform must leave it
    // alone.
    ASSERT_TRUE(fn.getPoint(1, point));
    EXPECT_TRUE(point.isEquivalent(MPoint(0.5, -0.5, 0.5)));

    MVector normal;
    // The quarter turn about y takes +x to -z; the translation must not affect a direction.
    ASSERT_TRUE(fn.getPolygonNormal(4, normal, MSpace::kWorld));  // +x face
    EXPECT_TRUE(normal.isEquivalent(MVector(0, 0, -1), 1e-9)) << normal;
    ASSERT_TRUE(fn.getVertexNormal(3, normal, MSpace::kWorld));
    // The uneven scale changes the length of a transformed normal, so it has to be normalized
    // again afterwards.
    EXPECT_NEAR(1.0, normal.length(), 1e-12);

    MItMeshPolygon polygons(path);
    int previous = 0;
    polygons.setIndex(4, previous);
    // The centre of the +x face, (0.5, 0, 0), is scaled to (1, 0, 0), turned to (0, 0, -1) and
    // moved to (1, 2, 2).
    EXPECT_TRUE(polygons.center(MSpace::kWorld).isEquivalent(MPoint(1, 2, 2), 1e-9));
    MItMeshEdge edges(path);
    ASSERT_TRUE(edges.setIndex(0, previous));
    // Points are row vectors here, so the matrix stands on the right.
    EXPECT_TRUE(edges.point(0, MSpace::kWorld)
                    .isEquivalent(MPoint(-0.5, -0.5, 0.5) * path.inclusiveMatrix(), 1e-12));
    MPointArray points;
    fn.getPoints(points, MSpace::kWorld);
    EXPECT_TRUE(points[1].isEquivalent(MPoint(1.5, 1.5, 2.0), 1e-9));
}

TEST_F(SceneTest, EdgeVerticesAndHardnessFollowTheFaceLoops) {
    const MDagPath path = shapes_test::makeMesh(shapes_test::cube());
    MFnMesh fn(path);
    // Starts at -1, which is no vertex id, so ends left unwritten would fail the checks.
    int2 ends = {-1, -1};
    ASSERT_TRUE(fn.getEdgeVertices(0, ends));
    EXPECT_EQ(0, ends[0]);
    EXPECT_EQ(1, ends[1]);
    MItMeshEdge edges(path);
    EXPECT_EQ(0, edges.index(0));
    EXPECT_EQ(1, edges.index(1));
    // An edge has only ends 0 and 1; another end number gives -1.
    EXPECT_EQ(-1, edges.index(2));
    // Meshes made through the API start with smooth edges.
    EXPECT_TRUE(edges.isSmooth());
    MIntArray loop;
    fn.getPolygonVertices(1, loop);
    EXPECT_EQ((std::vector<int>{2, 3, 5, 4}), values(loop));
}

TEST_F(SceneTest, ComponentsRestrictTheIterators) {
    const MDagPath path = shapes_test::makeMesh(shapes_test::grid());
    MFnSingleIndexedComponent components;
    MObject faces = components.create(MFn::kMeshPolygonComponent);
    components.addElement(3);
    components.addElement(1);
    std::vector<int> visited;
    for (MItMeshPolygon polygons(path, faces); !polygons.isDone(); polygons.next())
        visited.push_back(static_cast<int>(polygons.index()));
    // The faces were added as 3, 1 but are visited in ascending order of index.
    EXPECT_EQ((std::vector<int>{1, 3}), visited);

    MStatus status;
    // Face components cannot restrict an edge iterator, and the mismatch is reported through the
    // status.
    MItMeshEdge wrongKind(path, faces, &status);
    EXPECT_FALSE(status);
}

TEST_F(SceneTest, MeshDataTakesAMeshWithoutANode) {
    MFnMeshData dataFn;
    MObject data = dataFn.create();
    ASSERT_TRUE(data.hasFn(MFn::kMeshData));
    const MeshRecipe recipe = shapes_test::fan();
    MFloatPointArray points;
    for (const auto& p : recipe.points) points.append(p[0], p[1], p[2]);
    // An array of length 3 filled with 3s: three faces of three corners each.
    MIntArray counts(3, 3);
    MIntArray connects;
    for (const auto& face : recipe.faces)
        for (int v : face) connects.append(v);
    MFnMesh fn;
    MStatus status;
    // When the owner is a data object, create fills it and returns that same object, not a new
    // node.
    EXPECT_EQ(data, fn.create(5, 3, points, counts, connects, data, &status));
    ASSERT_TRUE(status);
    // Three triangles have 9 sides, and the one edge they all share is counted three times: 9 - 2
    // = 7.
    EXPECT_EQ(7, MFnMesh(data).numEdges());
    MItMeshEdge edges(data);
    // This reuses counts as the output array and overwrites it, which is why the next create call
    // is given a new array of counts.
    EXPECT_EQ(3, edges.getConnectedFaces(counts));

    // Bad ids are refused with a status, not a crash.
    MIntArray badConnects(9, 7);
    // The nine entries fit three triangles, so only the ids are wrong: 7 lies beyond the vertices
    // 0 to 4.
    fn.create(5, 3, points, MIntArray(3, 3), badConnects, data, &status);
    EXPECT_FALSE(status);
}

}  // namespace
