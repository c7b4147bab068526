// The commands that put a modelling node into a mesh's history.
#include "tests/host/commands/commandFixture.h"

#include <maya/MFnMesh.h>
#include <maya/MPoint.h>

#include <string>
#include <vector>

namespace {

int facesOf(const std::string& shape) {
    MObject node = nodeNamed(shape);
    if (node.isNull()) return -1;
    MFnMesh mesh(node);
    return mesh.numPolygons();
}

int hardEdgesOf(const std::string& shape) {
    MObject node = nodeNamed(shape);
    MFnMesh mesh(node);
    int hard = 0;
    for (int e = 0; e < mesh.numEdges(); ++e) hard += mesh.isEdgeSmooth(e) ? 0 : 1;
    return hard;
}

TEST_F(CommandTest, PolySmoothPutsASmoothNodeAfterTheMeshsHistory) {
    mel("polyCube");
    EXPECT_EQ(melStrings("polySmooth -dv 2 pCube1"), std::vector<std::string>{"polySmoothFace1"});
    EXPECT_EQ(facesOf("pCubeShape1"), 96);
    // The cube's settings stay live: two subdivisions along x make 10 faces, 160 smoothed.
    mel("setAttr polyCube1.sw 2");
    EXPECT_EQ(facesOf("pCubeShape1"), 160);
}

// A mesh without history keeps its mesh, tweaks included, in an intermediate shape; the tweaks
// are not laid on a second time after the new node.
TEST_F(CommandTest, PolySmoothKeepsAMeshWithoutHistoryAndItsTweaksOnce) {
    mel("polyCube -ch 0");
    mel("setAttr pCubeShape1.pt[0] 0 1 0");
    mel("polySmooth -dv 0 pCube1");
    MObject shape = nodeNamed("pCubeShape1");
    MFnMesh mesh(shape);
    ASSERT_EQ(mesh.numPolygons(), 6);
    MPoint corner;
    mesh.getPoint(0, corner);
    EXPECT_DOUBLE_EQ(corner.y, 0.5);
    EXPECT_EQ(melInt("getAttr pCubeShape1Orig.io"), 1);
}

TEST_F(CommandTest, PolySoftEdgeSetsHardnessOfAllOrListedEdges) {
    mel("polyCube; polySphere");
    mel("polySoftEdge -a 180 pCube1");
    EXPECT_EQ(hardEdgesOf("pCubeShape1"), 0);
    mel("select -r pSphere1; polySoftEdge -a 0 pSphere1.e[0:9]");
    EXPECT_EQ(hardEdgesOf("pSphereShape1"), 10);
}

// A component list that does not parse fails the command before anything changes.
TEST_F(CommandTest, HistoryCommandsLeaveTheSceneAsItWasWhenTheyFail) {
    mel("polyCube -ch 0");
    mel("setAttr pCubeShape1.pt[0] 0 1 0");
    EXPECT_FALSE(melSucceeds("polySoftEdge -a 30 pCube1.e[x]"));
    EXPECT_TRUE(nodeNamed("pCubeShape1Orig").isNull());
    EXPECT_TRUE(nodeNamed("polySoftEdge1").isNull());
    MObject shape = nodeNamed("pCubeShape1");
    MFnMesh mesh(shape);
    MPoint corner;
    mesh.getPoint(0, corner);
    EXPECT_DOUBLE_EQ(corner.y, 0.5);
}

TEST_F(CommandTest, HistoryCommandsRefuseWhatIsNotAMesh) {
    mel("createNode transform -n empty");
    EXPECT_FALSE(melSucceeds("polySmooth empty"));
    EXPECT_FALSE(melSucceeds("polySoftEdge -a 30 nothingThere"));
    mel("select -cl");
    EXPECT_FALSE(melSucceeds("polySmooth"));
    EXPECT_EQ(errorLines().size(), 3u);
}

}  // namespace
