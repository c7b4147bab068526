// A real scene whose meshes are built through chains of modelling history.
#include "tests/host/commands/commandFixture.h"

#include <host/sceneFile.h>

#include <maya/MDoubleArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string fridgeScene =
    std::string(INKLINE_TESTDATA_DIR) + "/scenes/Modelingclass2023-Whitebox-Fridge.ma";

std::vector<double> melDoubles(const std::string& code) {
    MDoubleArray values;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), values)) << code;
    return std::vector<double>(&values[0], &values[0] + values.length());
}

int facesOf(const std::string& shape) {
    MObject node = nodeNamed(shape);
    if (node.isNull()) return -1;
    MFnMesh mesh(node);
    return mesh.numPolygons();
}

}  // namespace

namespace {

class FridgeSceneTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        std::string error;
        ASSERT_TRUE(host::openScene(fridgeScene, &error)) << error;
    }
};

// Each mesh's face count follows from its history: the doors are a cube with face 5 extruded
// five times (26), five faces deleted (21), its hole closed (22) and four more deleted (18);
// the handle is a cube extruded four times (22), mirrored (44), cut back to 22 faces, extruded
// once more and two faces deleted (24); a leg is an 8-sided cylinder of two rows (32) with one
// face deleted.
TEST_F(FridgeSceneTest, MeshesHaveTheFacesTheirHistoryMakes) {
    EXPECT_EQ(facesOf("DoorsShape"), 18);
    EXPECT_EQ(facesOf("Handle"), 24);
    EXPECT_EQ(facesOf("|Fridge_base|Leg1|LegShape1"), 31);
    EXPECT_EQ(facesOf("Fridge_baseShape"), 6);
}

// Each extrusion of the doors' face 5 was made on the result of the one before, and the host
// recorded that face's world-space box in it (compBoundingBoxMin/Max): so the box of face 5 in
// one extrusion's output, moved by the next one's input matrix, is the box the next recorded.
TEST_F(FridgeSceneTest, ExtrusionsPutTheFaceWhereTheNextOneFoundIt) {
    for (int k = 1; k <= 4; ++k) {
        const std::string node = "polyExtrudeFace" + std::to_string(k);
        const std::string next = "polyExtrudeFace" + std::to_string(k + 1);
        MObject extrudeNode = nodeNamed(node);
        MFnDependencyNode extrude(extrudeNode);
        MObject output = extrude.findPlug("output").asMObject();
        MFnMesh mesh(output);
        ASSERT_EQ(mesh.numPolygons(), 6 + 4 * k) << node;
        MPointArray points;
        mesh.getPoints(points);
        MIntArray corners;
        mesh.getPolygonVertices(5, corners);
        MMatrix world;
        const auto matrixValues = melDoubles("getAttr " + next + ".ix");
        ASSERT_EQ(matrixValues.size(), 16u);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) world[r][c] = matrixValues[static_cast<size_t>(r * 4 + c)];
        MPoint low(1e30, 1e30, 1e30), high(-1e30, -1e30, -1e30);
        for (unsigned int i = 0; i < corners.length(); ++i) {
            const MPoint p = points[static_cast<unsigned int>(corners[i])] * world;
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], p[axis]);
                high[axis] = std::max(high[axis], p[axis]);
            }
        }
        const auto recordedLow = melDoubles("getAttr " + next + ".cbn");
        const auto recordedHigh = melDoubles("getAttr " + next + ".cbx");
        ASSERT_EQ(recordedLow.size(), 3u);
        ASSERT_EQ(recordedHigh.size(), 3u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], recordedLow[static_cast<size_t>(axis)], 1e-4) << next << axis;
            EXPECT_NEAR(high[axis], recordedHigh[static_cast<size_t>(axis)], 1e-4) << next << axis;
        }
    }
}

}  // namespace
