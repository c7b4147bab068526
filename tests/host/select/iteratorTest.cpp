// Iterators over the scene's nodes and along the graph's connections.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyGraph.h>
#include <maya/MItDependencyNodes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestLocator;
using dgtest::TestNode;

std::string nameOf(MObject node) { return MFnDependencyNode(node).name().asChar(); }

// Each test compares a list of node names, in order, with an expected list, so a wrong order fails
// as surely as a missing or doubled node. The nodes a new scene already holds are recorded before
// a test makes its own, which lets listed() leave them out. walked() does the same job for walks
// along connections, starting from one root.
class IteratorTest : public GraphTest {
protected:
    // The base set-up has to come first and the test's own nodes after: whatever exists when this
    // loop runs counts as a default and disappears from listed().
    void SetUp() override {
        GraphTest::SetUp();
        for (MItDependencyNodes it; !it.isDone(); it.next()) defaults.push_back(nameOf(it.item()));
    }
    static void connect(const char* source, const char* destination) {
        MDGModifier modifier;
        modifier.connect(plugNamed(source), plugNamed(destination));
        // ASSERT_TRUE leaves only this helper, not the calling test, which goes on without the
        // connection; the message names both ends so that the later mismatches can be traced back
        // here.
        ASSERT_TRUE(modifier.doIt()) << source << " -> " << destination;
    }
    // Finds a node by name through its message plug, an attribute that dependency nodes of every
    // type have, so it works for test nodes and shading engines alike.
    static MObject node(const char* name) {
        return plugNamed(std::string(name) + ".message").node();
    }

    // Names of the nodes an MItDependencyNodes walk returns, leaving out the scene's default
    // nodes so that the cases list only what they made.
    std::vector<std::string> listed(MFn::Type filter) const {
        std::vector<std::string> names;
        // Defaults are recognised by name alone, so a test node has to have a name that no default
        // node uses or it would be left out too.
        for (MItDependencyNodes it(filter); !it.isDone(); it.next()) {
            const std::string name = nameOf(it.item());
            if (std::find(defaults.begin(), defaults.end(), name) == defaults.end())
                names.push_back(name);
        }
        return names;
    }

    // The case tables fill this by position (filter, direction, traversal, pruning), so reordering
    // the fields changes their meaning. A table that gives only the first three leaves pruning
    // off.
    struct Walk {
        MFn::Type filter = MFn::kInvalid;
        MItDependencyGraph::Direction direction = MItDependencyGraph::kDownstream;
        MItDependencyGraph::Traversal traversal = MItDependencyGraph::kDepthFirst;
        // When false, nodes that fail the filter are left out of the result but still walked
        // through; when true, the walk does not go beyond them.
        bool pruneOnFilter = false;
    };
    // Walks from root and returns the names in the order visited. If pruneAt is given, the walk is
    // cut at that node, which itself stays in the list because its name is recorded before prune()
    // is called.
    static std::vector<std::string> walked(const char* root, const Walk& walk,
                                           const char* pruneAt = nullptr) {
        MObject start = node(root);
        MStatus status;
        MItDependencyGraph it(start, walk.filter, walk.direction, walk.traversal,
                              MItDependencyGraph::kNodeLevel, &status);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(status);
        // Pruning is set either way, so the result does not hang on the iterator's initial
        // setting.
        if (walk.pruneOnFilter)
            it.enablePruningOnFilter();
        else
            it.disablePruningOnFilter();
        std::vector<std::string> names;
        for (; !it.isDone(); it.next()) {
            names.push_back(nameOf(it.thisNode()));
            // The cut has to come before the loop's next(), since that is the step that would move
            // on to the nodes beyond.
            if (pruneAt && names.back() == pruneAt) it.prune();
        }
        return names;
    }

    std::vector<std::string> defaults;  // the nodes of a new scene
};

