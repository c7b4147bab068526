#include "geometry/modelImport.h"

#include "geometry/isolatedModelRead.h"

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

// A unit cube in each format: eight points shared by all its faces, and hard edges exactly
// where the file gives the two faces different normals, the cube's twelve edges; triangulated
// formats keep their face diagonals smooth. A file without normals has smooth edges only.
TEST(ModelImport, CubesKeepTheirHardEdgesInEveryFormat) {
    struct Case {
        const char* file;
        int edges;
        int faces;
        int hardEdges;
    };
    const std::vector<Case> cases = {
        {"cube.obj", 12, 6, 12},   {"cube.ply", 12, 6, 12}, {"cube.stl", 18, 12, 12},
        {"cube.gltf", 18, 12, 12}, {"cube.dae", 12, 6, 12}, {"cube.off", 12, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto meshes = importModel(fixture(c.file), error);
        ASSERT_TRUE(meshes) << error;
        ASSERT_EQ(meshes->size(), 1u);
        const Mesh& mesh = meshes->front().mesh;
        EXPECT_EQ(mesh.vertexCount(), 8);
        EXPECT_EQ(mesh.edgeCount(), c.edges);
        EXPECT_EQ(mesh.faceCount(), c.faces);
        EXPECT_EQ(boundaryEdgeCount(mesh), 0);
        int hard = 0;
        for (int e = 0; e < mesh.edgeCount(); ++e) {
            hard += !mesh.edge(e).smooth;
            const IndexSpan faces = mesh.edgeFaces(e);
            ASSERT_EQ(faces.size(), 2u) << "edge " << e;
            const Vec3 a = mesh.polygonNormal(faces[0]);
            const Vec3 b = mesh.polygonNormal(faces[1]);
            const bool corner = a.x * b.x + a.y * b.y + a.z * b.z < 0.5;
            if (c.hardEdges > 0) {
                EXPECT_EQ(!mesh.edge(e).smooth, corner) << "edge " << e;
            }
        }
        EXPECT_EQ(hard, c.hardEdges);
    }
}

// Each face keeps the material the file gives it, with the material's diffuse colour; a file
// that names none gives the importer's stand-in.
TEST(ModelImport, FacesKeepTheirMaterials) {
    std::string error;
    const auto meshes = importModel(fixture("cube.obj"), error);
    ASSERT_TRUE(meshes) << error;
    const ImportedMesh& cube = meshes->front();
    ASSERT_EQ(cube.faceMaterials.size(), 6u);
    std::vector<std::string> names;
    for (const int material : cube.faceMaterials) {
        ASSERT_LT(static_cast<size_t>(material), cube.materials.size());
        names.push_back(cube.materials[static_cast<size_t>(material)].name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"blue", "blue", "blue", "blue", "red", "red"}));
    const ModelMaterial& red = cube.materials[static_cast<size_t>(cube.faceMaterials[4])];
    EXPECT_FALSE(red.isDefault);
    EXPECT_FLOAT_EQ(red.diffuse[0], 0.9f);
    EXPECT_FLOAT_EQ(red.diffuse[1], 0.1f);
    EXPECT_FLOAT_EQ(red.diffuse[2], 0.1f);

    const auto plain = importModel(fixture("cube.stl"), error);
    ASSERT_TRUE(plain) << error;
    for (const int material : plain->front().faceMaterials)
        EXPECT_TRUE(plain->front().materials[static_cast<size_t>(material)].isDefault);
}

// Formats are those the import library reads, by extension in any case.
TEST(ModelImport, FormatsAreThoseTheLibraryReads) {
    for (const char* path : {"a.obj", "a.PLY", "a.stl", "a.gltf", "a.glb", "a.dae", "a.fbx",
                             "a.3ds", "a.off", "dir.v2/a.Obj"})
        EXPECT_TRUE(isModelFormat(path)) << path;
    for (const char* path : {"a.ma", "a.txt", "a", "dir.obj/a", ".obj/"})
        EXPECT_FALSE(isModelFormat(path)) << path;
}

TEST(ModelImport, UnreadableFilesGiveOneLineNamingTheFile) {
    for (const std::string& path :
         {fixture("missing.obj"), fixture("broken.ply"), fixture("brokenBinary.stl")}) {
        std::string error;
        EXPECT_FALSE(importModel(path, error)) << path;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace host::geometry::test

namespace host::geometry::test {
namespace {

// The import library never finishes a PLY file that stops after its format line; the read is
// stopped at its time limit with one line naming the file, and the next read works.
TEST(ModelImport, AReadThatNeverEndsIsStopped) {
    ModelReadLimits limits;
    limits.seconds = 1.0;
    ModelDescription model;
    std::string error;
    const std::string path = fixture("endlessHeader.ply");
    EXPECT_FALSE(readModelIsolated(path, model, error, limits));
    EXPECT_EQ(error.rfind(path + ": cannot read model: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(readModelIsolated(fixture("cube.obj"), model, error, limits)) << error;
    EXPECT_EQ(model.pieces.size(), 1u);
}

// A small file gets seconds, a large one more, never beyond the cap; so the endless PLY of a
// few bytes is stopped after about 5 s under the default limits, not after two minutes.
TEST(ModelImport, TheTimeLimitGrowsWithTheFileSize) {
    struct Case {
        unsigned long long bytes;
        double cap;
        double seconds;
    };
    constexpr unsigned long long megabyte = 1024 * 1024;
    const Case cases[] = {{0, 120, 5},
                          {100, 120, 5.00001},
                          {10 * megabyte, 120, 6},
                          {200 * megabyte, 120, 25},
                          {5000 * megabyte, 120, 120},
                          {0, 2, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(modelReadSeconds(c.bytes, c.cap), c.seconds, 1e-4) << c.bytes;

    ModelDescription model;
    std::string error;
    EXPECT_FALSE(readModelIsolated(fixture("endlessHeader.ply"), model, error));
    EXPECT_NE(error.find("within 5 s"), std::string::npos) << error;
}

// What the child process sends survives the trip, and a message cut short is refused rather
// than read past its end.
TEST(ModelImport, ModelsSurviveEncodingAndCutMessagesAreRefused) {
    ModelDescription model;
    std::string error;
    ASSERT_TRUE(readModelFile(fixture("cube.obj"), model, error)) << error;
    const std::string bytes = encodeModel(model);
    ModelDescription decoded;
    ASSERT_TRUE(decodeModel(bytes, decoded));
    ASSERT_EQ(decoded.pieces.size(), 1u);
    EXPECT_EQ(decoded.pieces[0].faceVertices, model.pieces[0].faceVertices);
    EXPECT_EQ(decoded.pieces[0].hardEdges, model.pieces[0].hardEdges);
    EXPECT_EQ(decoded.materials.size(), model.materials.size());
    for (const size_t cut : {size_t(0), size_t(7), bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(decodeModel(bytes.substr(0, cut), decoded)) << cut;
    EXPECT_FALSE(decodeModel(bytes + "x", decoded));
}

}  // namespace
}  // namespace host::geometry::test
