// A real scene whose meshes are built through chains of modelling history.
#include "tests/host/commands/commandFixture.h"

#include <host/sceneFile.h>

#include <maya/MFnMesh.h>

#include <string>

namespace {

const std::string fridgeScene =
    std::string(INKLINE_TESTDATA_DIR) + "/scenes/Modelingclass2023-Whitebox-Fridge.ma";

int facesOf(const std::string& shape) {
    MObject node = nodeNamed(shape);
    return node.isNull() ? -1 : MFnMesh(node).numPolygons();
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

// Each mesh's face count follows from its history: the handle is a cube with face 5 extruded
// five times (26), five faces deleted (21) and its hole closed (22); a leg is an 8-sided
// cylinder of two rows (32 faces) with one deleted.
TEST_F(FridgeSceneTest, MeshesHaveTheFacesTheirHistoryMakes) {
    EXPECT_EQ(facesOf("Handle"), 22);
    EXPECT_EQ(facesOf("|Fridge_base|Leg1|LegShape1"), 31);
    EXPECT_EQ(facesOf("Fridge_baseShape"), 6);
}

}  // namespace
