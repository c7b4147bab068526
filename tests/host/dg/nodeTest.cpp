// Node creation, naming, dynamic attributes, modifiers and deletion.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlugArray.h>

#include <host/messages.h>
#include <host/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestNode;

// These tests follow nodes through their life: creation by type name or id, the unique names they
// get, attributes added to a single node, changes queued in a modifier, and deletion. Most build a
// few nodes, change the scene through the Maya API and then check the names, connections, values
// or node counts left behind. Names are scene-wide state, so the expected ones depend on which
// nodes exist and on the order of the steps; tests that loop over naming or deletion cases start a
// new scene for each. A deleted node's handles live on in several tests, which check that using
// them fails cleanly.
std::string nameOf(MObject node) { return MFnDependencyNode(node).name().asChar(); }

// Adds nothing to the base fixture: each test makes the nodes it needs, under names it picks
// itself.
class NodeTest : public GraphTest {};

struct NamingCase {
    // Created in this order, so each must come out exactly as written when its turn comes.
    std::vector<std::string> existing;  // names taken before
    std::string wanted;                 // "" asks for the type's default name
    std::string expected;
};

TEST_F(NodeTest, NewNodesGetUniqueNamesNumberedLikeTheHost) {
    // A name that is free is used as it stands. A taken one has its trailing number counted up, so
    // "blob7" gives "blob8" and not "blob71", and "a9" carries over to "a10"; without a number,
    // counting starts at 1. The default name is the type's name with a number from the start.
    const std::vector<NamingCase> cases = {
        {{}, "", "dgTestNode1"},
        {{"dgTestNode1"}, "", "dgTestNode2"},
        {{"dgTestNode1", "dgTestNode2"}, "", "dgTestNode3"},
        {{}, "blob", "blob"},
        {{"blob"}, "blob", "blob1"},
        {{"blob", "blob1"}, "blob", "blob2"},
        {{"blob7"}, "blob7", "blob8"},
        {{"a9"}, "a9", "a10"},
        // The default name of a type is taken by a node of another type.
        {{"dgTestNode1"}, "dgTestNode1", "dgTestNode2"},
    };
    for (const NamingCase& c : cases) {
        // Without a new scene the names of earlier rows would still be taken and shift the
        // numbers.
        host::newScene();
        for (const std::string& name : c.existing) createNode(TestNode::typeName, name.c_str());
        EXPECT_EQ(nameOf(createNode(TestNode::typeName, c.wanted.c_str())), c.expected)
            << "wanted '" << c.wanted << "' with " << c.existing.size() << " names taken";
    }
}

TEST_F(NodeTest, NumberingComesBackToANumberFreedByDeletionOrRenaming) {
    std::vector<MObject> blobs;
    // Gives blob, blob1, blob2, blob3 and blob4, so the index in the vector matches the number in
    // the name.
    for (int i = 0; i < 5; ++i) blobs.push_back(createNode(TestNode::typeName, "blob"));
    EXPECT_EQ(nameOf(blobs.back()), "blob4");
    MGlobal::deleteNode(blobs[2]);  // blob2
    // The gap at 2 is filled first; with 0 to 4 taken again, the next node gets 5.
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "blob")), "blob2");
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "blob")), "blob5");
    // Renaming frees a number just as deletion does.
    MFnDependencyNode(blobs[1]).setName("renamed");  // blob1
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "blob")), "blob1");
    // A wanted number above the free ones counts up from there.
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "blob4")), "blob6");
    MGlobal::deleteNode(blobs[3]);  // blob3
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "blob")), "blob3");
}

TEST_F(NodeTest, NameWithAnOverlongNumberStillGetsAUniqueName) {
    // Thirty digits don't fit a 64-bit integer, so the number can't simply be read and counted up.
    // The test fixes no particular result for the second node, just that it has a name and that it
    // differs.
    const char* name = "n123456789012345678901234567890";
    MObject first = createNode(TestNode::typeName, name);
    MObject second = createNode(TestNode::typeName, name);
    EXPECT_EQ(nameOf(first), name);
    EXPECT_NE(nameOf(second), name);
    EXPECT_FALSE(nameOf(second).empty());
}