TEST_F(IteratorTest, NodeIterationFiltersByBaseTypesInCreationOrder) {
    // The expected lists below follow this order of creation. The locator adds two nodes, its
    // transform before its shape, so the full list has six names from five calls.
    createNode(TestNode::typeName, "plain");
    createDagNode(TestLocator::typeName, "", MObject::kNullObj);  // dgTestLocator1 and its shape
    createNode("shadingEngine", "engine");
    createDagNode("transform", "group");
    createNode("lambert", "material");

    struct Case {
        MFn::Type filter;
        std::vector<std::string> expected;
    };
    // One node can answer to several filters through its base types: the engine is found as a set
    // and as a shading engine, and the locator shape as a plug-in node, a locator, a shape and a
    // DAG node. kInvalid filters nothing, so it gives the same list as kDependencyNode.
    const std::vector<Case> cases = {
        {MFn::kPluginDependNode, {"plain", "dgTestLocatorShape1"}},
        {MFn::kPluginLocatorNode, {"dgTestLocatorShape1"}},
        {MFn::kLocator, {"dgTestLocatorShape1"}},
        {MFn::kShape, {"dgTestLocatorShape1"}},
        {MFn::kDagNode, {"dgTestLocator1", "dgTestLocatorShape1", "group"}},
        {MFn::kTransform, {"dgTestLocator1", "group"}},
        {MFn::kSet, {"engine"}},
        {MFn::kShadingEngine, {"engine"}},
        {MFn::kLambert, {"material"}},
        {MFn::kShader, {"material"}},
        {MFn::kMesh, {}},
        {MFn::kDependencyNode,
         {"plain", "dgTestLocator1", "dgTestLocatorShape1", "engine", "group", "material"}},
        {MFn::kInvalid,
         {"plain", "dgTestLocator1", "dgTestLocatorShape1", "engine", "group", "material"}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.filter), c.expected) << "filter " << c.filter;
    // The scene's own shading group is a set too.
    MItDependencyNodes sets(MFn::kShadingEngine);
    // This uses the iterator directly because listed() would drop the default group. The engine
    // made above matches too, but the default one is older and comes first.
    ASSERT_FALSE(sets.isDone());
    EXPECT_EQ(nameOf(sets.item()), "initialShadingGroup");
}

// Cameras come in the order a batch render meets them: the new scene's four first, as it made
// them, then the scene's own in creation order, a camera made again as shared keeping its place.
TEST_F(IteratorTest, CamerasComeInCreationOrderAfterTheDefaultOnes) {
    const std::vector<std::string> defaultCameras = {"perspShape", "topShape", "frontShape",
                                                     "sideShape"};
    // Each call starts a new iterator, so the same lambda shows the scene before and after the
    // command. It keeps the default cameras, which listed() would leave out.
    auto cameras = [] {
        std::vector<std::string> names;
        for (MItDependencyNodes it(MFn::kCamera); !it.isDone(); it.next())
            names.push_back(nameOf(it.item()));
        return names;
    };
    EXPECT_EQ(cameras(), defaultCameras);
    // zCam is made before aCam so that an alphabetical order would fail the test.
    ASSERT_TRUE(MGlobal::executeCommand(
        "createNode transform -n zCam; createNode camera -n zCamShape -p zCam;"
        "createNode transform -n aCam; createNode camera -n aCamShape -p aCam;"
        "createNode transform -s -n persp; createNode camera -s -n perspShape -p persp;"));
    std::vector<std::string> expected = defaultCameras;
    // Only two names are added: making persp again with -s must not list a second perspShape.
    expected.insert(expected.end(), {"zCamShape", "aCamShape"});
    EXPECT_EQ(cameras(), expected);

    // Unfiltered, the default cameras and their transforms come before anything made later.
    std::vector<std::string> all;
    for (MItDependencyNodes it; !it.isDone(); it.next()) all.push_back(nameOf(it.item()));
    // A name that is not found gives all.size(), which is less than no other position, so a
    // missing node on the left of EXPECT_LT fails the check.
    const auto position = [&](const std::string& name) {
        return std::find(all.begin(), all.end(), name) - all.begin();
    };
    for (const char* name : {"persp", "perspShape", "top", "front", "side", "sideShape"})
        EXPECT_LT(position(name), position("zCam")) << name;
    EXPECT_LT(position("persp"), position("top"));
    // A shape comes before a transform made after it, so the order is creation across both kinds,
    // not all transforms and then all shapes.
    EXPECT_LT(position("zCamShape"), position("aCam"));
}

