// Names given to the host: plain names, wildcards, DAG paths and plugs; selection lists and
// the active selection.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestLocator;
using dgtest::TestNode;

// A scene of DG nodes blob1, blob2, blab1 and a DAG of
//   |grp|arm|armShape   (armShape also instanced as |leg|armShape)
//   |leg
class SelectionTest : public GraphTest {
protected:
    // Creation order matters to the pattern tests: "b*b?" expects blob1, blob2, blab1, the order
    // of this loop and not of the alphabet.
    void SetUp() override {
        GraphTest::SetUp();
        for (const char* name : {"blob1", "blob2", "blab1"}) createNode(TestNode::typeName, name);
        grp = createDagNode("transform", "grp");
        arm = createDagNode("transform", "arm", grp);
        armShape = createDagNode(TestLocator::typeName, "armShape", arm);
        leg = createDagNode("transform", "leg");
    }
    // Opt-in for tests that need two paths to one shape. The ASSERT leaves only this helper when
    // it fails; the calling test runs on.
    void instanceUnderLeg() {
        // The last argument keeps the existing parent. Without it the shape would move from arm to
        // leg instead of being instanced.
        ASSERT_TRUE(MFnDagNode(leg).addChild(armShape, MFnDagNode::kNextPos, true));
    }
    // Gives the items as the list itself names them, which may be shorter than what was added:
    // "|grp|arm" comes back as "arm". Standard strings let a failed comparison print both sides.
    static std::vector<std::string> strings(const MSelectionList& list) {
        MStringArray items;
        list.getSelectionStrings(items);
        std::vector<std::string> result;
        for (unsigned int i = 0; i < items.length(); ++i) result.push_back(items[i].asChar());
        return result;
    }
    // Fetches the selection anew on each call, so a result taken before a change does not follow
    // it.
    static std::vector<std::string> active() {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        return strings(list);
    }
    // A name that cannot be added is reported but does not stop the rest. EXPECT is needed here,
    // as ASSERT cannot be used in a function that returns a value.
    static MSelectionList listOf(const std::vector<const char*>& names) {
        MSelectionList list;
        for (const char* name : names) EXPECT_TRUE(list.add(name)) << name;
        return list;
    }

    // Handles to the DAG nodes that SetUp makes. armShape stands for the node whichever parent it
    // is reached through, so checks on one instance go through MDagPath.
    MObject grp, arm, armShape, leg;
};

// Runs each name through add on a list of its own and checks both the status and the strings that
// come back.
TEST_F(SelectionTest, NamesPatternsAndPathsSelectWhatTheyMatch) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;  // selection strings; empty when add fails
    };
    // A pattern without matches fails just like an unknown plain name. Each star in a path stands
    // for one node, so "|*|*|armShape" passes through grp and arm. Plugs may be given by short
    // names and come back in long form with their parents: "blob1.incg" gives
    // "blob1.inColor.inColorG". The last cases are refused for a bad index: one on inFloat, one
    // that is no number, a negative one, one too large and one without its closing bracket; or for
    // a child that inColor does not have.
    const std::vector<Case> cases = {
        {"blob1", {"blob1"}},
        {"blob*", {"blob1", "blob2"}},
        {"bl?b1", {"blob1", "blab1"}},
        {"b*1", {"blob1", "blab1"}},
        {"b*b?", {"blob1", "blob2", "blab1"}},
        {"nothing", {}},
        {"nothing*", {}},
        {"", {}},
        {"arm", {"arm"}},
        {"|grp|arm", {"arm"}},
        {"grp|arm", {"arm"}},
        {"|grp", {"grp"}},
        {"|arm", {}},  // not at the top
        {"leg|arm", {}},
        {"grp|arm|armShape", {"armShape"}},
        {"*|armShape", {"armShape"}},
        {"|*|*|armShape", {"armShape"}},
        {"a*|armShape", {"armShape"}},
        {"|grp|*", {"arm"}},
        {"blob1.inFloat", {"blob1.inFloat"}},
        {"blob1.inf", {"blob1.inFloat"}},
        {"blob1.inColor.inColorG", {"blob1.inColor.inColorG"}},
        {"blob1.incg", {"blob1.inColor.inColorG"}},
        {"blob1.inArray[3]", {"blob1.inArray[3]"}},
        {"blob1.inca[2].elv", {"blob1.inCompoundArray[2].elementValue"}},
        {"blob1.inCompoundArray[2]", {"blob1.inCompoundArray[2]"}},
        {"b*1.inInt", {"blob1.inInt", "blab1.inInt"}},
        {"grp|arm.translateX", {"arm.translate.translateX"}},
        {"blob1.noSuch", {}},
        {"blob1.inFloat[2]", {}},
        {"blob1.inArray[x]", {}},
        {"blob1.inArray[-1]", {}},
        {"blob1.inArray[99999999999999999999]", {}},
        {"blob1.inArray[2", {}},
        {"blob1.inColor.inA", {}},
    };
    for (const Case& c : cases) {
        MSelectionList list;
        const MStatus status = list.add(c.name);
        // An empty expectation doubles as the sign that add must fail, so a case cannot ask for
        // success with no items.
        EXPECT_EQ(static_cast<bool>(status), !c.expected.empty()) << "'" << c.name << "'";
        // Compared after failures too: a refused name must leave nothing behind in the list.
        EXPECT_EQ(strings(list), c.expected) << "'" << c.name << "'";
    }
}

