/*
 * Checks the life of the shape buffers: createBuffers takes a list of shapes, fills a matching
 * list of polygon meshes and sizes the buffers for the largest of them, and deleteBuffers releases
 * them along with any mesh made by conversion. The shape list is both input and output, because
 * shapes that yield no mesh are dropped from it. The last two tests turn to tEdgeDetector, which
 * must refuse a mesh too large for its buffers and shapes it cannot handle.
 */
#include "tests/edges/edgesFixture.h"

#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShapeBuffersTest : public EdgesTest {
protected:
    // Full path names let two path arrays be compared in content and order, with readable output
    // on a mismatch.
    static std::vector<std::string> names(const MDagPathArray& paths) {
        std::vector<std::string> out;
        for (unsigned int i = 0; i < paths.length(); ++i)
            out.push_back(paths[i].fullPathName().asChar());
        return out;
    }
    static bool exists(const std::string& name) {
        MSelectionList list;
        return list.add(name.c_str()) && list.length() > 0;
    }
    // The surface gets its geometry from the maker node through the create connection. No shading
    // group is assigned here, which matters for conversion.
    void nurbsSphere(const std::string& name) {
        mel("createNode transform -n " + name);
        mel("createNode nurbsSurface -n " + name + "Shape -p " + name);
        mel("createNode makeNurbSphere -n " + name + "Maker");
        mel("connectAttr " + name + "Maker.outputSurface " + name + "Shape.create");
    }
};

TEST_F(ShapeBuffersTest, MeshesOnlyAreTheirOwnPolygonsAndNothingIsDeleted) {
    makeMesh("a", "polyCube", "w 1 h 1 d 1");
    makeMesh("b", "polyPlane", "w 1 h 1 sw 3 sh 2");
    MDagPathArray shapes, polys;
    shapes.append(dagPath("aShape"));
    shapes.append(dagPath("bShape"));
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    EXPECT_EQ(names(polys), names(shapes));
    EXPECT_EQ(buffers->convertedMeshes.length(), 0u);
    EXPECT_EQ(buffers->edgeVertexCount, 0);
    deleteBuffers(buffers);
    EXPECT_TRUE(exists("aShape") && exists("bShape"));
}

TEST_F(ShapeBuffersTest, MaximaComeFromDifferentMeshes) {
    // The strip has the most vertices, the subdivided cube the most faces and edges.
    makeMesh("strip", "polyPlane", "w 1 h 1 sw 30 sh 1");
    // Three divisions each way give 6 x 9 = 54 faces and 54 x 4 / 2 = 108 edges; the strip has 31
    // x 2 = 62 vertices.
    makeMesh("box", "polyCube", "w 1 h 1 d 1 sw 3 sh 3 sd 3");
    MDagPathArray shapes, polys;
    shapes.append(dagPath("stripShape"));
    shapes.append(dagPath("boxShape"));
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    // strip: 62 vertices, 30 faces, 91 edges; box: 56 vertices, 54 faces, 108 edges.
    EXPECT_EQ(buffers->maxVertices, 62);
    // Each maximum is taken on its own, so sizes copied from one mesh alone would fail here or
    // above.
    EXPECT_EQ(buffers->maxFaces, 54);
    EXPECT_EQ(buffers->maxEdges, 108);
    deleteBuffers(buffers);
}

TEST_F(ShapeBuffersTest, NurbsIsConvertedAndItsMeshDeletedWhileTheSurfaceStays) {
    nurbsSphere("ball");
    outlineShader("ink", {});
    // Conversion needs this assignment: a sphere without a shading group is dropped, as the
    // unassigned one below shows.
    mel("sets -e -forceElement inkSG ball");
    makeMesh("box", "polyCube", "w 1 h 1 d 1");
    MDagPathArray shapes, polys;
    shapes.append(dagPath("ballShape"));
    shapes.append(dagPath("boxShape"));
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    ASSERT_EQ(polys.length(), 2u);
    ASSERT_EQ(buffers->convertedMeshes.length(), 1u);
    const MDagPath converted = polys[0];
    EXPECT_TRUE(converted.hasFn(MFn::kMesh));
    EXPECT_TRUE(converted == buffers->convertedMeshes[0]);
    EXPECT_EQ(std::string(polys[1].fullPathName().asChar()), "|box|boxShape");
    // Both names are taken before deleteBuffers, because the path and the transform object refer
    // to nodes that it removes.
    const std::string meshName = converted.fullPathName().asChar();
    MObject transform = converted.transform();
    const std::string transformName = MFnDagNode(transform).fullPathName().asChar();
    deleteBuffers(buffers);
    EXPECT_FALSE(exists(meshName)) << meshName;
    // The transform above the converted mesh must go too, or an empty one would stay in the scene.
    EXPECT_FALSE(exists(transformName)) << transformName;
    EXPECT_TRUE(exists("ballShape"));
    EXPECT_TRUE(exists("boxShape"));
}

