/*
 * Checks path and object arrays against a small scene in which one transform has two parents.
 * SetUp builds that scene before each test, and the tests edit the arrays and compare their
 * streamed text. Both ends of a test start a new scene, so no nodes carry over.
 */
#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MString.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

template <class T>
std::string streamed(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

// |group1|pCube1, also instanced under |group2.
class DagArraysTest : public testing::Test {
protected:
    void SetUp() override {
        host::newScene();
        MFnDagNode fn;
        group1 = fn.create("transform", "group1");
        group2 = fn.create("transform", "group2");
        cube = fn.create("transform", "pCube1", group1);
        ASSERT_FALSE(cube.isNull());
        // The final true keeps the existing parent, so the cube gains a second path instead of
        // moving from group1 to group2.
        MFnDagNode second(group2);
        ASSERT_TRUE(second.addChild(cube, MFnDagNode::kNextPos, true));
    }
    void TearDown() override { host::newScene(); }

    MObject group1;
    MObject group2;
    MObject cube;
};

TEST_F(DagArraysTest, PathArrayPrintsFullPathNamesInOrder) {
    MDagPathArray paths;
    ASSERT_TRUE(MFnDagNode(cube).getAllPaths(paths));
    ASSERT_EQ(2u, paths.length());
    // Parents in the order they were added.
    EXPECT_EQ("[|group1|pCube1, |group2|pCube1]", streamed(paths));

    // Paths held by the array stay usable after the array is edited around them.
    MDagPath kept = paths[1];
    // Removing entry 0 leaves only the group2 path; inserting the kept copy at the front then
    // gives that path twice.
    EXPECT_TRUE(paths.remove(0));
    EXPECT_TRUE(paths.insert(kept, 0));
    EXPECT_EQ("[|group2|pCube1, |group2|pCube1]", streamed(paths));
    EXPECT_FALSE(paths[5].isValid());
}

TEST_F(DagArraysTest, ObjectArrayKeepsHandlesAndPrintsTheirTypes) {
    MObjectArray objects;
    objects.append(group1);
    objects.append(cube);
    EXPECT_TRUE(objects.insert(MObject::kNullObj, 1));
    EXPECT_TRUE(objects[0] == group1);
    EXPECT_TRUE(objects[1].isNull());
    EXPECT_TRUE(objects[2] == cube);
    // The expected text is built from the objects' own type names, and the cube is a transform
    // too, so one name serves both ends.
    std::string transform = group1.apiTypeStr();
    std::string null = MObject::kNullObj.apiTypeStr();
    EXPECT_EQ("[" + transform + ", " + null + ", " + transform + "]", streamed(objects));
}

}  // namespace
