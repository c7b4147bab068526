// The DAG: transform matrices, paths, instancing, shapes under transforms, and deletion.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestLocator;

using Triple = std::array<double, 3>;

// Fixture whose helpers let the tests state a case in plain numbers and names: one writes a
// compound attribute, the others turn node handles into paths, names or the world node. They keep
// no state, so what carries over between checks within a test is the scene itself.
class DagTest : public GraphTest {
protected:
    // Writes x, y and z through the compound plug's three children. A failed ASSERT returns from
    // this helper alone, so the calling test is marked failed but carries on; ASSERT also requires
    // the void return type.
    static void setTriple(MObject node, const char* attribute, const Triple& value) {
        MPlug plug = MFnDependencyNode(node).findPlug(attribute);
        for (unsigned int i = 0; i < 3; ++i) ASSERT_TRUE(plug.child(i).setValue(value[i]));
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
    // caller gets the path as getAPathTo left it. The nodes passed in have a single parent, so
    // there is one path to find.
    static MDagPath pathOf(const MObject& node) {
        MDagPath path;
        EXPECT_TRUE(MDagPath::getAPathTo(node, path));
        return path;
    }
    // The tolerance is needed because sines and cosines of 90 degrees are not exact in floating
    // point: a coordinate expected to be 0 may come out near 1e-16.
    static void expectPoint(const MPoint& actual, const Triple& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected[0], 1e-9) << what;
        EXPECT_NEAR(actual.y, expected[1], 1e-9) << what;
        EXPECT_NEAR(actual.z, expected[2], 1e-9) << what;
    }
    // Keeps the array's order, so comparing the result also checks which instance comes first.
    static std::vector<std::string> fullNames(const MDagPathArray& paths) {
        std::vector<std::string> names;
        for (unsigned int i = 0; i < paths.length(); ++i)
            names.push_back(paths[i].fullPathName().asChar());
        return names;
    }
    // Gives the world only for a node directly under it; for a deeper node parent(0) would be its
    // group. Taking the handle by value lets a call pass a freshly created node.
    static MObject worldNode(MObject topLevelNode) { return MFnDagNode(topLevelNode).parent(0); }
};

