/*
 * Checks the inklineRenderGlobals node: its switches and their defaults, the limit of one per
 * scene, and how a starting render makes or reuses it. Some tests create the node directly and
 * read the returned status; others run a RenderDriver and inspect the scene afterwards.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using RenderGlobalsTest = PluginTest;

const char* const switches[] = {"disable", "verbose", "keepStrokes", "renderStrokesOnly"};

MObject createRenderGlobals(MStatus* status) {
    MFnDependencyNode fn;
    return fn.create("inklineRenderGlobals", status);
}

TEST_F(RenderGlobalsTest, ANewNodeHasAllFourSwitchesOff) {
    MStatus status;
    MObject globals = createRenderGlobals(&status);
    MFnDependencyNode node(globals);
    ASSERT_TRUE(status);
    EXPECT_EQ(node.name(), "inklineRenderGlobals1");
    // Paired with `switches` by index, so both lists must keep the same order: "kps" at 2 belongs
    // to keepStrokes.
    const char* shortNames[] = {"dis", "ver", "kps", "rso"};
    for (int i = 0; i < 4; ++i) {
        MPlug plug = findPlugOf(node, switches[i], &status);
        ASSERT_TRUE(status) << switches[i];
        EXPECT_FALSE(plugValue<bool>(plug)) << switches[i];
        EXPECT_EQ(findPlugOf(node, shortNames[i]).attribute(), plug.attribute()) << shortNames[i];
    }
}

TEST_F(RenderGlobalsTest, ASecondNodeIsRefusedUntilTheFirstIsDeleted) {
    MStatus status;
    MObject first = createRenderGlobals(&status);
    ASSERT_TRUE(status);
    createRenderGlobals(&status);
    EXPECT_FALSE(status);
    EXPECT_EQ(host::nodeCount("inklineRenderGlobals"), 1u);

    MGlobal::deleteNode(first);
    createRenderGlobals(&status);
    EXPECT_TRUE(status);
    EXPECT_EQ(host::nodeCount("inklineRenderGlobals"), 1u);
}

TEST_F(RenderGlobalsTest, AStartingRenderCreatesExactlyOneNodeWithSwitchesOff) {
    ASSERT_EQ(host::nodeCount("inklineRenderGlobals"), 0u);
    captureOutput([] { RenderDriver{2}.run(); });
    ASSERT_EQ(host::nodeCount("inklineRenderGlobals"), 1u);
    MItDependencyNodes it(MFn::kPluginDependNode);
    // The first plug-in node is taken without a look at its type, which holds only while the
    // globals node is the sole one in the scene.
    MObject globals = currentNode(it);
    MFnDependencyNode node(globals);
    for (const char* name : switches) EXPECT_FALSE(plugValue<bool>(findPlugOf(node, name))) << name;
}

TEST_F(RenderGlobalsTest, AnExistingNodeIsUsedAndNoneIsCreated) {
    MStatus status;
    MObject globals = createRenderGlobals(&status);
    MFnDependencyNode node(globals);
    // The new name shows that the render does not depend on the default one to find the node.
    node.setName("fromSceneFile");
    findPlugOf(node, "verbose").setValue(true);
    const std::string output = captureOutput([] { RenderDriver{1}.run(); });
    EXPECT_EQ(host::nodeCount("inklineRenderGlobals"), 1u);
    // This line needs verbose on, so it shows that the switch was read from the renamed node.
    EXPECT_NE(output.find("beforeSoftwareRender callback"), std::string::npos);
}

}  // namespace
