// Chaining on real meshes: the edge lists that detection leaves on imported models, with two
// outline shading groups and cameras all round, are linked exactly as the direct walk links
// them.
#include "tests/edges/edgesFixture.h"
#include "tests/edges/referenceChainWalk.h"

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MStringArray.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class RealMeshChainTest : public EdgesTest {};

struct tModelCase {
    const char* file;
    const char* secondGroupFaces;  // faces moved into the second outline group
    std::vector<MPoint> eyes;
};

// Each model is detected once per eye and group. The edge list left in the buffers is then chained
// again by the reference walk, and both results must agree.
TEST_F(RealMeshChainTest, ImportedModelsChainAsTheDirectWalkDoes) {
    const std::vector<tModelCase> cases = {
        {"bunny.obj", "f[0:1499]", {MPoint(0, 4.8, 40), MPoint(-30, 25, -20), MPoint(15, -10, 5)}},
        // A polygon soup: every edge is on the border of its quad.
        {"suzanne.obj", "f[2000:3935]", {MPoint(0, 0, 6), MPoint(5, 3, -4)}},
    };
    for (const tModelCase& c : cases) {
        SCOPED_TRACE(c.file);
        host::newScene();
        // Entries are keyed by the address of a node's object, so those from the previous model's
        // scene must not stay listed.
        frameRecord.shaders.clear();
        MStringArray created;
        const std::string model = std::string(INKLINE_TESTDATA_DIR) + "/models/" + c.file;
        ASSERT_TRUE(MGlobal::executeCommand(("file -import \"" + model + "\"").c_str(), created));
        ASSERT_EQ(created.length(), 1u);
        MDagPath imported = dagPath(created[0].asChar());
        ASSERT_TRUE(imported.extendToShape());
        const std::string shape = imported.fullPathName().asChar();
        outlineShader("inkA", {true, true, true, true});
        outlineShader("inkB", {true, true, true, true});
        mel("sets -e -forceElement inkASG " + shape);
        // The whole shape goes to inkA first and -forceElement then moves this face range to inkB.
        // In the reverse order inkA would take every face back.
        mel("sets -e -forceElement inkBSG " + shape + "." + c.secondGroupFaces);

        MDagPathArray shapes, polys;
        shapes.append(dagPath(shape));
        tShapeBuffers* buffers = createBuffers(shapes, polys);
        ASSERT_NE(buffers, nullptr);
        ASSERT_EQ(polys.length(), 1u);
        MObjectArray groups;
        MIntArray faceGroups;
        ASSERT_TRUE(MFnMesh(polys[0]).getConnectedShaders(0, groups, faceGroups));
        ASSERT_EQ(groups.length(), 2u);
        tCameraInfo camera;
        // One detector serves all eyes of a model. It keeps a pointer to camera, so setting
        // eyePoint below is enough to move the view.
        tEdgeDetector detector;
        ASSERT_TRUE(initializeDetector(detector, polys[0], shapes[0]));
        detector.buffers = buffers;
        detector.cameraInfo = &camera;
        std::set<int> classesSeen;
        for (const MPoint& eye : c.eyes) {
            camera.eyePoint = eye;
            // The mesh path stays the same while the eye moves, so the path remembered in the
            // buffers is reset to an empty one for each eye. Both groups of that eye then run
            // without another reset.
            buffers->cachePath = MDagPath();
            for (unsigned int group = 0; group < groups.length(); ++group) {
                const std::string where = describe(eye) + ", group " + std::to_string(group);
                tShaderSettings settings;
                // Both shaders are created with the same switches, so the groups differ in their
                // faces and not in the edge classes asked for.
                getShaderSettings(node(group ? "inkB" : "inkA"), settings);
                ASSERT_TRUE(detector.polyEdgeDetect(settings, static_cast<int>(group), &faceGroups))
                    << where;
                // edgeVertexCount counts entries, not edges: 3 edges fill 6 entries here and 6 in
                // edgeTypes, as each edge's class stands at both of its vertices.
                const std::vector<int> vertices(buffers->edgeVertices,
                                                buffers->edgeVertices + buffers->edgeVertexCount);
                const std::vector<int> types(buffers->edgeTypes,
                                             buffers->edgeTypes + buffers->edgeVertexCount);
                const tReferenceChains reference = referenceChainWalk(vertices, types);
                const std::vector<int> chains(buffers->chains,
                                              buffers->chains + buffers->chainLength);
                const std::vector<int> chainTypes(buffers->chainTypes,
                                                  buffers->chainTypes + buffers->chainLength);
                // The vectors are compared entry by entry, so the order of the chains, their
                // direction and their starting vertex must match too, not just the set of linked
                // edges.
                EXPECT_EQ(chains, reference.chains) << where;
                EXPECT_EQ(chainTypes, reference.chainTypes) << where;
                // Classes are gathered over all eyes and groups of one model, so a single view may
                // show just one class without failing the check below.
                classesSeen.insert(types.begin(), types.end());
            }
        }
        // The comparison covered more than one kind of chain.
        EXPECT_GE(classesSeen.size(), 2u);
        deleteBuffers(buffers);
    }
}

}  // namespace