TEST_F(NodeTest, RenameKeepsNamesUnique) {
    MObject blob = createNode(TestNode::typeName, "blob");
    MObject other = createNode(TestNode::typeName, "other");
    MFnDependencyNode fn(other);
    MStatus status;
    // The returned name is the one really given, which may differ from the one asked for, so
    // callers must use the result.
    EXPECT_EQ(fn.setName("blob", false, &status), "blob1");
    EXPECT_TRUE(status);
    // A node doesn't clash with itself; if its own name counted as taken, this would give "blob2".
    EXPECT_EQ(fn.setName("blob1"), "blob1");  // its own name stays
    // An empty name is refused and the current one is kept. This differs from creation, where it
    // asks for the default name.
    fn.setName("", false, &status);
    EXPECT_FALSE(status);
    EXPECT_EQ(fn.name(), "blob1");

    // The old name is free again; the renamed node answers to the new one.
    MGlobal::deleteNode(blob);
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "other")), "other");
    // Looks the node up by its new name and checks that it is the same node, not merely one with
    // that name.
    EXPECT_EQ(plugNamed("blob1.inFloat").node(), other);
}

TEST_F(NodeTest, CreatorThatRefusesMakesCreationFailWithAnError) {
    MStatus status;
    // Failure shows in three ways: a failed status, a null object, and a displayed error that
    // mentions the type. Nothing may stay behind in the scene's count.
    MObject node = MFnDependencyNode().create(dgtest::RefusedNode::typeName, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(node.isNull());
    EXPECT_TRUE(errorShown(dgtest::RefusedNode::typeName));
    EXPECT_EQ(host::nodeCount(dgtest::RefusedNode::typeName), 0u);
    // The refused node's name is not used up.
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "dgRefusedNode1")), "dgRefusedNode1");
}

TEST_F(NodeTest, UnknownAbstractAndMisplacedTypesAreRefused) {
    struct Case {
        const char* type;
        // Each function set makes its own kind: "transform" is refused as a plain dependency node
        // and "dgTestNode" as a DAG node, although both types exist.
        bool dag;  // through MFnDagNode, else MFnDependencyNode
    };
    // Creating a shape can bring a transform with it, so a refused one might leave that behind.
    // Comparing with the count before avoids relying on how many transforms a scene starts with.
    const size_t transformsBefore = host::nodeCount("transform");
    for (const Case& c :
         {Case{"noSuchType", false}, Case{"dependNode", false}, Case{"transform", false},
          Case{"dgTestLocator", false}, Case{"dagNode", true}, Case{"shape", true},
          Case{"noSuchType", true}, Case{"dgTestNode", true}}) {
        // Some types appear in two rows, such as "noSuchType"; an error left from the first would
        // satisfy the check of the second.
        host::clearDisplayedMessages();
        MStatus status;
        MObject node = c.dag ? MFnDagNode().create(c.type, MObject::kNullObj, &status)
                             : MFnDependencyNode().create(c.type, &status);
        EXPECT_FALSE(status) << c.type << (c.dag ? " as DAG" : " as DG");
        EXPECT_TRUE(node.isNull()) << c.type;
        EXPECT_TRUE(errorShown(c.type)) << c.type;
    }
    EXPECT_EQ(host::nodeCount("transform"), transformsBefore);
}

TEST_F(NodeTest, CreateByTypeIdAndQueryTheType) {
    MStatus status;
    MObject node = MFnDependencyNode().create(TestNode::id, "byId", &status);
    ASSERT_TRUE(status);
    MFnDependencyNode fn(node);
    EXPECT_EQ(fn.typeName(), TestNode::typeName);
    EXPECT_EQ(fn.typeId(), TestNode::id);
    EXPECT_EQ(fn.name(), "byId");
    EXPECT_TRUE(node.hasFn(MFn::kPluginDependNode));
    EXPECT_TRUE(node.hasFn(MFn::kDependencyNode));
    EXPECT_FALSE(node.hasFn(MFn::kDagNode));
    EXPECT_NE(dgtest::behaviourOf<TestNode>(node), nullptr);
    // The behaviour object and the handle lead to each other: the object found through the node
    // gives back the same node.
    EXPECT_EQ(dgtest::behaviourOf<TestNode>(node)->thisMObject(), node);

    // An id that no type answers to fails in the same way as an unknown name.
    MFnDependencyNode().create(MTypeId(0x7ffff), &status);
    EXPECT_FALSE(status);
}

