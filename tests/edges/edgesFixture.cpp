/*
 * Builds small Maya scenes and drives the edge stage over them, so that a test states only a
 * scene, an eye point and the chains it expects. The helpers create meshes and shading groups, and
 * the test itself assigns one to the other before a pass. Rendered shaders are listed in
 * frameRecord, which runPass hands to the detector, so listing has to come before the pass.
 * runPass copies points and normals out of the shape buffers before deleting them, so its result
 * outlives the buffers.
 */
#include "tests/edges/edgesFixture.h"

#include "base/log.h"
#include "scene/dgQueries.h"

#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPxNode.h>

#include <gtest/gtest.h>

#include <sstream>

// The verbose setting is not part of the fixture object, so a test that turns it on would
// otherwise leave it on for the next one.
void EdgesTest::TearDown() {
    setVerboseLogging(false);
    PluginTest::TearDown();
}

MStatus EdgesTest::initializeDetector(tEdgeDetector& detector, MDagPath polyPath,
                                      MDagPath shapePath) {
    MStatus status;
    detector.initialize(polyPath, shapePath, &status);
    return status;
}

void EdgesTest::listRendered(const std::string& name) {
    // Keyed as the compute keys it, by the node's own object; a name without a node gets a
    // key of its own.
    MObject shader;
    MPxNode* user =
        getNodeByName(name.c_str(), shader) ? MFnDependencyNode(shader).userNode() : nullptr;
    // A deque keeps its elements in place when it grows at the end, so the address of each stored
    // name stays valid as a key. Listing the same missing name twice gives two keys.
    const void* key = user ? static_cast<const void*>(user) : &unnamedKeys.emplace_back(name);
    frameRecord.shaders.addShader(key, name.c_str());
}

void EdgesTest::makeMesh(const std::string& name, const std::string& creator,
                         const std::string& settings) {
    mel("createNode transform -n " + name);
    mel("createNode mesh -n " + name + "Shape -p " + name);
    mel("createNode " + creator + " -n " + name + "Maker");
    std::istringstream words(settings);
    // Words are read in pairs, so a last attribute without a value is dropped: "w 2 h" sets only
    // w.
    std::string attribute, value;
    while (words >> attribute >> value) mel("setAttr " + name + "Maker." + attribute + " " + value);
    mel("connectAttr " + name + "Maker.output " + name + "Shape.inMesh");
}

void EdgesTest::makeMesh(const std::string& name, const std::vector<double>& points,
                         const std::vector<std::vector<int>>& polygons) {
    MFloatPointArray vertices;
    // Comparing i + 2 leaves out an incomplete last triple (7 numbers give 2 points) and holds for
    // an empty list, where size() - 2 would wrap round.
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        vertices.append(static_cast<float>(points[i]), static_cast<float>(points[i + 1]),
                        static_cast<float>(points[i + 2]));
    // MFnMesh takes the polygons flattened: {0, 2, 3, 1} and {0, 1, 5, 4} become counts 4, 4 and
    // connects 0, 2, 3, 1, 0, 1, 5, 4.
    MIntArray counts, connects;
    for (const auto& polygon : polygons) {
        counts.append(static_cast<int>(polygon.size()));
        for (int v : polygon) connects.append(v);
    }
    MFnDagNode transform;
    MObject parent = transform.create("transform", name.c_str());
    MFnMesh mesh;
    MStatus status;
    MObject shape =
        mesh.create(static_cast<int>(vertices.length()), static_cast<int>(counts.length()),
                    vertices, counts, connects, parent, &status);
    ASSERT_TRUE(status) << "mesh " << name << " not created";
    MFnDagNode(shape).setName((name + "Shape").c_str());
}

void EdgesTest::outlineShader(const std::string& name, tEdgeSwitches switches, bool rendered) {
    mel("createNode inklineShader -n " + name);
    // createNode leaves its node selected, and without -empty the new set would take the selection
    // as its members.
    mel("sets -renderable true -noSurfaceShader true -empty -name " + name + "SG");
    mel("connectAttr " + name + ".outColor " + name + "SG.surfaceShader");
    mel("createNode brush -n " + name + "Brush");
    mel("connectAttr " + name + "Brush.message " + name + ".globalPen");
    auto set = [&](const char* attribute, bool on) {
        mel("setAttr " + name + "." + attribute + " " + (on ? "1" : "0"));
    };
    set("renderSilhouetteEdges", switches.silhouette);
    set("renderSmoothEdges", switches.smooth);
    set("renderBoundaryEdges", switches.boundary);
    set("renderMaterialEdges", switches.material);
    if (rendered) listRendered(name.c_str());
}

void EdgesTest::plainShadingGroup(const std::string& name) {
    mel("shadingNode -asShader lambert -n " + name + "Material");
    mel("sets -renderable true -noSurfaceShader true -empty -name " + name);
    mel("connectAttr " + name + "Material.outColor " + name + ".surfaceShader");
}

tPassResult EdgesTest::runPass(const std::string& shape, const MPoint& eye) {
    return runPass(std::vector<std::string>{shape}, eye);
}

tPassResult EdgesTest::runPass(const std::vector<std::string>& shapeNames, const MPoint& eye) {
    tPassResult result;
    MDagPathArray shapes, polys;
    for (const std::string& name : shapeNames) shapes.append(dagPath(name));
    const std::string shape = shapeNames.empty() ? "" : shapeNames.front();
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    EXPECT_NE(buffers, nullptr);
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned,
    // hence the explicit return.
    if (!buffers) return result;
    EXPECT_EQ(polys.length(), shapes.length()) << shape << " gave no mesh";
    tCameraInfo camera;
    camera.eyePoint = eye;
    for (unsigned int i = 0; i < polys.length(); ++i) {
        tEdgeDetector detector;
        EXPECT_TRUE(initializeDetector(detector, polys[i], shapes[i])) << shape;
        detector.buffers = buffers;
        detector.cameraInfo = &camera;
        detector.frame = &frameRecord;
        // The chain list is shared by the shapes of the pass. If the first shape gave 3 chains,
        // the second one's start at index 3, which keeps points[i] and normals[i] in step with
        // chains[i].
        const size_t before = result.chains.size();
        detector.handedChains = &result.chains;
        detector.processShadingGroups();
        // The chain list holds the last group's chains only; their points are read now.
        for (size_t c = before; c < result.chains.size(); ++c) {
            std::vector<MPoint> points;
            std::vector<MVector> normals;
            for (int position : result.chains[c].positions) {
                points.push_back(buffers->chainPoints[position]);
                normals.push_back(buffers->chainNormals[position]);
            }
            result.points.push_back(points);
            result.normals.push_back(normals);
        }
    }
    deleteBuffers(buffers);
    return result;
}

std::string describe(const MPoint& point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ", " << point.z << ")";
    return text.str();
}