// With points as row vectors on the left, the factor nearest the point acts first: scale, then
// rotation, then translation, with the pivots as fixed points of their own step.
TEST_F(DagTest, TransformMatricesMovePointsAsRowVectors) {
    struct Case {
        const char* what;
        // Angles are in degrees. A pivot is subtracted before its step and added back after: for
        // "rotate pivot", (2,0,0) less (1,0,0) is (1,0,0), turned to (0,1,0), plus the pivot gives
        // (1,1,0).
        Triple translate, rotate, scale, rotatePivot, scalePivot;
        // Index of the order in the attribute's enum; the cases use 0 for xyz, 1 for yzx and 5 for
        // zyx.
        int rotateOrder;
        Triple point, expected;
    };
    // The neutral values: a transform at rest has zero translation, rotation and pivots but a
    // scale of one, since a zero scale would collapse all points.
    const Triple zero{0, 0, 0}, one{1, 1, 1};
    // The last case fixes the order of the steps: (1,0,0) scales to (2,0,0), turns to (0,2,0) and
    // moves to (10,2,0). Translating first would also scale and turn the offset of 10.
    const std::vector<Case> cases = {
        {"identity", zero, zero, one, zero, zero, 0, {1, 2, 3}, {1, 2, 3}},
        {"translate", {1, 2, 3}, zero, one, zero, zero, 0, {1, 0, 0}, {2, 2, 3}},
        {"rotate z", zero, {0, 0, 90}, one, zero, zero, 0, {1, 0, 0}, {0, 1, 0}},
        {"rotate x", zero, {90, 0, 0}, one, zero, zero, 0, {0, 1, 0}, {0, 0, 1}},
        {"rotate y", zero, {0, 90, 0}, one, zero, zero, 0, {1, 0, 0}, {0, 0, -1}},
        {"scale", zero, zero, {2, 3, 4}, zero, zero, 0, {1, 1, 1}, {2, 3, 4}},
        // xyz applies x first: (0,1,0) -x-> (0,0,1) -y-> (1,0,0).
        {"order xyz", zero, {90, 90, 0}, one, zero, zero, 0, {0, 1, 0}, {1, 0, 0}},
        // zyx applies y first: (0,1,0) -y-> (0,1,0) -x-> (0,0,1).
        {"order zyx", zero, {90, 90, 0}, one, zero, zero, 5, {0, 1, 0}, {0, 0, 1}},
        // yzx applies y, then z, then x: (1,0,0) -y-> (0,0,-1) -z-> (0,0,-1) -x-> (0,1,0).
        {"order yzx", zero, {90, 90, 90}, one, zero, zero, 1, {1, 0, 0}, {0, 1, 0}},
        {"rotate pivot", zero, {0, 0, 90}, one, {1, 0, 0}, zero, 0, {2, 0, 0}, {1, 1, 0}},
        {"scale pivot", zero, zero, {2, 2, 2}, zero, {1, 1, 1}, 0, {2, 2, 2}, {3, 3, 3}},
        {"scale, rotate, translate",
         {10, 0, 0},
         {0, 0, 90},
         {2, 2, 2},
         zero,
         zero,
         0,
         {1, 0, 0},
         {10, 2, 0}},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty scene, so the name "t" is free again and no value of the
        // previous case remains.
        host::newScene();
        MObject transform = createDagNode("transform", "t");
        setTriple(transform, "translate", c.translate);
        setTriple(transform, "rotate", c.rotate);
        setTriple(transform, "scale", c.scale);
        setTriple(transform, "rotatePivot", c.rotatePivot);
        setTriple(transform, "scalePivot", c.scalePivot);
        MFnDependencyNode(transform).findPlug("rotateOrder").setValue(c.rotateOrder);
        // The three-argument constructor sets w to 1, without which translation would have no
        // effect.
        const MPoint point(c.point[0], c.point[1], c.point[2]);
        // The node's own matrix and its path's inclusive matrix must agree here because the
        // transform sits directly under the world, with nothing above it to add.
        expectPoint(point * MFnDagNode(transform).transformationMatrix(), c.expected, c.what);
        expectPoint(point * pathOf(transform).inclusiveMatrix(), c.expected, c.what);
    }
}

TEST_F(DagTest, PathMatricesComposeTheTransformsAbove) {
    MObject group = createDagNode("transform", "group");
    MObject arm = createDagNode("transform", "arm", group);
    MObject hand = createDagNode(TestLocator::typeName, "hand", arm);
    setTriple(group, "translate", {0, 0, 5});
    // Set before the translation, but the order of these calls has no bearing on the result; the
    // matrix turns first and moves second either way.
    setTriple(arm, "rotate", {0, 0, 90});
    setTriple(arm, "translate", {1, 0, 0});

    const MDagPath handPath = pathOf(hand);
    // (1,0,0) rotated into (0,1,0), moved by the arm to (1,1,0), by the group to (1,1,5).
    expectPoint(MPoint(1, 0, 0) * handPath.inclusiveMatrix(), {1, 1, 5}, "shape");
    // A shape adds no matrix of its own, so leaving it out changes nothing. For the arm below,
    // leaving it out drops its turn and move: just the group's offset remains, giving (1,0,5).
    expectPoint(MPoint(1, 0, 0) * handPath.exclusiveMatrix(), {1, 1, 5}, "shape exclusive");
    const MDagPath armPath = pathOf(arm);
    expectPoint(MPoint(1, 0, 0) * armPath.inclusiveMatrix(), {1, 1, 5}, "arm");
    expectPoint(MPoint(1, 0, 0) * armPath.exclusiveMatrix(), {1, 0, 5}, "arm exclusive");
    // Undoes the steps from the outside in: (1,1,5) less the group's offset is (1,1,0), less the
    // arm's is (0,1,0), and turning back by 90 degrees gives (1,0,0).
    expectPoint(MPoint(1, 1, 5) * armPath.inclusiveMatrixInverse(), {1, 0, 0}, "inverse");

    EXPECT_EQ(handPath.fullPathName(), "|group|arm|hand");
    EXPECT_EQ(handPath.partialPathName(), "hand");
    // Counts group, arm and hand; the world at the root is not counted.
    EXPECT_EQ(handPath.length(), 3u);
    // The lowest transform on the path: the parent when the path ends at a shape, the node itself
    // when it ends at a transform.
    EXPECT_EQ(handPath.transform(), arm);
    EXPECT_EQ(armPath.transform(), arm);
    EXPECT_TRUE(handPath.hasFn(MFn::kLocator));
    EXPECT_EQ(MFnDagNode(hand).fullPathName(), "|group|arm|hand");
}