TEST_F(ShapeBuffersTest, ShapesThatGiveNoMeshLeaveBothLists) {
    makeMesh("first", "polyCube", "w 1 h 1 d 1");
    mel("createNode transform -n view");
    mel("createNode camera -n viewShape -p view");
    nurbsSphere("unassigned");
    makeMesh("last", "polyCube", "w 1 h 1 d 1");
    MDagPathArray shapes, polys;
    // The two rejected shapes stand side by side on purpose. Once viewShape is removed from index
    // 1, unassignedShape moves into its place, and a loop that stepped straight on to index 2
    // would miss it.
    for (const char* name : {"firstShape", "viewShape", "unassignedShape", "lastShape"})
        shapes.append(dagPath(name));
    setVerboseLogging(true);
    tShapeBuffers* buffers = nullptr;
    const std::string log = captureOutput([&] { buffers = createBuffers(shapes, polys); });
    ASSERT_NE(buffers, nullptr);
    const std::vector<std::string> meshes = {"|first|firstShape", "|last|lastShape"};
    // The input list shrinks together with polys, so one index still names a shape and its mesh in
    // both.
    EXPECT_EQ(names(shapes), meshes);
    EXPECT_EQ(names(polys), meshes);
    EXPECT_NE(log.find("     unsupported shape type : camera\n"), std::string::npos) << log;
    EXPECT_NE(log.find("conversion failed\n"), std::string::npos) << log;
    deleteBuffers(buffers);
}

TEST_F(ShapeBuffersTest, EmptyShapeListStillGivesUsableBuffers) {
    MDagPathArray shapes, polys;
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    // With no shapes the sizes are one, not zero, and the buffers still have to be deleted.
    EXPECT_EQ(buffers->maxEdges, 1);
    EXPECT_EQ(buffers->maxFaces, 1);
    EXPECT_EQ(polys.length(), 0u);
    deleteBuffers(buffers);
}

TEST_F(ShapeBuffersTest, MeshLargerThanTheBuffersIsRefused) {
    makeMesh("small", "polyPlane", "w 1 h 1 sw 1 sh 1");
    makeMesh("large", "polyPlane", "w 1 h 1 sw 8 sh 8");
    outlineShader("ink", {true, false, true, false});
    mel("sets -e -forceElement inkSG large");
    MDagPathArray shapes, polys;
    shapes.append(dagPath("smallShape"));
    // Sized for smallShape alone, with 4 vertices and 1 face, while largeShape has 9 x 9 = 81
    // vertices and 64 faces.
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    ASSERT_NE(buffers, nullptr);
    tCameraInfo camera;
    camera.eyePoint = MPoint(0, 10, 0);
    tEdgeDetector detector;
    // Initializing succeeds despite the size; the refusal comes only in processShadingGroups, once
    // the buffers are attached.
    ASSERT_TRUE(initializeDetector(detector, dagPath("largeShape"), dagPath("largeShape")));
    detector.buffers = buffers;
    detector.cameraInfo = &camera;
    detector.frame = &frameRecord;
    std::vector<tChainHandoff> handed;
    detector.handedChains = &handed;
    const std::string log = captureOutput([&] { detector.processShadingGroups(); });
    EXPECT_TRUE(handed.empty());
    EXPECT_NE(log.find("does not fit the frame's buffers"), std::string::npos) << log;
    deleteBuffers(buffers);
}

TEST_F(ShapeBuffersTest, DetectorRefusesInvalidPathsAndOtherShapeTypes) {
    mel("createNode transform -n view");
    mel("createNode camera -n viewShape -p view");
    tEdgeDetector detector;
    EXPECT_FALSE(initializeDetector(detector, MDagPath(), MDagPath()));
    EXPECT_FALSE(initializeDetector(detector, dagPath("viewShape"), dagPath("viewShape")));
    // Neither refusal leaves another shape type behind in the detector.
    EXPECT_EQ(detector.shapeType, tEdgeDetector::MeshShape);
}

}  // namespace