TEST_F(SelectionTest, ItemsGiveTheirNodesPathsAndPlugs) {
    // The order fixes the indices used below: 0 is a DG node, 1 a DAG path, 2 a plug.
    MSelectionList list = listOf({"blob2", "grp|arm|armShape", "blob1.inArray[3]"});
    ASSERT_EQ(list.length(), 3u);
    MObject node;
    ASSERT_TRUE(list.getDependNode(0, node));
    EXPECT_EQ(MFnDependencyNode(node).name(), "blob2");
    MDagPath path;
    EXPECT_FALSE(list.getDagPath(0, path));  // a DG node has no path
    ASSERT_TRUE(list.getDagPath(1, path));
    EXPECT_EQ(path.fullPathName(), "|grp|arm|armShape");
    ASSERT_TRUE(list.getDependNode(1, node));
    // Asked for its node, a path item gives the one at its end, not grp or arm.
    EXPECT_EQ(node, armShape);
    MPlug plug;
    // A path item without an attribute is no plug, so the call has to fail.
    EXPECT_FALSE(list.getPlug(1, plug));
    ASSERT_TRUE(list.getPlug(2, plug));
    EXPECT_EQ(plug.logicalIndex(), 3u);
    ASSERT_TRUE(list.getDependNode(2, node));  // the plug's node
    EXPECT_EQ(MFnDependencyNode(node).name(), "blob1");
    // With three items, index 3 is the first one past the end.
    EXPECT_FALSE(list.getDependNode(3, node));

    // Adding what is there already changes nothing.
    EXPECT_TRUE(list.add("blob2"));
    // Until now arm was only part of the shape's path and not an item, so this add takes the
    // length from 3 to 4.
    EXPECT_TRUE(list.add(arm));
    EXPECT_EQ(list.length(), 4u);
    EXPECT_TRUE(list.hasItem(arm));
    // Removing the first item moves the others down and keeps their order; the index past the end
    // is refused and changes nothing.
    EXPECT_TRUE(list.remove(0));
    EXPECT_FALSE(list.remove(9));
    EXPECT_EQ(strings(list), (std::vector<std::string>{"armShape", "blob1.inArray[3]", "arm"}));
}

// The component parameter's default is the shared null object, bound to a non-const reference:
// a path's component goes to a caller's object only, and the null object stays null for everyone.
TEST_F(SelectionTest, APathsComponentNeverReachesTheSharedNullObject) {
    MFnSingleIndexedComponent faces;
    // Any component that is not null would do; it is only carried along with the path.
    MObject component = faces.create(MFn::kMeshPolygonComponent);
    ASSERT_TRUE(faces.addElement(2));
    MDagPath shapePath;
    // The shape has a single parent in this test, so the path found can only be the one through
    // arm.
    ASSERT_TRUE(MDagPath::getAPathTo(armShape, shapePath));
    MSelectionList list;
    ASSERT_TRUE(list.add(shapePath, component));

    MDagPath path;
    // Leaves the component argument out, which binds the shared null object; the item's component
    // must not be written there.
    ASSERT_TRUE(list.getDagPath(0, path));
    EXPECT_EQ(path.fullPathName(), "|grp|arm|armShape");
    EXPECT_TRUE(MObject::kNullObj.isNull());
    EXPECT_EQ(MObject::kNullObj.apiType(), MFn::kInvalid);

    MObject received;
    // The same item with an object of the caller's own: this shows that the list did hold a
    // component to give in the call above.
    ASSERT_TRUE(list.getDagPath(0, path, received));
    EXPECT_EQ(received, component);
    EXPECT_TRUE(MObject::kNullObj.isNull());
}