TEST_F(IteratorTest, NodesDeletedDuringTheWalkAreSkipped) {
    for (const char* name : {"n1", "n2", "n3", "n4"}) createNode(TestNode::typeName, name);
    std::vector<std::string> seen;
    // At n1 the walk loses a node still ahead of it, so n2 has to lead to n4. At n2 it loses the
    // node it stands on, and next() still has to find the way on. At n4, the last node, n5 is made
    // and must not prolong the walk.
    for (MItDependencyNodes it(MFn::kPluginDependNode); !it.isDone(); it.next()) {
        MObject current = it.item();
        seen.push_back(nameOf(current));
        if (seen.back() == "n1") {
            MObject later = node("n3");
            MGlobal::deleteNode(later);
        }
        if (seen.back() == "n2") MGlobal::deleteNode(current);  // the current one
        // Nodes made during the walk are not part of it.
        if (seen.back() == "n4") createNode(TestNode::typeName, "n5");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"n1", "n2", "n4"}));
}

// a -> b -> c -> e, a -> d -> c, connected in that order.
class GraphWalkTest : public IteratorTest {
protected:
    // The order of the connect calls decides the expected walks: a leads to b before d, and c is
    // fed by b before d.
    void SetUp() override {
        IteratorTest::SetUp();
        for (const char* name : {"a", "b", "c", "d", "e"}) createNode(TestNode::typeName, name);
        connect("a.outFloat", "b.inFloat");
        connect("a.outColor", "d.inColor");
        connect("b.outFloat", "c.inFloat");
        connect("d.outFloat", "c.inArray[0]");
        connect("d.outSum", "c.inArray[1]");  // a second connection between the same nodes
        connect("c.outFloat", "e.inFloat");
    }
};