TEST_F(DagTest, CreatingAShapeTypeMakesATransformAboveIt) {
    MStatus status;
    MFnDagNode fn;
    // With a null parent, create returns the new transform rather than the shape, and the function
    // set is attached to that transform, so the shape has to be fetched as its child.
    MObject stroke = fn.create("stroke", MObject::kNullObj, &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(fn.typeName(), "transform");
    EXPECT_EQ(fn.name(), "stroke1");
    ASSERT_EQ(fn.childCount(), 1u);
    MObject shapeNode = fn.child(0);
    MFnDagNode shape(shapeNode);
    EXPECT_EQ(shape.typeName(), "stroke");
    EXPECT_EQ(shape.name(), "strokeShape1");
    EXPECT_TRUE(fn.child(0).hasFn(MFn::kStroke));
    EXPECT_EQ(shape.parent(0), stroke);
    EXPECT_EQ(shape.fullPathName(), "|stroke1|strokeShape1");

    // The second gets the next number, for the transform and the shape alike.
    MFnDagNode second;
    second.create("stroke");
    EXPECT_EQ(second.name(), "stroke2");
    MObject secondShape = second.child(0);
    EXPECT_EQ(MFnDagNode(secondShape).name(), "strokeShape2");

    // Under a given parent the shape goes directly there.
    MObject group = createDagNode("transform", "group");
    MObject direct = createDagNode(TestLocator::typeName, "direct", group);
    EXPECT_EQ(MFnDagNode(direct).typeName(), TestLocator::typeName);
    EXPECT_EQ(MFnDagNode(direct).fullPathName(), "|group|direct");

    // A shape cannot be a parent.
    MFnDagNode().create("transform", "lost", direct, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(errorShown("transform"));
}

TEST_F(DagTest, TopLevelNodesHaveTheWorldAsTheirOnlyParent) {
    MObject top = createDagNode("transform", "upper");
    MFnDagNode fn(top);
    EXPECT_EQ(fn.parentCount(), 1u);
    MObject world = fn.parent(0);
    EXPECT_EQ(world.apiType(), MFn::kWorld);
    EXPECT_EQ(MFnDagNode(world).parentCount(), 0u);
    EXPECT_TRUE(MFnDagNode(world).hasChild(top));
    EXPECT_TRUE(fn.hasParent(world));
    MStatus status;
    // An index past the last parent gives a null object and a failing status.
    EXPECT_TRUE(fn.parent(1, &status).isNull());
    EXPECT_FALSE(status);
    EXPECT_EQ(pathOf(top).fullPathName(), "|upper");
    EXPECT_EQ(pathOf(top).length(), 1u);
}

TEST_F(DagTest, AnInstancedShapeHasOnePathPerParent) {
    MObject first = createDagNode(TestLocator::typeName);
    MObject shape = MFnDagNode(first).child(0);
    MObject second = createDagNode("transform", "second");
    setTriple(second, "translate", {0, 10, 0});
    // The final true keeps the existing parent. Without it the call would move the shape, as the
    // reparenting tests rely on, and there would be one path again.
    ASSERT_TRUE(MFnDagNode(second).addChild(shape, MFnDagNode::kNextPos, true));

    MFnDagNode fn(shape);
    EXPECT_EQ(fn.parentCount(), 2u);
    EXPECT_TRUE(fn.isInstanced());
    EXPECT_EQ(fn.instanceCount(true), 2u);
    MDagPathArray paths;
    ASSERT_TRUE(fn.getAllPaths(paths));
    EXPECT_EQ(fullNames(paths), (std::vector<std::string>{"|dgTestLocator1|dgTestLocatorShape1",
                                                          "|second|dgTestLocatorShape1"}));
    ASSERT_EQ(paths.length(), 2u);
    EXPECT_EQ(paths[0].instanceNumber(), 0u);
    EXPECT_EQ(paths[1].instanceNumber(), 1u);
    EXPECT_TRUE(paths[1].isInstanced());
    // Both paths end at the same node, yet they compare unequal because a path is identified by
    // the route to the node as well.
    EXPECT_EQ(paths[0].node(), paths[1].node());
    EXPECT_NE(paths[0], paths[1]);
    // Each path knows its own transform and place.
    EXPECT_EQ(paths[1].transform(), second);
    expectPoint(MPoint(0, 0, 0) * paths[1].inclusiveMatrix(), {0, 10, 0}, "second instance");
    expectPoint(MPoint(0, 0, 0) * paths[0].inclusiveMatrix(), {0, 0, 0}, "first instance");
    // The shape's name alone is ambiguous, so partial names carry the parent.
    EXPECT_EQ(paths[1].partialPathName(), "second|dgTestLocatorShape1");
    EXPECT_EQ(paths[0].partialPathName(), "dgTestLocator1|dgTestLocatorShape1");

    // Deleting one parent leaves the other instance.
    MGlobal::deleteNode(second);
    // These path objects were taken before the deletion; they follow the scene, so the one through
    // the deleted parent turns invalid while the other stays usable.
    EXPECT_FALSE(paths[1].isValid());
    EXPECT_TRUE(paths[0].isValid());
    EXPECT_EQ(fn.parentCount(), 1u);
    EXPECT_FALSE(fn.isInstanced());
    EXPECT_EQ(paths[0].instanceNumber(), 0u);
    // The same path object now gives a shorter name, as the shape's name has become unique.
    EXPECT_EQ(paths[0].partialPathName(), "dgTestLocatorShape1");
    // And deleting the last parent deletes the shape.
    MGlobal::deleteNode(first);
    EXPECT_FALSE(paths[0].isValid());
    MStatus status;
    // The handle outlives its node; attaching a function set to it reports the failure through the
    // status.
    MFnDagNode(shape, &status);
    EXPECT_FALSE(status);
}

TEST_F(DagTest, DeletingAGroupDeletesEverythingBelowIt) {
    // Counted first because a new scene may already hold transforms, such as those of the default
    // cameras.
    const size_t transformsBefore = host::nodeCount("transform");
    MObject group = createDagNode("transform", "group");
    MObject arm = createDagNode("transform", "arm", group);
    MObject hand = createDagNode(TestLocator::typeName, "hand", arm);
    MObject outside = createDagNode("transform", "outside");
    const MDagPath handPath = pathOf(hand);
    ASSERT_TRUE(MGlobal::deleteNode(group));
    EXPECT_FALSE(handPath.isValid());
    MStatus status;
    handPath.node(&status);
    EXPECT_FALSE(status);
    for (MObject node : {group, arm, hand}) {
        MFnDependencyNode(node, &status);
        EXPECT_FALSE(status);
    }
    EXPECT_TRUE(pathOf(outside).isValid());
    // Three transforms were made and two went with the group, so one more than before is left.
    EXPECT_EQ(host::nodeCount("transform"), transformsBefore + 1);
    EXPECT_EQ(host::nodeCount(TestLocator::typeName), 0u);
    // Reached through the surviving node, since the deleted group can no longer be asked for its
    // parent.
    MObject world = worldNode(outside);
    EXPECT_FALSE(MFnDagNode(world).hasChild(group));
}

// The names of a node's children, in order.
std::vector<std::string> childNames(MObject parent) {
    MFnDagNode node(parent);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < node.childCount(); ++i) {
        MObject child = node.child(i);
        names.push_back(MFnDagNode(child).name().asChar());
    }
    return names;
}

TEST_F(DagTest, ChildrenKeepTheirOrderAsRunsOfThemAreDeleted) {
    // Ten children of a group and ten top-level nodes made after them (and after the default
    // cameras): runs deleted in creation order, in reverse and apart, then a top-level node
    // moved under the group and a new child made.
    const std::vector<std::string> cameras = childNames(worldNode(createDagNode("transform")));
    // Clears the scene that was used to read the default children of the world; the names were
    // copied as strings and stay valid.
    host::newScene();
    MObject group = createDagNode("transform", "group");
    std::vector<MObject> children;
    std::vector<MObject> topLevel;
    for (int i = 0; i < 10; ++i)
        children.push_back(createDagNode("transform", ("c" + std::to_string(i)).c_str(), group));
    for (int i = 0; i < 10; ++i)
        topLevel.push_back(createDagNode("transform", ("t" + std::to_string(i)).c_str()));
    // Takes 2, 3, 4 going up, 8, 7 going down and 0 on its own, which leaves 1, 5, 6 and 9.
    for (int i : {2, 3, 4, 8, 7, 0})
        ASSERT_TRUE(MGlobal::deleteNode(children[static_cast<size_t>(i)]));
    for (int i : {3, 4, 5, 9}) ASSERT_TRUE(MGlobal::deleteNode(topLevel[static_cast<size_t>(i)]));
    auto topLevelNames = [&](std::vector<std::string> made) {
        // Leaves out the last name, that of the transform made just to reach the world. It is
        // always present, so end() - 1 is valid.
        std::vector<std::string> names(cameras.begin(), cameras.end() - 1);
        names.insert(names.end(), made.begin(), made.end());
        return names;
    };
    EXPECT_EQ(childNames(group), (std::vector<std::string>{"c1", "c5", "c6", "c9"}));
    EXPECT_EQ(childNames(worldNode(group)),
              topLevelNames({"group", "t0", "t1", "t2", "t6", "t7", "t8"}));

    // Without the keep-parents argument this is a move: t1 leaves the world's list and goes to the
    // end of the group's, so c10 comes after it.
    ASSERT_TRUE(MFnDagNode(group).addChild(topLevel[1]));
    createDagNode("transform", "c10", group);
    EXPECT_EQ(childNames(group), (std::vector<std::string>{"c1", "c5", "c6", "c9", "t1", "c10"}));
    EXPECT_EQ(childNames(worldNode(group)), topLevelNames({"group", "t0", "t2", "t6", "t7", "t8"}));
    // The vectors still hold the handles of deleted nodes, so an index keeps matching the number
    // in the name: this is c5, and the next is t7. Both now sit at other positions in their
    // parents' lists than at creation.
    ASSERT_TRUE(MGlobal::deleteNode(children[5]));
    ASSERT_TRUE(MGlobal::deleteNode(topLevel[7]));
    EXPECT_EQ(childNames(group), (std::vector<std::string>{"c1", "c6", "c9", "t1", "c10"}));
    EXPECT_EQ(childNames(worldNode(group)), topLevelNames({"group", "t0", "t2", "t6", "t8"}));
}

TEST_F(DagTest, ExtendToShapeFindsTheOneShapeBelowATransform) {
    MObject single = createDagNode(TestLocator::typeName);
    MDagPath path = pathOf(single);
    ASSERT_TRUE(path.extendToShape());
    EXPECT_EQ(path.fullPathName(), "|dgTestLocator1|dgTestLocatorShape1");
    EXPECT_TRUE(path.extendToShape());  // already at the shape
    EXPECT_EQ(path.length(), 2u);

    MObject empty = createDagNode("transform", "empty");
    MDagPath emptyPath = pathOf(empty);
    EXPECT_FALSE(emptyPath.extendToShape());
    // A failed extension leaves the path where it was; the pair below depends on this when it
    // tries the same path again.
    EXPECT_EQ(emptyPath.length(), 1u);

    // Two shapes are ambiguous, unless one is an intermediate object.
    MObject pair = createDagNode("transform", "pair");
    MObject kept = createDagNode(TestLocator::typeName, "kept", pair);
    MObject hidden = createDagNode(TestLocator::typeName, "hidden", pair);
    MDagPath pairPath = pathOf(pair);
    EXPECT_FALSE(pairPath.extendToShape());
    ASSERT_TRUE(MFnDagNode(hidden).setIntermediateObject(true));
    EXPECT_TRUE(MFnDagNode(hidden).isIntermediateObject());
    ASSERT_TRUE(pairPath.extendToShape());
    EXPECT_EQ(pairPath.node(), kept);

    MDagPath second = pathOf(pair);
    // The index counts intermediate shapes too, so 1 is the hidden one and 2 is past the end.
    ASSERT_TRUE(second.extendToShapeDirectlyBelow(1));
    EXPECT_EQ(second.node(), hidden);
    EXPECT_FALSE(pathOf(pair).extendToShapeDirectlyBelow(2));
}

TEST_F(DagTest, ReparentingRefusesCyclesAndLeavesTheNodeInPlace) {
    MObject group = createDagNode("transform", "group");
    MObject arm = createDagNode("transform", "arm", group);
    MObject world = worldNode(group);

    // The arm lies below the group, so this would close a loop; the next call tries the shortest
    // loop, a node under itself.
    EXPECT_FALSE(MFnDagNode(arm).addChild(group));
    EXPECT_FALSE(MFnDagNode(group).addChild(group));
    // A refused move must not have detached the group first, so the link is checked from both the
    // parent's and the child's side.
    EXPECT_TRUE(MFnDagNode(world).hasChild(group));
    EXPECT_EQ(MFnDagNode(group).parent(0), world);
    EXPECT_EQ(MFnDagNode(arm).fullPathName(), "|group|arm");

    // A legal move takes the node from its old parent.
    MObject other = createDagNode("transform", "other");
    ASSERT_TRUE(MFnDagNode(other).addChild(arm));
    EXPECT_EQ(MFnDagNode(arm).fullPathName(), "|other|arm");
    EXPECT_EQ(MFnDagNode(group).childCount(), 0u);
    // Removing a child puts it under the world.
    ASSERT_TRUE(MFnDagNode(other).removeChild(arm));
    EXPECT_EQ(MFnDagNode(arm).fullPathName(), "|arm");
    EXPECT_TRUE(MFnDagNode(world).hasChild(arm));
}

TEST_F(DagTest, PathsCanBeWalkedDownAndUp) {
    MObject group = createDagNode("transform", "group");
    MObject hand = createDagNode(TestLocator::typeName, "hand", group);
    MDagPath path = pathOf(group);
    EXPECT_EQ(path.childCount(), 1u);
    EXPECT_EQ(path.child(0), hand);
    ASSERT_TRUE(path.push(hand));
    EXPECT_EQ(path.fullPathName(), "|group|hand");
    EXPECT_FALSE(path.push(group));  // not a child of the shape
    ASSERT_TRUE(path.pop());
    EXPECT_EQ(path.fullPathName(), "|group");
    // The path has a single node left, so two levels cannot be taken off it.
    EXPECT_FALSE(path.pop(2));

    MDagPath invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.fullPathName(), "");
    MStatus status;
    MFnDagNode(invalid, &status);
    EXPECT_FALSE(status);
    // A node made outside the DAG has no path to find, so the lookup must report failure.
    EXPECT_FALSE(MDagPath::getAPathTo(createNode(dgtest::TestNode::typeName), invalid));
}

}  // namespace