TEST_F(NodeTest, DeletingANodeDestroysItsBehaviourAtOnceAndDetachesHandles) {
    // The count covers all live TestNodes, so it is compared with its value before, not with a
    // fixed number.
    const int before = TestNode::liveCount;
    MObject node = createNode(TestNode::typeName, "doomed");
    // Taken while the node exists, to have a plug that outlives it.
    MPlug plug = MFnDependencyNode(node).findPlug("inFloat");
    EXPECT_EQ(TestNode::liveCount, before + 1);

    ASSERT_TRUE(MGlobal::deleteNode(node));
    // The MObject and the plug still exist, but the behaviour object is gone.
    EXPECT_EQ(TestNode::liveCount, before);
    MStatus status;
    // From here on each use of the old handles must report failure: attaching a function set,
    // reading, writing, and deleting a second time.
    MFnDependencyNode fn(node, &status);
    EXPECT_FALSE(status);
    float value = 0;
    EXPECT_FALSE(plug.getValue(value));
    EXPECT_FALSE(plug.setValue(2.0f));
    EXPECT_FALSE(MGlobal::deleteNode(node));
    EXPECT_TRUE(plugNamed("doomed.inFloat").isNull());
    // The name is free again.
    EXPECT_EQ(nameOf(createNode(TestNode::typeName, "doomed")), "doomed");
}

// Which of ten nodes n0..n9 go, in the order they are deleted.
struct DeletionCase {
    // Shown with any failure inside the row, through SCOPED_TRACE.
    const char* label;
    // Needs at least one entry, because the first is used again for the new node's name, and no
    // repeats, because deleting a node twice fails.
    std::vector<int> deleted;
};

// The names of the test nodes in the scene, as the node iterator lists them.
std::vector<std::string> testNodeNames() {
    std::vector<std::string> names;
    // The iterator is not limited to one type, so nodes of other types in the scene are filtered
    // out by type name. The order is left as the iterator gives it, since that is what the test is
    // about.
    for (MItDependencyNodes it; !it.isDone(); it.next()) {
        MObject item = it.item();
        MFnDependencyNode node(item);
        if (node.typeName() == TestNode::typeName) names.push_back(node.name().asChar());
    }
    return names;
}

