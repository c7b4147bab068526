/*
 * Builds small dependency graphs and DAG hierarchies in the host scene and checks what the scene
 * query and deletion helpers make of them. The fixture creates nodes, shapes and connections
 * through the Maya API, resolves path strings to plugs, and turns node arrays into name lists so
 * that content and order are compared together. State carries on within a test, so an earlier
 * deletion decides what a later lookup finds. The scene is reset before and after each test, which
 * lets tests reuse names.
 */
#include "scene/dgQueries.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DgQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }

    static MObject dgNode(const char* type, const char* name) {
        MFnDependencyNode fn;
        return fn.create(type, name);
    }

    // A mesh shape under a new transform; returns the shape.
    static MObject shape(const char* transformName) {
        MFnDagNode fn;
        MObject transform = fn.create("transform", transformName);
        return fn.create("mesh", MString(transformName) + "Shape", transform);
    }

    // ASSERT returns from this helper only, not from the calling test, so after a failed
    // connection the test goes on with an incomplete graph.
    static void connect(const MObject& source, const char* sourcePlug, const MObject& target,
                        const char* targetPlug) {
        MDGModifier modifier;
        ASSERT_TRUE(modifier.connect(plug(source, sourcePlug), plug(target, targetPlug)));
        ASSERT_TRUE(modifier.doIt()) << sourcePlug << " -> " << targetPlug;
    }

    // A plug from a path like "instObjGroups[0].objectGroups[1]".
    static MPlug plug(MObject node, const std::string& path) {
        // Takes the path one dot-separated part at a time. For "instObjGroups[0].objectGroups[1]"
        // it finds instObjGroups on the node, steps to element 0, then to that element's child
        // objectGroups and its element 1. An empty path skips the loop and returns a null plug.
        MFnDependencyNode fn(node);
        MPlug current;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('.', start);
            if (end == std::string::npos) end = path.size();
            std::string part = path.substr(start, end - start);
            // -1 marks a part without brackets, for which no element is taken.
            int index = -1;
            if (auto open = part.find('['); open != std::string::npos) {
                // stoi stops at the closing bracket, so "3]" gives 3.
                index = std::stoi(part.substr(open + 1));
                part = part.substr(0, open);
            }
            // A null plug means this is the first part, looked up on the node itself; later parts
            // are children of the plug reached so far.
            current = current.isNull() ? fn.findPlug(part.c_str())
                                       : current.child(fn.attribute(part.c_str()));
            if (index >= 0) current = current.elementByLogicalIndex(static_cast<unsigned>(index));
            // Steps over the dot; after the last part this passes the end of the path and ends the
            // loop.
            start = end + 1;
        }
        return current;
    }

    static std::vector<std::string> names(const MObjectArray& nodes) {
        std::vector<std::string> result;
        for (unsigned int i = 0; i < nodes.length(); ++i) {
            MObject node = nodes[i];
            result.push_back(MFnDependencyNode(node).name().asChar());
        }
        return result;
    }
};

TEST_F(DgQueriesTest, GetNodeByNameFindsTheFirstMatchAndLeavesOutAloneOnFailure) {
    MObject a = dgNode("lambert", "paintA");
    dgNode("lambert", "paintB");
    MObject out;
    ASSERT_TRUE(getNodeByName("paint*", out));
    EXPECT_EQ(out, a);

    // Starts from a real node, because a null one could not show whether the failed lookup had
    // cleared its output.
    MObject kept = a;
    EXPECT_FALSE(getNodeByName("noSuchNode", kept));
    EXPECT_EQ(kept, a);
}

TEST_F(DgQueriesTest, DeleteDagNodeRemovesTheTransformOfAShapeEvenWhenInstanced) {
    MObject meshShape = shape("first");
    MFnDagNode second;
    MObject secondTransform = second.create("transform", "second");
    // The true keeps the existing parent, so the shape gains a second path instead of moving.
    second.addChild(meshShape, MFnDagNode::kNextPos, true);

    MDagPathArray paths;
    MFnDagNode(meshShape).getAllPaths(paths);
    ASSERT_EQ(paths.length(), 2u);
    deleteDagNode(paths[0]);

    MObject found;
    EXPECT_FALSE(getNodeByName("first", found)) << "the shape's first parent goes";
    EXPECT_TRUE(getNodeByName("second", found));
    EXPECT_TRUE(getNodeByName("firstShape", found)) << "the shape lives on under its other parent";
}