// Compares full paths, since both instances end in the same name. A parent's name picks one
// instance, while a wildcard parent gives both, the one through arm first.
TEST_F(SelectionTest, InstancedNodesAreNamedThroughTheirPaths) {
    instanceUnderLeg();
    struct Case {
        const char* name;
        std::vector<std::string> expected;  // full path names
    };
    const std::vector<Case> cases = {
        {"leg|armShape", {"|leg|armShape"}},
        {"arm|armShape", {"|grp|arm|armShape"}},
        {"|leg|armShape", {"|leg|armShape"}},
        {"*|armShape", {"|grp|arm|armShape", "|leg|armShape"}},
    };
    for (const Case& c : cases) {
        MSelectionList list;
        EXPECT_TRUE(list.add(c.name)) << c.name;
        std::vector<std::string> paths;
        for (unsigned int i = 0; i < list.length(); ++i) {
            MDagPath path;
            EXPECT_TRUE(list.getDagPath(i, path)) << c.name;
            paths.push_back(path.fullPathName().asChar());
        }
        EXPECT_EQ(paths, c.expected) << c.name;
    }
}

// The steps build on each other: each starts from the selection the one before it left, so they
// cannot be reordered or dropped singly.
TEST_F(SelectionTest, ActiveSelectionFollowsTheListAdjustment) {
    struct Step {
        std::vector<const char*> names;
        MGlobal::ListAdjustment adjustment;
        std::vector<std::string> expected;
    };
    // Adding blab1 and blob1 appends only blab1, as blob1 is selected already. Removing leg, which
    // is not selected, is no error. The XOR step takes blab1 out and puts leg in. Adding at the
    // head puts arm and blob1 first, with blob1 still listed once.
    const std::vector<Step> steps = {
        {{"blob1", "blob2"}, MGlobal::kReplaceList, {"blob1", "blob2"}},
        {{"blab1", "blob1"}, MGlobal::kAddToList, {"blob1", "blob2", "blab1"}},
        {{"blob2"}, MGlobal::kRemoveFromList, {"blob1", "blab1"}},
        {{"leg"}, MGlobal::kRemoveFromList, {"blob1", "blab1"}},
        {{"blab1", "leg"}, MGlobal::kXORWithList, {"blob1", "leg"}},
        {{"arm", "blob1"}, MGlobal::kAddToHeadOfList, {"arm", "blob1", "leg"}},
        {{"grp"}, MGlobal::kReplaceList, {"grp"}},
    };
    for (const Step& step : steps) {
        MSelectionList list = listOf(step.names);
        ASSERT_TRUE(MGlobal::setActiveSelectionList(list, step.adjustment));
        EXPECT_EQ(active(), step.expected) << "after adjustment " << step.adjustment;
    }
    EXPECT_TRUE(MGlobal::selectByName("blob*", MGlobal::kReplaceList));
    EXPECT_EQ(active(), (std::vector<std::string>{"blob1", "blob2"}));
    // A failed lookup keeps the old selection, even though the adjustment asks to replace it.
    EXPECT_FALSE(MGlobal::selectByName("nothing", MGlobal::kReplaceList));
    EXPECT_EQ(active(), (std::vector<std::string>{"blob1", "blob2"}));
    MSelectionList byName;
    EXPECT_TRUE(MGlobal::getSelectionListByName("bl?b1", byName));
    EXPECT_EQ(strings(byName), (std::vector<std::string>{"blob1", "blab1"}));
    EXPECT_TRUE(MGlobal::clearSelectionList());
    EXPECT_TRUE(active().empty());
}

TEST_F(SelectionTest, DeletedNodesLeaveTheActiveSelection) {
    instanceUnderLeg();
    // Two of the four items are the same node by different paths, and they count separately.
    MSelectionList selected = listOf({"blob1", "leg|armShape", "grp|arm|armShape", "arm"});
    MGlobal::setActiveSelectionList(selected, MGlobal::kReplaceList);
    EXPECT_EQ(active().size(), 4u);
    // SetUp keeps no handle to blob1, so it is looked up by name.
    MObject blob = [] {
        MSelectionList list;
        list.add("blob1");
        MObject node;
        list.getDependNode(0, node);
        return node;
    }();
    MGlobal::deleteNode(blob);
    // Deleting the leg removes the instance below it, but not the other path.
    MGlobal::deleteNode(leg);
    EXPECT_EQ(active(), (std::vector<std::string>{"armShape", "arm"}));
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    MDagPath path;
    // The string "armShape" does not tell which instance is left; the full path does.
    ASSERT_TRUE(list.getDagPath(0, path));
    EXPECT_EQ(path.fullPathName(), "|grp|arm|armShape");
    // Deleting the top of the hierarchy takes arm and armShape with it, and both leave the
    // selection.
    MGlobal::deleteNode(grp);
    EXPECT_TRUE(active().empty());
}

}  // namespace
