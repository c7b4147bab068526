// Connections: which are legal, what they report, and what breaking them leaves behind.
#include "tests/host/dg/testNodeTypes.h"

#include "dg/connections.h"
#include "dg/plugAccess.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlugArray.h>

#include <host/messages.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::PickyNode;
using dgtest::TestNode;

// These tests connect and disconnect plugs in a small graph, then check the result from both ends:
// the destination's source, the source's list of destinations, and the values that arrive. Each
// test starts with three TestNodes and one PickyNode, whose names are the first part of plug
// strings such as "a.outFloat". Most connections go through the connect helper, which queues one
// in a modifier and runs it at once; replacing an existing source by force goes through
// host::connectPlugs instead. The expected numbers follow from how TestNode computes: outFloat is
// twice inFloat, and outColor is inColor times inFloat.
class ConnectionTest : public GraphTest {
protected:
    // The base set-up has to come first, before nodes are made. The tests find plugs by these
    // literal names, so the names must be free: a name already taken would be numbered, and
    // "a.outFloat" would then mean another node or none.
    void SetUp() override {
        GraphTest::SetUp();
        a = createNode(TestNode::typeName, "a");
        b = createNode(TestNode::typeName, "b");
        c = createNode(TestNode::typeName, "c");
        picky = createNode(PickyNode::typeName, "picky");
    }
    // Connects two named plugs through a modifier; the error shown, if any, in `error`.
    bool connect(const std::string& source, const std::string& destination,
                 std::string* error = nullptr) {
        // Messages pile up across calls, and the first one is what gets reported below, so an
        // error left by an earlier attempt would be taken for this one's.
        host::clearDisplayedMessages();
        MDGModifier modifier;
        MPlug from = plugNamed(source), to = plugNamed(destination);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. A misspelt plug name is reported here and the attempt still goes on
        // with a null plug.
        EXPECT_FALSE(from.isNull()) << source;
        EXPECT_FALSE(to.isNull()) << destination;
        // A refusal may come when the connection is queued or when it is carried out; either one
        // counts as not made.
        const bool made = modifier.connect(from, to) && modifier.doIt();
        if (error) *error = host::displayedMessages().empty() ? "" : host::displayedMessages()[0].text;
        return made;
    }
    // Plain strings let a whole list be compared in one check, order included, and print readably
    // when it differs.
    static std::vector<std::string> names(const MPlugArray& plugs) {
        std::vector<std::string> result;
        for (unsigned int i = 0; i < plugs.length(); ++i) result.push_back(plugs[i].name().asChar());
        return result;
    }

    // Handles for calls that need the node itself, such as deletion; plugs are looked up by name.
    MObject a, b, c, picky;
};

TEST_F(ConnectionTest, OnlyLegalConnectionsAreMade) {
    struct Case {
        const char* source;
        const char* destination;
        bool legal;
        const char* error;  // part of the error shown when refused
    };
    // The rows share one graph and run in order, so a connection made by one row is there for the
    // next. b.inFloat, for example, is fed from the first row on, yet later rows aimed at it still
    // expect the complaint about types or the missing index. Each legal row needs a destination
    // that no earlier row has filled.
    const std::vector<Case> cases = {
        {"a.outFloat", "b.inFloat", true, ""},
        {"a.outFloat", "b.outFloat", false, "not writable"},
        {"a.inMessage", "b.inFloat", false, "do not match"},
        {"a.outFloat", "b.inMessage", false, "do not match"},
        {"a.message", "b.inMessage", true, ""},
        {"a.outColor", "b.inColor", true, ""},
        {"a.outColor", "b.inFloat", false, "do not match"},
        {"a.outFloat", "b.inColor", false, "do not match"},
        {"a.outFloat", "b.inString", false, "do not match"},
        {"a.outFloat", "b.inArray", false, "b.inArray needs an array index"},
        {"a.inArray", "b.inFloat", false, "a.inArray needs an array index"},
        {"a.outFloat", "b.inArray[4]", true, ""},
        {"a.outFloat", "b.elementValue", false, "array index"},
        {"a.outFloat", "b.inCompoundArray[2].elementValue", true, ""},
        {"a.outFloat", "c.inColorG", true, ""},
        {"a.inEnum", "b.inInt", true, ""},
        {"a.outFloat", "picky.guarded", false, "not allowed"},
        {"a.outFloat", "picky.open", true, ""},
        {"a.inFloat", "a.inFloat", false, "itself"},
        // A node may feed itself through different plugs.
        {"a.outFloat", "a.inDouble", true, ""},
    };
    // Inside the loop c is the row and hides the fixture's node of that name.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(connect(c.source, c.destination, &error), c.legal)
            << c.source << " -> " << c.destination;
        // An empty string is found in any text, so legal rows put no demand on the message.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.source << " -> " << c.destination << ": " << error;
        // Checks the graph as well as the return value: after a refusal the destination must not
        // report the requested plug as its source, though it may still have one from an earlier
        // row.
        EXPECT_EQ(plugNamed(c.destination).source() == plugNamed(c.source), c.legal)
            << c.source << " -> " << c.destination;
    }
}