TEST_F(DgQueriesTest, DeleteDagNodeOnATransformOrAnInvalidPath) {
    MObject meshShape = shape("solo");
    MDagPath transformPath;
    MDagPath::getAPathTo(MFnDagNode(meshShape).parent(0), transformPath);
    // This path already ends at the transform, so that node itself goes and takes its only shape
    // with it.
    deleteDagNode(transformPath);
    MObject found;
    EXPECT_FALSE(getNodeByName("solo", found));
    EXPECT_FALSE(getNodeByName("soloShape", found));

    deleteDagNode(transformPath);  // now invalid: nothing happens
    deleteDagNode(MDagPath());

    MDagPathArray none;
    deleteDagNodes(none);
    EXPECT_EQ(none.length(), 0u);
}

TEST_F(DgQueriesTest, DeleteDagNodesDeletesEachAndEmptiesTheArray) {
    MDagPathArray paths;
    for (const char* name : {"one", "two"}) {
        MDagPath path;
        MDagPath::getAPathTo(shape(name), path);
        paths.append(path);
    }
    deleteDagNodes(paths);
    EXPECT_EQ(paths.length(), 0u);
    // The paths lead to shapes with one parent each, so no mesh may be left once their transforms
    // are gone.
    EXPECT_EQ(host::nodeCount("mesh"), 0u);
}

TEST_F(DgQueriesTest, DownstreamShadingEnginesWalkThroughOtherNodes) {
    MObject material = dgNode("lambert", "paint");
    MObject engine = dgNode("shadingEngine", "paintSG");
    MObject other = dgNode("shadingEngine", "otherSG");
    MObject relay = dgNode("surfaceShader", "relay");
    connect(material, "outColor", engine, "surfaceShader");
    // The relay's outColor is both the target here and the source of the next connection, so
    // otherSG is reachable from the material only through the relay.
    connect(material, "outColor", relay, "outColor");
    connect(relay, "outColor", other, "surfaceShader");

    EXPECT_EQ(names(getDownstreamShadingEngines(material)),
              (std::vector<std::string>{"paintSG", "otherSG"}));
    EXPECT_EQ(names(getDownstreamShadingEngines(engine)), (std::vector<std::string>{"paintSG"}))
        << "the root counts when it is a shading engine";
    EXPECT_TRUE(names(getDownstreamShadingEngines(dgNode("lambert", "unused"))).empty());
}

TEST_F(DgQueriesTest, UpstreamShapesListAShapeOnceWhateverTheConnections) {
    MObject engine = dgNode("shadingEngine", "paintSG");
    MObject meshShape = shape("body");
    MObject other = shape("arm");
    // bodyShape reaches the engine three times: as a whole instance, through an object group of
    // that instance, and through an object group under another instance index. All three must
    // collapse into one entry.
    connect(meshShape, "instObjGroups[0]", engine, "dagSetMembers[0]");
    connect(meshShape, "instObjGroups[0].objectGroups[0]", engine, "dagSetMembers[1]");
    connect(meshShape, "instObjGroups[1].objectGroups[3]", engine, "dagSetMembers[2]");
    connect(other, "instObjGroups[0]", engine, "dagSetMembers[3]");
    // The material is upstream of the engine too, but it is no shape and must stay out of the
    // result.
    MObject material = dgNode("lambert", "paint");
    connect(material, "outColor", engine, "surfaceShader");

    MObjectArray shapes;
    shapes.append(material);  // cleared first
    getUpstreamShapes(engine, shapes);
    EXPECT_EQ(names(shapes), (std::vector<std::string>{"bodyShape", "armShape"}));
}

TEST_F(DgQueriesTest, InstancePathPicksTheMatchingInstanceOrNone) {
    MObject meshShape = shape("first");
    MFnDagNode second;
    second.create("transform", "second");
    second.addChild(meshShape, MFnDagNode::kNextPos, true);

    MFnDagNode shapeNode(meshShape);
    EXPECT_EQ(getInstancePath(shapeNode, 0).fullPathName(), "|first|firstShape");
    EXPECT_EQ(getInstancePath(shapeNode, 1).fullPathName(), "|second|firstShape");
    // Two instances make 0 and 1 the valid numbers, so 2 must give an invalid path.
    EXPECT_FALSE(getInstancePath(shapeNode, 2).isValid());
}

}  // namespace
