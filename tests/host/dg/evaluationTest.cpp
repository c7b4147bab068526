// Evaluation: dirty propagation, compute on demand, pulling through connections, and the data
// block handles a compute works with.
#include "tests/host/dg/testNodeTypes.h"

#include "core/object.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestNode;

class EvaluationTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        a = createNode(TestNode::typeName, "a");
        b = createNode(TestNode::typeName, "b");
    }
    static TestNode& behaviour(const MObject& node) {
        return *dgtest::behaviourOf<TestNode>(node);
    }
    static void connect(const char* source, const char* destination) {
        MDGModifier modifier;
        modifier.connect(plugNamed(source), plugNamed(destination));
        ASSERT_TRUE(modifier.doIt()) << source << " -> " << destination;
    }
    // How often compute was asked for the plug of the attribute with this short name or for
    // one of its children ("outc.outcr").
    static int computeCount(const MObject& node, const std::string& shortName) {
        int count = 0;
        for (const std::string& plug : behaviour(node).computed)
            if (plug == shortName || plug.compare(0, shortName.size() + 1, shortName + ".") == 0)
                ++count;
        return count;
    }

    MObject a, b;
};

TEST_F(EvaluationTest, OutputsAreComputedOnDemandAndOnlyWhenDirty) {
    EXPECT_TRUE(behaviour(a).computed.empty());  // nothing is computed before it is read
    EXPECT_FLOAT_EQ(plugNamed("a.outFloat").asFloat(), 3.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outFloat").asFloat(), 3.0f);
    EXPECT_EQ(computeCount(a, "outf"), 1);

    // An input that does not affect the output leaves it clean.
    plugNamed("a.inInt").setValue(12);
    EXPECT_FLOAT_EQ(plugNamed("a.outFloat").asFloat(), 3.0f);
    EXPECT_EQ(computeCount(a, "outf"), 1);

    plugNamed("a.inFloat").setValue(4.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outFloat").asFloat(), 8.0f);
    EXPECT_EQ(computeCount(a, "outf"), 2);
    // The other node is untouched.
    EXPECT_TRUE(behaviour(b).computed.empty());
}

TEST_F(EvaluationTest, ComputePullsItsInputsFromUpstreamNodes) {
    connect("a.outFloat", "b.inFloat");
    plugNamed("a.inFloat").setValue(2.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outFloat").asFloat(), 8.0f);
    plugNamed("a.inFloat").setValue(1.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outFloat").asFloat(), 4.0f);
    EXPECT_EQ(computeCount(a, "outf"), 2);
    EXPECT_EQ(computeCount(b, "outf"), 2);

    // A chain three deep is dirtied from its head.
    MObject c = createNode(TestNode::typeName, "c");
    connect("b.outFloat", "c.inDouble");
    connect("b.outFloat", "c.inArray[3]");
    plugNamed("a.inFloat").setValue(0.5f);
    EXPECT_FLOAT_EQ(plugNamed("c.outSum").asFloat(), 3.0f * 2.0f);
    EXPECT_DOUBLE_EQ(plugNamed("c.inDouble").asDouble(), 2.0);
    (void)c;
}

TEST_F(EvaluationTest, OutputsWrittenThroughHandleReferencesAreStored) {
    // outColor = inColor * inFloat, written as out.asFloatVector() = value.
    const std::vector<std::pair<const char*, float>> expected = {
        {"a.outColorR", 0.75f}, {"a.outColorG", 0.375f}, {"a.outColorB", 1.5f}};
    for (const auto& [name, value] : expected)
        EXPECT_FLOAT_EQ(plugNamed(name).asFloat(), value) << name;
    EXPECT_EQ(computeCount(a, "outc"), 1);  // one compute cleans every child

    plugNamed("a.inColorG").setValue(1.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outColorG").asFloat(), 1.5f);
    EXPECT_FLOAT_EQ(plugNamed("a.outColorR").asFloat(), 0.75f);
    EXPECT_EQ(computeCount(a, "outc"), 2);
}

TEST_F(EvaluationTest, ChildHandlesReadAndWriteCompoundChildren) {
    EXPECT_FLOAT_EQ(plugNamed("a.outX").asFloat(), 4.0f);
    EXPECT_EQ(plugNamed("a.outY").asInt(), 7);
    // A changed child dirties what its parent affects.
    plugNamed("a.inB").setValue(-3);
    EXPECT_EQ(plugNamed("a.outY").asInt(), -3);
    EXPECT_FLOAT_EQ(plugNamed("a.outX").asFloat(), 4.0f);
    // So does a child connected on its own.
    connect("b.outFloat", "a.inA");
    plugNamed("b.inFloat").setValue(0.25f);
    EXPECT_FLOAT_EQ(plugNamed("a.outX").asFloat(), 0.5f);
}

TEST_F(EvaluationTest, ArrayHandlesWalkTheExistingElements) {
    EXPECT_FLOAT_EQ(plugNamed("a.outSum").asFloat(), 0.0f);
    plugNamed("a.inArray[2]").setValue(5.0f);
    plugNamed("a.inArray[7]").setValue(1.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outSum").asFloat(), 2 * 5.0f + 7 * 1.0f);
    // A connected element is pulled when the array is read.
    connect("b.outFloat", "a.inArray[4]");
    EXPECT_FLOAT_EQ(plugNamed("a.outSum").asFloat(), 17.0f + 4 * 3.0f);
    plugNamed("b.inFloat").setValue(0.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outSum").asFloat(), 17.0f);
}

TEST_F(EvaluationTest, AnOutputTheComputeRefusesKeepsItsStoredValue) {
    MStatus status;
    EXPECT_FLOAT_EQ(plugNamed("a.outIgnored").asFloat(MDGContext::fsNormal, &status), 9.0f);
    EXPECT_TRUE(status);
    ASSERT_EQ(behaviour(a).answers.size(), 1u);
    EXPECT_EQ(behaviour(a).answers[0], MS::kUnknownParameter);
    EXPECT_EQ(behaviour(a).computed[0], "outi");
    // Plain stored inputs never go to compute.
    plugNamed("a.inFloat").asFloat();
    plugNamed("a.inColorR").asFloat();
    EXPECT_EQ(behaviour(a).computed.size(), 1u);
}

TEST_F(EvaluationTest, DisconnectedInputsAreNoLongerDirtiedByTheirOldSource) {
    connect("a.outFloat", "b.inFloat");
    EXPECT_FLOAT_EQ(plugNamed("b.outFloat").asFloat(), 6.0f);
    MDGModifier modifier;
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("b.inFloat"));
    ASSERT_TRUE(modifier.doIt());
    plugNamed("a.inFloat").setValue(0.5f);
    EXPECT_FLOAT_EQ(plugNamed("b.outFloat").asFloat(), 6.0f);
    EXPECT_FLOAT_EQ(plugNamed("a.outFloat").asFloat(), 1.0f);
}

// Several connections into one attribute's elements: while any of them stays, a read of the
// attribute pulls through it, however the others come and go.
TEST_F(EvaluationTest, AnArrayStillFedByOneOfItsConnectionsPullsThroughIt) {
    MObject c = createNode(TestNode::typeName, "c");
    connect("a.outFloat", "b.inArray[1]");
    connect("a.outFloat", "b.inArray[2]");
    plugNamed("a.inFloat").setValue(1.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 2.0f);

    // Element 1 keeps the last value it received.
    MDGModifier modifier;
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("b.inArray[1]"));
    ASSERT_TRUE(modifier.doIt());
    plugNamed("a.inFloat").setValue(3.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 6.0f);

    // A connection that replaces the one left counts as it did.
    plugNamed("c.inFloat").setValue(0.5f);
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr -f c.outFloat b.inArray[2]"));
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 1.0f);
    plugNamed("c.inFloat").setValue(2.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 4.0f);

    // Once nothing feeds it, the array holds what it last received.
    MGlobal::deleteNode(c);
    plugNamed("a.inFloat").setValue(5.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 4.0f);
    connect("a.outFloat", "b.inArray[0]");
    connect("a.outFloat", "b.inArray[3]");
    EXPECT_FLOAT_EQ(plugNamed("b.outSum").asFloat(), 1 * 2.0f + 2 * 4.0f + 3 * 10.0f);
}

TEST_F(EvaluationTest, CyclesEvaluateWithoutEndlessRecursion) {
    // a feeds itself, and a and b feed each other.
    connect("a.outFloat", "b.inFloat");
    connect("b.outFloat", "a.inFloat");
    plugNamed("a.inColorR").setValue(1.0f);
    const float value = plugNamed("a.outFloat").asFloat();
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(std::isfinite(plugNamed("b.outColorR").asFloat()));
    EXPECT_LE(behaviour(a).computed.size(), 4u);
}

TEST_F(EvaluationTest, ReadingAfterTheSourceNodeIsDeletedGivesTheLastValue) {
    connect("a.outColor", "b.inColor");
    EXPECT_FLOAT_EQ(plugNamed("b.outColorB").asFloat(), 1.5f * 1.5f);
    MGlobal::deleteNode(a);
    plugNamed("b.inFloat").setValue(1.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.outColorB").asFloat(), 1.5f);
}

TEST_F(EvaluationTest, DeletedNodesAreFreedOnceTheirComputesAreOver) {
    // The host keeps data blocks for later computes; they must let go of the nodes they served,
    // the outer compute's node and the one it pulled from alike.
    std::weak_ptr<host::Object> upstream;
    std::weak_ptr<host::Object> downstream;
    {
        MObject first = createNode(TestNode::typeName, "first");
        MObject second = createNode(TestNode::typeName, "second");
        connect("first.outFloat", "second.inFloat");
        plugNamed("first.inFloat").setValue(2.0f);
        EXPECT_FLOAT_EQ(plugNamed("second.outFloat").asFloat(), 8.0f);
        upstream = host::ObjectAccess::get(first);
        downstream = host::ObjectAccess::get(second);
        ASSERT_TRUE(MGlobal::deleteNode(first));
        ASSERT_TRUE(MGlobal::deleteNode(second));
    }
    EXPECT_TRUE(upstream.expired());
    EXPECT_TRUE(downstream.expired());
}

}  // namespace
