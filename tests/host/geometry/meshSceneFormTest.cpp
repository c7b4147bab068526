/*
 * Checks the conversion between a mesh and the number lists and polyFaces text in which a scene
 * file stores it. A hand-written cube is loaded and examined, a built cube is written out and read
 * back, and the face parser is also run alone on text with entries it must skip. The final test
 * damages the stored cube in one place at a time and checks that loading fails with a message
 * naming the fault. Faces refer to edges by signed number, so much of the checking is about edge
 * direction.
 */
#include "geometry/meshSceneForm.h"

#include "meshFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::geometry::test {
namespace {

// The stored cube of a scene file saved by the host (points, edges and faces with uv lines).
SceneMeshData storedCube() {
    SceneMeshData data;
    data.points = {-0.5, 0.5, 0.5,  -0.5, -0.5, 0.5,  0.5,  0.5, 0.5,  0.5,  -0.5, 0.5,
                   0.5,  0.5, -0.5, 0.5,  -0.5, -0.5, -0.5, 0.5, -0.5, -0.5, -0.5, -0.5};
    // Each edge is three numbers: start vertex, end vertex and a smooth flag, where 0 means hard.
    // The 36 numbers make 12 edges.
    data.edges = {0, 1, 0, 2, 3, 0, 4, 5, 0, 6, 7, 0, 0, 2, 0, 1, 3, 0,
                  2, 4, 0, 3, 5, 0, 4, 6, 0, 5, 7, 0, 6, 0, 0, 7, 1, 0};
    // A reference r below zero means edge -r - 1 walked backwards, which lets edge 0 be reversed
    // too, as -1. The first face, 0 5 -2 -5, walks edge 0 from 0 to 1, edge 5 from 1 to 3, edge 1
    // backwards from 3 to 2 and edge 4 backwards from 2 to 0, so its vertices are 0, 1, 3, 2.
    data.faces =
        "f 4 0 5 -2 -5 \n\t\tmu 0 4 0 1 3 2 \n\t\tf 4 1 7 -3 -7 \n\t\tmu 0 4 2 3 5 4 \n"
        "\t\tf 4 2 9 -4 -9 \n\t\tmu 0 4 4 5 7 6 \n\t\tf 4 3 11 -1 -11 \n\t\tmu 0 4 6 7 9 8 \n"
        "\t\tf 4 -12 -10 -8 -6 \n\t\tmu 0 4 1 10 11 3 \n\t\tf 4 10 4 6 8 \n"
        "\t\tmu 0 4 12 0 2 13 ;";
    return data;
}

TEST(MeshSceneForm, StoredCubeLoads) {
    std::string error;
    const auto mesh = meshFromSceneData(storedCube(), error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->edgeCount(), 12);
    EXPECT_EQ(mesh->faceCount(), 6);
    EXPECT_EQ(ids(mesh->faceVertices(0)), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(ids(mesh->faceVertices(4)), (std::vector<int>{1, 7, 5, 3}));
    for (int e = 0; e < mesh->edgeCount(); ++e) {
        EXPECT_FALSE(mesh->edge(e).smooth) << "edge " << e;
        EXPECT_EQ(mesh->edgeFaces(e).size(), 2u) << "edge " << e;
    }
    for (int f = 0; f < mesh->faceCount(); ++f) {
        // Outward: the normal points the same way as the centre from the origin.
        EXPECT_NEAR(dot(mesh->polygonNormal(f), mesh->polygonCentre(f)), 0.5, 1e-12)
            << "face " << f;
    }
}

TEST(MeshSceneForm, RoundTripKeepsEverything) {
    Mesh cube = unitCube();
    // Edges built from polygons start out smooth, so two hard ones give the flags both values to
    // carry through.
    cube.setEdgeSmooth(2, false);
    cube.setEdgeSmooth(7, false);
    const SceneMeshData data = sceneDataFromMesh(cube);
    std::string error;
    const auto back = meshFromSceneData(data, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->points(), cube.points());
    ASSERT_EQ(back->edgeCount(), cube.edgeCount());
    for (int e = 0; e < cube.edgeCount(); ++e) {
        EXPECT_EQ(back->edge(e).v0, cube.edge(e).v0) << "edge " << e;
        EXPECT_EQ(back->edge(e).v1, cube.edge(e).v1) << "edge " << e;
        EXPECT_EQ(back->edge(e).smooth, cube.edge(e).smooth) << "edge " << e;
        EXPECT_EQ(ids(back->edgeFaces(e)), ids(cube.edgeFaces(e))) << "edge " << e;
    }
    ASSERT_EQ(back->faceCount(), cube.faceCount());
    for (int f = 0; f < cube.faceCount(); ++f) {
        // Comparing the signed references also fixes the walking direction and the edge each face
        // starts with, which the vertex loop alone would not fully show.
        EXPECT_EQ(ids(back->faceEdgeRefs(f)), ids(cube.faceEdgeRefs(f))) << "face " << f;
        EXPECT_EQ(ids(back->faceVertices(f)), ids(cube.faceVertices(f))) << "face " << f;
    }
    EXPECT_EQ(sceneDataFromMesh(*back).faces, data.faces);
}

TEST(MeshSceneForm, SkipsUvColourAndFaceColourEntries) {
    std::vector<int> counts;
    std::vector<int> refs;
    std::string error;
    ASSERT_TRUE(
        parsePolyFaces("f 3 0 1 2\nmu 0 3 0 1 2\nmu 1 3 4 5 6\nmc 0 3 0 0 0\nfc 3 1 1 1\n"
                       "f 3 -1 3 4;",
                       counts, refs, error))
        << error;
    EXPECT_EQ(counts, (std::vector<int>{3, 3}));
    // References come back as written, with the sign still encoded. No edge list is passed in, so
    // whether an edge exists has to be checked by the caller.
    EXPECT_EQ(refs, (std::vector<int>{0, 1, 2, -1, 3, 4}));
}

TEST(MeshSceneForm, MalformedDataIsRejectedWithAReason) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*edit)(SceneMeshData&);
        const char* message;
    };
    // The expected texts follow from the cube: 24 coordinates less one are 23, and edges[3] and
    // edges[5] are the start vertex and flag of edge 1. Its edges are numbered 0 to 11, so both 12
    // and its reversed form -13 are out of range. In the open loop, 1 7 -3 walks from 2 to 3, to 5
    // and to 4, and does not return to 2.
    const std::vector<Case> cases = {
        {"points not triples", [](SceneMeshData& d) { d.points.pop_back(); },
         "point list has 23 numbers"},
        {"edges not triples", [](SceneMeshData& d) { d.edges.pop_back(); },
         "edge list has 35 numbers"},
        {"bad smooth flag", [](SceneMeshData& d) { d.edges[5] = 2; }, "edge 1 has smooth flag 2"},
        {"edge vertex out of range", [](SceneMeshData& d) { d.edges[3] = 8; },
         "edge 1 uses vertex 8, but the mesh has 8 vertices"},
        {"edge reference out of range", [](SceneMeshData& d) { d.faces = "f 4 0 5 -2 12"; },
         "face 0 uses edge 12"},
        {"reversed reference out of range", [](SceneMeshData& d) { d.faces = "f 3 0 -13 1"; },
         "face 0 uses edge 12 (reference -13)"},
        {"open loop", [](SceneMeshData& d) { d.faces = "f 4 0 5 -2 -5\nf 3 1 7 -3"; },
         "face 1 is not a closed loop"},
        {"empty face", [](SceneMeshData& d) { d.faces = "f 0"; }, "face 0 has 0 edges"},
        {"unknown entry", [](SceneMeshData& d) { d.faces = "f 4 0 5 -2 -5\nq 1"; },
         "polyFaces line 2: unknown polyFaces entry 'q'"},
        {"truncated face", [](SceneMeshData& d) { d.faces = "f 4 0 5\n-2"; },
         "polyFaces line 2: expected 4 edges, found ''"},
        {"count not a number", [](SceneMeshData& d) { d.faces = "f x 0 5"; },
         "expected the number of edges, found 'x'"},
        {"hole", [](SceneMeshData& d) { d.faces = "f 4 0 5 -2 -5\nh 3 1 2 3"; },
         "polyFaces line 2: holed faces are not supported"},
    };
    for (const Case& c : cases) {
        // A fresh cube for each row keeps one edit from affecting the next.
        SceneMeshData data = storedCube();
        c.edit(data);
        std::string error;
        EXPECT_FALSE(meshFromSceneData(data, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace host::geometry::test