TEST_F(GraphWalkTest, WalksVisitEachNodeOnceInTheirTraversalOrder) {
    using It = MItDependencyGraph;
    struct Case {
        const char* root;
        Walk walk;
        std::vector<std::string> expected;
    };
    // Depth first from a follows b to c and e before it turns to d, whose only target, c, has been
    // visited by then. Breadth first takes b and d, one step away, before c and e. Though d has
    // two connections to c, c is listed once.
    const std::vector<Case> cases = {
        {"a", {MFn::kInvalid, It::kDownstream, It::kDepthFirst}, {"a", "b", "c", "e", "d"}},
        {"a", {MFn::kInvalid, It::kDownstream, It::kBreadthFirst}, {"a", "b", "d", "c", "e"}},
        {"e", {MFn::kInvalid, It::kUpstream, It::kDepthFirst}, {"e", "c", "b", "a", "d"}},
        {"e", {MFn::kInvalid, It::kUpstream, It::kBreadthFirst}, {"e", "c", "b", "d", "a"}},
        {"c", {MFn::kInvalid, It::kDownstream, It::kDepthFirst}, {"c", "e"}},
        {"e", {MFn::kInvalid, It::kDownstream, It::kDepthFirst}, {"e"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walked(c.root, c.walk), c.expected)
            << c.root << " direction " << c.walk.direction << " traversal " << c.walk.traversal;
}

TEST_F(GraphWalkTest, FiltersPassOverOrStopAtNodesThatDoNotMatch) {
    createNode("shadingEngine", "engine");
    createNode("shadingEngine", "engine2");
    // engine hangs four steps from a, by way of b, c and e, while engine2 is only two steps away
    // through b. Breadth first therefore meets engine2 first, and depth first meets engine first,
    // because b was connected to c before it was connected to engine2.
    connect("e.outColor", "engine.surfaceShader");
    connect("b.outColor", "engine2.surfaceShader");
    using It = MItDependencyGraph;
    struct Case {
        const char* root;
        Walk walk;
        std::vector<std::string> expected;
    };
    // With pruning from a, both b and d fail the filter, so neither engine is reached. From b, c
    // fails and closes the way to engine, but engine2 is a direct target and matches.
    const std::vector<Case> cases = {
        // The root is walked through even when it does not match.
        // Depth first reaches engine through b's first connection before engine2.
        {"a",
         {MFn::kShadingEngine, It::kDownstream, It::kDepthFirst, false},
         {"engine", "engine2"}},
        {"a",
         {MFn::kShadingEngine, It::kDownstream, It::kBreadthFirst, false},
         {"engine2", "engine"}},
        // With pruning the walk stops at the first node that does not match.
        {"a", {MFn::kShadingEngine, It::kDownstream, It::kDepthFirst, true}, {}},
        {"b", {MFn::kShadingEngine, It::kDownstream, It::kDepthFirst, true}, {"engine2"}},
        // A matching root is returned first.
        {"engine", {MFn::kShadingEngine, It::kUpstream, It::kDepthFirst, false}, {"engine"}},
        {"engine",
         {MFn::kPluginDependNode, It::kUpstream, It::kBreadthFirst, true},
         {"e", "c", "b", "d", "a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walked(c.root, c.walk), c.expected)
            << c.root << " filter " << c.walk.filter << " pruning " << c.walk.pruneOnFilter;
}

TEST_F(GraphWalkTest, PruneStopsTheWalkBeyondTheCurrentNode) {
    const Walk down{MFn::kInvalid, MItDependencyGraph::kDownstream, MItDependencyGraph::kDepthFirst,
                    false};
    // Cutting at b does not lose c, which is still reached through d and so comes after it.
    EXPECT_EQ(walked("a", down, "b"), (std::vector<std::string>{"a", "b", "d", "c", "e"}));
    // By the time the walk gets to d, c and e have been returned through b, so cutting there
    // changes nothing.
    EXPECT_EQ(walked("a", down, "d"), (std::vector<std::string>{"a", "b", "c", "e", "d"}));
    EXPECT_EQ(walked("a", down, "a"), (std::vector<std::string>{"a"}));
    const Walk up{MFn::kInvalid, MItDependencyGraph::kUpstream, MItDependencyGraph::kBreadthFirst,
                  false};
    // Everything upstream of e passes through c, so one cut there ends the walk.
    EXPECT_EQ(walked("e", up, "c"), (std::vector<std::string>{"e", "c"}));
}

TEST_F(GraphWalkTest, CyclesEndTheWalk) {
    // This closes the loop a, b, c, e and back to a. The walks end because a node already visited
    // is not entered again, and from c the walk now also reaches a, b and d.
    connect("e.outFloat", "a.inFloat");
    connect("c.outColor", "c.inColor");  // a node feeding itself
    const Walk down{MFn::kInvalid, MItDependencyGraph::kDownstream, MItDependencyGraph::kDepthFirst,
                    false};
    EXPECT_EQ(walked("c", down), (std::vector<std::string>{"c", "e", "a", "b", "d"}));
    const Walk up{MFn::kInvalid, MItDependencyGraph::kUpstream, MItDependencyGraph::kBreadthFirst,
                  false};
    EXPECT_EQ(walked("a", up), (std::vector<std::string>{"a", "e", "c", "b", "d"}));
}

TEST_F(GraphWalkTest, NodesDeletedDuringTheWalkAreNotReturned) {
    MObject root = node("a");
    // Breadth first matters here: leaving a queues both b and d, so d is pending when b is
    // current. c is still reached after d is gone, through its connection from b.
    MItDependencyGraph it(root, MFn::kInvalid, MItDependencyGraph::kDownstream,
                          MItDependencyGraph::kBreadthFirst);
    it.disablePruningOnFilter();
    std::vector<std::string> names;
    for (; !it.isDone(); it.next()) {
        names.push_back(nameOf(it.thisNode()));
        if (names.back() == "b") {
            // d is already waiting in the walk's queue.
            MObject doomed = node("d");
            MGlobal::deleteNode(doomed);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "e"}));
}

// A walk that cannot start reports failure in its status and is done from the outset, so a loop on
// isDone() runs no steps. Asking such a walk for its node gives a null object, and next() fails.
TEST_F(GraphWalkTest, ARootThatIsNoNodeGivesAFailedWalk) {
    MObject nothing;
    MStatus status;
    MItDependencyGraph it(nothing, MFn::kInvalid, MItDependencyGraph::kDownstream,
                          MItDependencyGraph::kDepthFirst, MItDependencyGraph::kNodeLevel, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(it.isDone());
    EXPECT_TRUE(it.thisNode().isNull());
    EXPECT_FALSE(it.next());

    // The handle is taken while e exists and the node is deleted afterwards, so unlike the null
    // object above, this root once referred to a real node.
    MObject deleted = node("e");
    MGlobal::deleteNode(deleted);
    MItDependencyGraph gone(deleted, MFn::kInvalid, MItDependencyGraph::kDownstream,
                            MItDependencyGraph::kDepthFirst, MItDependencyGraph::kNodeLevel,
                            &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(gone.isDone());
}

}  // namespace