TEST_F(ConnectionTest, ADestinationTakesOneSourceUnlessForced) {
    ASSERT_TRUE(connect("a.outFloat", "c.inFloat"));
    std::string error;
    // The refusal names the source that holds the input, so the user can see what is in the way.
    EXPECT_FALSE(connect("b.outFloat", "c.inFloat", &error));
    EXPECT_NE(error.find("a.outFloat"), std::string::npos) << error;
    // Repeating an existing connection is a failure too, not a silent success, and has its own
    // wording.
    EXPECT_FALSE(connect("a.outFloat", "c.inFloat", &error));  // the same one again
    EXPECT_NE(error.find("already connected"), std::string::npos) << error;
    EXPECT_EQ(plugNamed("c.inFloat").source(), plugNamed("a.outFloat"));

    // The modifier's connect has no way to force, so this goes straight to the host function; its
    // third argument, true, allows the old source to be replaced.
    const host::PlugRef from = host::PlugAccess::get(plugNamed("b.outFloat"));
    const host::PlugRef to = host::PlugAccess::get(plugNamed("c.inFloat"));
    ASSERT_TRUE(host::connectPlugs(from, to, true, &error)) << error;
    EXPECT_EQ(plugNamed("c.inFloat").source(), plugNamed("b.outFloat"));
    // The replaced source must forget the destination as well; connectedTo returns false when it
    // finds nothing.
    MPlugArray fed;
    EXPECT_FALSE(plugNamed("a.outFloat").connectedTo(fed, false, true));
    // One source feeds many destinations.
    EXPECT_TRUE(connect("b.outFloat", "a.inFloat"));
    // Destinations come in the order they were connected: c.inFloat by force first, then
    // a.inFloat.
    plugNamed("b.outFloat").destinations(fed);
    EXPECT_EQ(names(fed), (std::vector<std::string>{"c.inFloat", "a.inFloat"}));
}

TEST_F(ConnectionTest, ConnectedToListsEachSideOnItsOwn) {
    ASSERT_TRUE(connect("a.outFloat", "b.inFloat"));
    ASSERT_TRUE(connect("a.outFloat", "c.inFloat"));
    ASSERT_TRUE(connect("b.outFloat", "a.inFloat"));
    // One array serves every row without being cleared here. The second row expects an empty list
    // right after the first one filled it with two plugs, so connectedTo must replace the
    // contents, not append.
    MPlugArray plugs;
    struct Case {
        const char* plug;
        // asDst asks for what feeds the plug, asSrc for what the plug feeds.
        bool asDst, asSrc;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a.outFloat", false, true, {"b.inFloat", "c.inFloat"}},
        {"a.outFloat", true, false, {}},
        {"a.outFloat", true, true, {"b.inFloat", "c.inFloat"}},
        {"b.inFloat", true, false, {"a.outFloat"}},
        {"b.inFloat", false, true, {}},
        {"a.inFloat", true, true, {"b.outFloat"}},
        {"a.inInt", true, true, {}},
    };
    for (const Case& c : cases) {
        // The return value says whether anything was found, so it must agree with the expected
        // list being non-empty.
        EXPECT_EQ(plugNamed(c.plug).connectedTo(plugs, c.asDst, c.asSrc), !c.expected.empty())
            << c.plug;
        EXPECT_EQ(names(plugs), c.expected) << c.plug << " asDst " << c.asDst;
    }
    EXPECT_TRUE(plugNamed("a.outFloat").isConnected());
    EXPECT_FALSE(plugNamed("a.inInt").isConnected());
    EXPECT_TRUE(plugNamed("a.inInt").source().isNull());

    // getConnections gives the node's own connected plugs, not the far ends. a.outFloat feeds two
    // inputs but counts once, hence 2 and not 3.
    MFnDependencyNode(a).getConnections(plugs);
    EXPECT_EQ(plugs.length(), 2u);  // a.inFloat and a.outFloat, each once
}

