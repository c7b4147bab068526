// Face groups (the faces groupParts tags for per-face shading) follow their faces through
// edits that renumber or add faces.
#include "tests/host/commands/commandFixture.h"

#include "dg/scene.h"
#include "shapes/shapeGeometry.h"

#include <host/scene.h>

#include <map>
#include <vector>

namespace {

std::map<int, std::vector<int>> groupsOf(const std::string& nodeName) {
    const auto nodes = host::scene().nodesNamed(nodeName);
    if (nodes.empty()) return {};
    auto data = host::meshDataOf(nodes.front());
    return data ? data->faceGroups : std::map<int, std::vector<int>>{};
}

TEST_F(CommandTest, FaceGroupsFollowTheirFacesThroughEdits) {
    ASSERT_TRUE(melSucceeds(
        "polyCube; createNode groupParts -n parts; setAttr parts.gi 5;"
        "setAttr parts.ic -type componentList 1 \"f[1]\"; connectAttr polyCube1.out parts.ig;"
        "createNode deleteComponent -n cut; setAttr cut.dc -type componentList 1 \"f[0]\";"
        "connectAttr parts.og cut.ig;"
        "createNode polyExtrudeFace -n lift; setAttr lift.ics -type componentList 1 \"f[0]\";"
        "setAttr lift.ltz 1; connectAttr cut.og lift.ip;"
        "connectAttr -f lift.out pCubeShape1.i;"));
    // The cube's face 1 is face 0 once face 0 is gone; its walls join it when it is lifted.
    EXPECT_EQ(groupsOf("pCubeShape1")[5], (std::vector<int>{0, 5, 6, 7, 8}));
}

}  // namespace