TEST_F(NodeTest, NodesStayInCreationOrderWhateverIsDeletedAndHowever) {
    const std::vector<DeletionCase> cases = {
        {"oldest first", {0, 1, 2}},
        {"newest first", {9, 8, 7}},
        {"a run in the middle", {4, 5, 6}},
        {"most of them, scattered", {1, 3, 5, 7, 9, 0}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const DeletionCase& c : cases) {
        SCOPED_TRACE(c.label);
        host::newScene();
        std::vector<MObject> nodes;
        for (int i = 0; i < 10; ++i)
            nodes.push_back(createNode(TestNode::typeName, ("n" + std::to_string(i)).c_str()));
        // The survivors in creation order, whatever the order of deletion. For "most of them,
        // scattered" that is n2, n4, n6, n8.
        std::vector<std::string> expected;
        for (int i = 0; i < 10; ++i)
            if (std::find(c.deleted.begin(), c.deleted.end(), i) == c.deleted.end())
                expected.push_back("n" + std::to_string(i));
        for (int i : c.deleted) ASSERT_TRUE(MGlobal::deleteNode(nodes[static_cast<size_t>(i)]));
        EXPECT_EQ(testNodeNames(), expected);
        // A node made now comes last, under a name a deleted one freed.
        createNode(TestNode::typeName, ("n" + std::to_string(c.deleted.front())).c_str());
        // Getting an old name back doesn't bring back the old place: after the run 4, 5, 6 the
        // list is n0 to n3, n7 to n9, then n4.
        expected.push_back("n" + std::to_string(c.deleted.front()));
        EXPECT_EQ(testNodeNames(), expected);
    }
}

TEST_F(NodeTest, DeletingANodeRemovesItsConnectionsAndTheDestinationKeepsItsValue) {
    MObject source = createNode(TestNode::typeName, "source");
    MObject destination = createNode(TestNode::typeName, "destination");
    MObject second = createNode(TestNode::typeName, "second");
    MDGModifier modifier;
    modifier.connect(plugNamed("source.outFloat"), plugNamed("destination.inFloat"));
    modifier.connect(plugNamed("destination.outFloat"), plugNamed("second.inFloat"));
    ASSERT_TRUE(modifier.doIt());
    // The values run down the chain doubling at each node: 2.0 at the source gives 4.0 at
    // destination.inFloat.
    plugNamed("source.inFloat").setValue(2.0f);
    EXPECT_FLOAT_EQ(plugNamed("destination.inFloat").asFloat(), 4.0f);

    MGlobal::deleteNode(source);
    MPlug input = plugNamed("destination.inFloat");
    EXPECT_FALSE(input.isConnected());
    EXPECT_FLOAT_EQ(input.asFloat(), 4.0f);
    // With its source gone the input can be set by hand again, and the connection further down
    // still works: 1.0 doubled arrives at second.inFloat as 2.0.
    EXPECT_TRUE(input.setValue(1.0f));
    EXPECT_FLOAT_EQ(plugNamed("second.inFloat").asFloat(), 2.0f);

    // Now the node at the receiving end goes; the sending node must lose the connection as well.
    MGlobal::deleteNode(second);
    MPlugArray connections;
    MFnDependencyNode(destination).getConnections(connections);
    EXPECT_EQ(connections.length(), 0u);
}

TEST_F(NodeTest, DynamicAttributesAreAddedPerNodeAndRemovedWithTheirConnections) {
    MObject node = createNode(TestNode::typeName, "dyn");
    MObject other = createNode(TestNode::typeName, "other");
    MFnNumericAttribute numeric;
    // The attribute exists on its own at first and belongs to no node until it is added; 2.5 is
    // its default value.
    MObject extra = numeric.create("extra", "ex", MFnNumericData::kDouble, 2.5);
    MFnDependencyNode fn(node);
    ASSERT_TRUE(fn.addAttribute(extra));
    EXPECT_FALSE(fn.addAttribute(extra));  // already there
    // The long name is new, so the clash is in the short name "inf": both names have to be free on
    // the node.
    EXPECT_FALSE(fn.addAttribute(numeric.create("clash", "inf", MFnNumericData::kDouble)));
    EXPECT_EQ(fn.attributeClass(extra), MFnDependencyNode::kLocalDynamicAttr);
    EXPECT_EQ(fn.attributeClass(TestNode::inFloat), MFnDependencyNode::kNormalAttr);
    // The default can be read by short name without any value having been set.
    EXPECT_DOUBLE_EQ(plugNamed("dyn.ex").asDouble(), 2.5);
    // The attribute belongs to this one node, not to its type, so another TestNode doesn't have
    // it.
    EXPECT_FALSE(MFnDependencyNode(other).hasAttribute("extra"));

    MDGModifier modifier;
    modifier.connect(plugNamed("dyn.extra"), plugNamed("other.inFloat"));
    ASSERT_TRUE(modifier.doIt());
    // Nothing reads other.inFloat between connecting and removing, so the 2.5 checked below has to
    // reach the input without a read asking for it.
    ASSERT_TRUE(fn.removeAttribute(extra));
    EXPECT_FALSE(fn.hasAttribute("extra"));
    EXPECT_FALSE(plugNamed("other.inFloat").isConnected());
    EXPECT_FLOAT_EQ(plugNamed("other.inFloat").asFloat(), 2.5f);
    // Static attributes cannot be removed.
    EXPECT_FALSE(fn.removeAttribute(TestNode::inFloat));
}

TEST_F(NodeTest, ModifierWorksOnlyOnDoItAndReportsFailures) {
    MObject a = createNode(TestNode::typeName, "a");
    createNode(TestNode::typeName, "b");
    MDGModifier modifier;
    // True means no more than that the step was queued. Plugs are looked up by name right here,
    // before the rename takes effect, so "a.inFloat" is still correct further down.
    EXPECT_TRUE(modifier.connect(plugNamed("a.outFloat"), plugNamed("b.inFloat")));
    EXPECT_TRUE(modifier.renameNode(a, "renamed"));
    EXPECT_TRUE(modifier.newPlugValueFloat(plugNamed("a.inFloat"), 3.0f));
    // Neither the connection nor the rename may show before doIt.
    EXPECT_FALSE(plugNamed("b.inFloat").isConnected());
    EXPECT_EQ(nameOf(a), "a");

    EXPECT_TRUE(modifier.doIt());
    EXPECT_EQ(nameOf(a), "renamed");
    // The queued 3.0 arrives doubled over the queued connection, so both were carried out.
    EXPECT_FLOAT_EQ(plugNamed("b.inFloat").asFloat(), 6.0f);

    // A second connection into the same input fails when done, with an error.
    MDGModifier again;
    EXPECT_TRUE(again.connect(plugNamed("renamed.outFloat"), plugNamed("b.inFloat")));
    // Queued behind a step that will fail. One TestNode is left at the end, so the deletion still
    // took place: a failed step makes doIt return false but doesn't stop the later ones or undo
    // them.
    EXPECT_TRUE(again.deleteNode(a));
    EXPECT_FALSE(again.doIt());
    EXPECT_TRUE(errorShown("b.inFloat"));
    EXPECT_EQ(host::nodeCount(TestNode::typeName), 1u);
}

}  // namespace