TEST_F(ConnectionTest, DisconnectingKeepsTheLastValue) {
    // outFloat doubles inFloat, so 3.0 gives 6.0 at b.inFloat.
    plugNamed("a.inFloat").setValue(3.0f);
    ASSERT_TRUE(connect("a.outFloat", "b.inFloat"));
    EXPECT_FLOAT_EQ(plugNamed("b.inFloat").asFloat(), 6.0f);

    MDGModifier modifier;
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("b.inFloat"));
    ASSERT_TRUE(modifier.doIt());
    EXPECT_FALSE(plugNamed("b.inFloat").isConnected());
    EXPECT_FLOAT_EQ(plugNamed("b.inFloat").asFloat(), 6.0f);
    // The old source would now give 8.0. Still reading 6.0 shows that the input holds a stored
    // value and no longer pulls.
    plugNamed("a.inFloat").setValue(4.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.inFloat").asFloat(), 6.0f);

    // Disconnecting what is not connected fails.
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("b.inFloat"));
    EXPECT_FALSE(modifier.doIt());
    modifier.disconnect(plugNamed("c.outFloat"), plugNamed("b.inFloat"));
    EXPECT_FALSE(modifier.doIt());
}

TEST_F(ConnectionTest, ConnectingAnElementCreatesIt) {
    // An element comes into being on either side of a connection: b.inArray[5] as a destination,
    // a.inArray[9] as a source.
    ASSERT_TRUE(connect("a.outFloat", "b.inArray[5]"));
    ASSERT_TRUE(connect("a.inArray[9]", "c.inFloat"));
    MIntArray indices;
    plugNamed("b.inArray").getExistingArrayAttributeIndices(indices);
    // Indices are logical and arrays are sparse: connecting element 5 makes one element, without
    // filling in 0 to 4.
    ASSERT_EQ(indices.length(), 1u);
    EXPECT_EQ(indices[0], 5);
    plugNamed("a.inArray").getExistingArrayAttributeIndices(indices);
    ASSERT_EQ(indices.length(), 1u);
    EXPECT_EQ(indices[0], 9);
    // Nested elements too.
    ASSERT_TRUE(connect("a.outFloat", "c.inCompoundArray[6].elementWeight"));
    plugNamed("c.inCompoundArray").getExistingArrayAttributeIndices(indices);
    ASSERT_EQ(indices.length(), 1u);
    EXPECT_EQ(indices[0], 6);
}

TEST_F(ConnectionTest, ACompoundAndItsChildrenCarryValuesWhicheverIsConnected) {
    // Child 0 is the R component. G and B keep their defaults, 0.25 and 1.0, which gives the
    // products below.
    plugNamed("a.inColor").child(0).setValue(0.2f);
    plugNamed("a.inFloat").setValue(2.0f);
    // Whole compound: a.outColor = a.inColor * 2 = (0.4, 0.5, 2.0).
    ASSERT_TRUE(connect("a.outColor", "b.inColor"));
    EXPECT_FLOAT_EQ(plugNamed("b.inColorR").asFloat(), 0.4f);
    EXPECT_FLOAT_EQ(plugNamed("b.inColorB").asFloat(), 2.0f);
    // A change upstream reaches the children through the connected parent: G becomes 0.25 * 4 =
    // 1.0.
    plugNamed("a.inFloat").setValue(4.0f);
    EXPECT_FLOAT_EQ(plugNamed("b.inColorG").asFloat(), 1.0f);

    // One child on its own: the other children keep their own values.
    ASSERT_TRUE(connect("a.outFloat", "c.inColorG"));
    EXPECT_FLOAT_EQ(plugNamed("c.inColorG").asFloat(), 8.0f);
    EXPECT_FLOAT_EQ(plugNamed("c.inColorR").asFloat(), 0.5f);
    // A connected child doesn't make its parent count as connected; code that cares about the
    // whole compound has to ask the children too.
    EXPECT_FALSE(plugNamed("c.inColor").isConnected());
    EXPECT_TRUE(plugNamed("c.inColor").child(1).isConnected());
}

TEST_F(ConnectionTest, PartsOfAConnectedPlugTakeNoSecondSourceUnlessForced) {
    ASSERT_TRUE(connect("a.outColor", "b.inColor"));
    std::string error;
    // b.inColorG already gets its value through its parent, so a source of its own would give it
    // two. The error names the parent, where the connection actually is.
    EXPECT_FALSE(connect("c.outFloat", "b.inColorG", &error));
    EXPECT_NE(error.find("b.inColor"), std::string::npos) << error;
    // The child reports no source of its own, even though its parent is fed.
    EXPECT_TRUE(plugNamed("b.inColorG").source().isNull());

    // The same rule the other way round: a connected child bars a connection to the whole element,
    // and the error names that child.
    ASSERT_TRUE(connect("a.outFloat", "c.inCompoundArray[2].elementValue"));
    EXPECT_FALSE(connect("a.inFloat2", "c.inCompoundArray[2]", &error));
    EXPECT_NE(error.find("c.inCompoundArray[2].elementValue"), std::string::npos) << error;
    // Another element is free.
    EXPECT_TRUE(connect("a.inFloat2", "c.inCompoundArray[3]"));

    // Forcing replaces every connection the new one overlaps.
    const host::PlugRef from = host::PlugAccess::get(plugNamed("c.outFloat"));
    const host::PlugRef to = host::PlugAccess::get(plugNamed("b.inColorG"));
    ASSERT_TRUE(host::connectPlugs(from, to, true, &error)) << error;
    EXPECT_TRUE(plugNamed("b.inColor").source().isNull());
    EXPECT_EQ(plugNamed("b.inColorG").source(), plugNamed("c.outFloat"));
    MPlugArray fed;
    EXPECT_FALSE(plugNamed("a.outColor").connectedTo(fed, false, true));
}

