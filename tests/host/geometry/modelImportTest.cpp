#include "geometry/modelImport.h"

#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

std::string fixture(const char* name) {
    return std::string(GEOMETRY_FIXTURE_DIR) + "/modelImport/" + name;
}

std::string sharedModel(const char* name) {
    return std::string(INKLINE_TESTDATA_DIR) + "/models/" + name;
}

int boundaryEdgeCount(const Mesh& mesh) {
    int count = 0;
    for (int e = 0; e < mesh.edgeCount(); ++e) count += mesh.onBoundary(e);
    return count;
}

TEST(ModelImport, SharedModelsHaveTheirKnownCounts) {
    struct Case {
        const char* file;
        int vertices;
        int edges;
        int faces;
        bool closed;
    };
    // The bunny is one closed genus-0 surface, so E = V + F - 2. Suzanne is a once-subdivided
    // base of 507 points, 1005 edges and 500 faces: 2012 points, 3978 quad edges and 1968
    // quads, each quad split in two by one more edge.
    const std::vector<Case> cases = {
        {"bunny.obj", 1839, 1839 + 3674 - 2, 3674, true},
        {"suzanne.obj", 2012, 3978 + 1968, 3936, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto meshes = importModel(sharedModel(c.file), error);
        ASSERT_TRUE(meshes) << error;
        ASSERT_EQ(meshes->size(), 1u) << c.file;
        const Mesh& mesh = meshes->front().mesh;
        EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.file;
        EXPECT_EQ(mesh.edgeCount(), c.edges) << c.file;
        EXPECT_EQ(mesh.faceCount(), c.faces) << c.file;
        if (c.closed) {
            EXPECT_EQ(boundaryEdgeCount(mesh), 0) << c.file;
        }
        for (int e = 0; e < mesh.edgeCount(); ++e) {
            ASSERT_FALSE(mesh.edgeFaces(e).empty()) << c.file << " edge " << e;
        }
    }
    std::string error;
    const auto bunny = importModel(sharedModel("bunny.obj"), error);
    ASSERT_TRUE(bunny) << error;
    const BoundingBox box = bunny->front().mesh.boundingBox();
    EXPECT_NEAR(box.min.y, 0.0, 0.05);
    EXPECT_NEAR(box.max.y, 9.65, 0.05);
}

TEST(ModelImport, FormatsKeepPolygonsAndShareEdges) {
    struct Case {
        const char* file;
        int vertices;
        int edges;
        int faces;
        unsigned cornersPerFace;
    };
    const std::vector<Case> cases = {
        {"quads.ply", 6, 7, 2, 4},
        {"triangles.stl", 4, 5, 2, 3},
        {"placed.gltf", 4, 5, 2, 3},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto meshes = importModel(fixture(c.file), error);
        ASSERT_TRUE(meshes) << c.file << ": " << error;
        ASSERT_EQ(meshes->size(), 1u) << c.file;
        const Mesh& mesh = meshes->front().mesh;
        EXPECT_EQ(mesh.vertexCount(), c.vertices) << c.file;
        EXPECT_EQ(mesh.edgeCount(), c.edges) << c.file;
        EXPECT_EQ(mesh.faceCount(), c.faces) << c.file;
        // The two faces share exactly one edge.
        EXPECT_EQ(boundaryEdgeCount(mesh), c.edges - 1) << c.file;
        for (int f = 0; f < mesh.faceCount(); ++f) {
            EXPECT_EQ(mesh.faceVertices(f).size(), c.cornersPerFace) << c.file << " face " << f;
            expectNear(mesh.polygonNormal(f), {0, 0, 1}, 1e-6, std::string(c.file) + " normal");
        }
    }
}

TEST(ModelImport, NodeTransformsAreAppliedAndReturned) {
    std::string error;
    const auto meshes = importModel(fixture("placed.gltf"), error);
    ASSERT_TRUE(meshes) << error;
    const ImportedMesh& placed = meshes->front();
    EXPECT_NE(placed.name.find("child"), std::string::npos) << placed.name;
    // Scaled by 2 in the child, moved by 10 along x in the parent.
    const BoundingBox box = placed.mesh.boundingBox();
    expectNear(box.min, {10, 0, 0}, 1e-6, "min");
    expectNear(box.max, {12, 2, 0}, 1e-6, "max");
    expectNear(placed.worldMatrix.transformPoint({1, 1, 1}), {12, 2, 2}, 1e-6, "matrix");
}

TEST(ModelImport, UnreadableFilesGiveOneLineNamingTheFile) {
    for (const std::string& path : {fixture("missing.obj"), fixture("broken.ply")}) {
        std::string error;
        EXPECT_FALSE(importModel(path, error)) << path;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace host::geometry::test
