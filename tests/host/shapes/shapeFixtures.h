#ifndef INKLINE_TESTS_HOST_SHAPES_SHAPEFIXTURES_H
#define INKLINE_TESTS_HOST_SHAPES_SHAPEFIXTURES_H

#include <maya/MDagPath.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace shapes_test {

// A small mesh given by points and vertex loops.
struct MeshRecipe {
    std::vector<std::vector<float>> points;
    std::vector<std::vector<int>> faces;
};

// The unit cube in the host's numbering.
inline MeshRecipe cube() {
    return {{{-0.5f, -0.5f, 0.5f},
             {0.5f, -0.5f, 0.5f},
             {-0.5f, 0.5f, 0.5f},
             {0.5f, 0.5f, 0.5f},
             {-0.5f, 0.5f, -0.5f},
             {0.5f, 0.5f, -0.5f},
             {-0.5f, -0.5f, -0.5f},
             {0.5f, -0.5f, -0.5f}},
            {{0, 1, 3, 2}, {2, 3, 5, 4}, {4, 5, 7, 6}, {6, 7, 1, 0}, {1, 7, 5, 3}, {6, 0, 2, 4}}};
}

// An open 2 x 2 grid of quads in the xz plane, normals up: vertex 4 in the middle.
inline MeshRecipe grid() {
    MeshRecipe recipe;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            recipe.points.push_back({static_cast<float>(column), 0.0f, static_cast<float>(-row)});
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const int a = row * 3 + column;
            recipe.faces.push_back({a, a + 1, a + 4, a + 3});
        }
    return recipe;
}

// Three triangles on the edge 0-1: a non-manifold fan.
inline MeshRecipe fan() {
    return {{{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}, {0.5f, 0, 1}},
            {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}};
}

// A triangle whose corners lie on one line, next to an ordinary one.
inline MeshRecipe zeroArea() {
    return {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}};
}

// Makes a mesh shape through the API under a new transform, and gives the shape's path.
inline MDagPath makeMesh(const MeshRecipe& recipe, MObject parent = MObject::kNullObj) {
    MFloatPointArray points;
    for (const auto& p : recipe.points) points.append(p[0], p[1], p[2]);
    MIntArray counts;
    MIntArray connects;
    for (const auto& face : recipe.faces) {
        counts.append(static_cast<int>(face.size()));
        for (int v : face) connects.append(v);
    }
    MFnMesh fn;
    MStatus status;
    fn.create(static_cast<int>(points.length()), static_cast<int>(counts.length()), points, counts,
              connects, parent, &status);
    EXPECT_TRUE(status);
    return fn.dagPath();
}

// Sets a plug of a node found by name.
inline MPlug plugOf(MObject node, const char* attribute) {
    return MFnDependencyNode(node).findPlug(attribute);
}

inline void setTriple(MPlug plug, double x, double y, double z) {
    plug.child(0).setValue(x);
    plug.child(1).setValue(y);
    plug.child(2).setValue(z);
}

// A fresh scene for each test, and a clean one after it.
class SceneTest : public testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

}  // namespace shapes_test

#endif