TEST_F(ConnectionTest, NodesHearOfConnectionsMadeAndBroken) {
    // The counters live in the node's behaviour object, which is valid as long as picky isn't
    // deleted; hence the null check before its fields are read.
    auto* node = dgtest::behaviourOf<PickyNode>(picky);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(connect("a.outFloat", "picky.open"));
    ASSERT_TRUE(connect("picky.result", "b.inFloat"));
    // The node hears of connections at either end: one into picky.open, one out of picky.result.
    EXPECT_EQ(node->made, 2);
    // A refused connection must not be announced as made.
    EXPECT_FALSE(connect("a.outFloat", "picky.guarded"));
    EXPECT_EQ(node->made, 2);
    // Deleting the far node breaks just the connection it took part in, so one break is heard and
    // picky.result stays connected.
    MGlobal::deleteNode(a);
    EXPECT_EQ(node->broken, 1);
    EXPECT_TRUE(plugNamed("picky.result").isConnected());
}

// One plug feeding many (as a brush feeds every stroke of a frame): whichever of them goes,
// by a disconnection or with its node, newest, oldest or between, exactly that one goes and
// the others stay listed in the order they were made.
TEST_F(ConnectionTest, OneOfManyDestinationsGoesAloneWhicheverItIs) {
    std::vector<MObject> nodes;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "d" + std::to_string(i);
        nodes.push_back(createNode(TestNode::typeName, name.c_str()));
        ASSERT_TRUE(connect("a.outFloat", name + ".inFloat"));
    }
    // Asks the graph afresh on each call, so each check sees the list as it is after the latest
    // step.
    const auto destinations = [&] {
        MPlugArray plugs;
        plugNamed("a.outFloat").connectedTo(plugs, false, true);
        return names(plugs);
    };
    // d5 is the newest; the oldest, d0, and one from between, d2, go next, by disconnection.
    MGlobal::deleteNode(nodes[5]);
    EXPECT_EQ(destinations(),
              (std::vector<std::string>{"d0.inFloat", "d1.inFloat", "d2.inFloat", "d3.inFloat",
                                        "d4.inFloat"}));
    MDGModifier modifier;
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("d0.inFloat"));
    modifier.disconnect(plugNamed("a.outFloat"), plugNamed("d2.inFloat"));
    ASSERT_TRUE(modifier.doIt());
    EXPECT_EQ(destinations(), (std::vector<std::string>{"d1.inFloat", "d3.inFloat", "d4.inFloat"}));
    EXPECT_FALSE(plugNamed("d2.inFloat").isConnected());
    // A destination connected again joins at the end rather than at its old place: d1, d3, d4, d2.
    // Deleting d3 then removes one from between.
    ASSERT_TRUE(connect("a.outFloat", "d2.inFloat"));
    MGlobal::deleteNode(nodes[3]);
    EXPECT_EQ(destinations(), (std::vector<std::string>{"d1.inFloat", "d4.inFloat", "d2.inFloat"}));
    // Empties the list from the front, leaving d2 for last, so the step from one destination to
    // none is covered too.
    MGlobal::deleteNode(nodes[1]);
    MGlobal::deleteNode(nodes[4]);
    MGlobal::deleteNode(nodes[2]);
    EXPECT_EQ(destinations(), std::vector<std::string>{});
    EXPECT_FALSE(plugNamed("a.outFloat").isConnected());
}

TEST_F(ConnectionTest, PlugsOfDeletedNodesDoNotConnect) {
    // The plug has to be taken before the deletion, since looking it up by name afterwards would
    // find nothing.
    MPlug stale = plugNamed("c.outFloat");
    MGlobal::deleteNode(c);
    std::string error;
    EXPECT_FALSE(host::connectPlugs(host::PlugAccess::get(stale),
                                    host::PlugAccess::get(plugNamed("a.inFloat")), false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(plugNamed("a.inFloat").isConnected());
    MDGModifier modifier;
    // A null plug is refused as soon as it is queued, without waiting for doIt.
    EXPECT_FALSE(modifier.connect(MPlug(), plugNamed("a.inFloat")));
}

}  // namespace
