/*
 * Checks what the plug-in registers with the host and that unloading, or a load that fails midway,
 * takes all of it back. The first group of tests uses the shared fixture and inspects an already
 * loaded plug-in. The UnloadTest group loads and unloads by itself, because it compares the host's
 * callback counts from before and after. Script hooks are checked through the host's command
 * record, which has to be cleared at the right moment for a comparison to cover one phase only.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>
#include <maya/MPxNode.h>
#include <maya/MSceneMessage.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

#include <host/commands.h>
#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/renderCallbacks.h>
#include <host/scene.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compared as a whole string, so the double space and the final newline have to match what the
// plug-in sends.
const std::string refreshCommand =
    "if( `window -exists createRenderNodeWindow` )  "
    "{refreshCreateRenderNodeWindow(\"shader/surface/utility\");}\n";

// The prefix tells a sourced file from command text, so one list of strings can check kind,
// content and order together.
std::vector<std::string> requestTexts() {
    std::vector<std::string> texts;
    for (const auto& request : host::commandRecord())
        texts.push_back((request.isSourceFile ? "source " : "") + request.text);
    return texts;
}

using RegistrationTest = PluginTest;

TEST_F(RegistrationTest, ExportsTheApiVersionOfItsBuild) {
    host::PluginInfo info;
    ASSERT_TRUE(host::findPlugin(pluginName, &info));
    // The expectations follow the API headers this test is compiled with: a MAYA_API_VERSION of
    // 450 expects "4.5", and 500 or more expects "5.0".
    EXPECT_EQ(info.apiVersion, MAYA_API_VERSION_TEXT(MAYA_API_VERSION));
    EXPECT_EQ(info.vendor, "Orvane - Quarel inklineShader");
    EXPECT_EQ(info.version, MAYA_API_VERSION >= 500 ? "5.0" : "4.5");
}

TEST_F(RegistrationTest, RegistersItsThreeNodeTypesInOrder) {
    host::PluginInfo info;
    ASSERT_TRUE(host::findPlugin(pluginName, &info));
    EXPECT_EQ(info.nodeTypes,
              (std::vector<std::string>{"inklineShader", "inklineRenderGlobals", "indicator"}));
    EXPECT_EQ(MFnDependencyNode::classification("inklineShader"), "shader/surface/utility");
    EXPECT_EQ(MFnDependencyNode::classification("inklineRenderGlobals"), "");
}

TEST_F(RegistrationTest, NodesOfEachTypeCanBeCreatedWithTheirTypeIds) {
    struct Case {
        const char* type;
        unsigned int id;
        bool dag;
    };
    for (const Case& c :
         {Case{"inklineShader", 0x81019, false}, Case{"inklineRenderGlobals", 0x81018, false},
          Case{"indicator", 0x81022, true}}) {
        MStatus status;
        MObject node;
        if (c.dag) {
            MFnDagNode fn;
            // Creating a shape type without a parent gives back the new transform above it, so the
            // indicator itself is the transform's first child.
            MObject transform = fn.create(c.type, MObject::kNullObj, &status);
            node = MFnDagNode(transform).child(0);
        } else {
            MFnDependencyNode fn;
            node = fn.create(c.type, &status);
        }
        ASSERT_TRUE(status) << c.type;
        EXPECT_EQ(MFnDependencyNode(node).typeId().id(), c.id) << c.type;
        EXPECT_EQ(MFnDependencyNode(node).typeName(), c.type);
    }
}

TEST_F(RegistrationTest, InstallsFourSceneMessageHandlersAndOneRenderCallback) {
    std::vector<int> messages;
    // Filtered by owner, since other callbacks may be installed in the host. The vector comparison
    // also fixes the order of registration: before the render, after a frame, on interruption,
    // after the render.
    for (const auto& callback : host::sceneCallbacks())
        if (callback.owner == pluginName) messages.push_back(callback.message);
    EXPECT_EQ(messages, (std::vector<int>{19, 22, 23, 20}));

    std::vector<int> priorities;
    for (const auto& callback : host::renderCallbacks())
        if (callback.owner == pluginName) priorities.push_back(callback.priority);
    EXPECT_EQ(priorities, (std::vector<int>{-10000}));
}

TEST_F(RegistrationTest, RunsItsScriptHooksOnLoad) {
    // The fixture clears the record just before loading, so it starts with the load's own
    // requests. The script has to be sourced before the procedure that builds the menu is called.
    EXPECT_EQ(requestTexts(), (std::vector<std::string>{refreshCommand, "source inklineShader.mel",
                                                        "inklineShaderBuildMenu;\n"}));
    for (const auto& request : host::commandRecord()) {
        EXPECT_FALSE(request.displayEnabled) << request.text;
        // With undo off, the hooks add nothing to the user's undo queue.
        EXPECT_FALSE(request.undoEnabled) << request.text;
    }
}

// Loading and unloading leaves nothing behind and runs the unload hooks in their order.
class UnloadTest : public ::testing::Test {};

TEST_F(UnloadTest, RemovesEverythingItRegisteredAndDeletesItsMenu) {
    host::newScene();
    // Taken before loading and compared as totals afterwards, so callbacks that others installed
    // do not matter.
    const unsigned int sceneCallbacksBefore = host::sceneCallbackCount();
    const size_t renderCallbacksBefore = host::renderCallbacks().size();
    std::string error;
    const std::string name = host::loadPlugin(INKLINE_PLUGIN_MODULE, &error);
    ASSERT_FALSE(name.empty()) << error;
    // Drops the load's requests; the comparison below is for the unload hooks alone.
    host::clearCommandRecord();

    ASSERT_TRUE(host::unloadPlugin(name, &error)) << error;
    EXPECT_FALSE(host::findPlugin(name));
    EXPECT_EQ(host::sceneCallbackCount(), sceneCallbacksBefore);
    EXPECT_EQ(host::renderCallbacks().size(), renderCallbacksBefore);
    for (const char* type : {"inklineShader", "inklineRenderGlobals", "indicator"}) {
        MStatus status;
        MFnDependencyNode fn;
        // The host can only create a type that is registered, so a failed creation shows that the
        // type is gone.
        fn.create(type, &status);
        EXPECT_FALSE(status) << type << " is still registered";
    }
    EXPECT_EQ(requestTexts(), (std::vector<std::string>{refreshCommand, "source inklineShader.mel",
                                                        "inklineShaderDeleteMenu;\n"}));
    host::clearCommandRecord();
}

TEST_F(UnloadTest, CanBeLoadedAgainAfterUnloading) {
    host::newScene();
    std::string error;
    for (int round = 0; round < 2; ++round) {
        const std::string name = host::loadPlugin(INKLINE_PLUGIN_MODULE, &error);
        ASSERT_FALSE(name.empty()) << error;
        MFnDependencyNode fn;
        MStatus status;
        fn.create("inklineRenderGlobals", &status);
        EXPECT_TRUE(status) << "round " << round;
        // Removes the node just created before its type is deregistered by the unload.
        host::newScene();
        ASSERT_TRUE(host::unloadPlugin(name, &error)) << error;
    }
    host::clearCommandRecord();
}

// Another plug-in that has taken one of the plug-in's node type names.
class tOccupyingNode : public MPxNode {
public:
    // Does nothing beyond existing under a name: it has no attributes, and the host takes over the
    // object the creator returns.
    static void* creator() { return new tOccupyingNode; }
    static MStatus initialize() { return MStatus::kSuccess; }
};
// A global because the entry points below have a fixed signature and cannot be given the name. It
// must be set before linkPlugin runs the initializer.
std::string occupiedName;

// The id differs from the three that the plug-in uses, so the clash is over the name alone, and
// the id later tells whose node was created.
MStatus initializeOccupier(MObject obj) {
    MFnPlugin plugin(obj, "test", "1.0", "Any");
    return plugin.registerNode(occupiedName.c_str(), MTypeId(0x7f0f1), tOccupyingNode::creator,
                               tOccupyingNode::initialize, MPxNode::kDependNode, nullptr);
}
MStatus uninitializeOccupier(MObject obj) {
    MFnPlugin plugin(obj, "test", "1.0", "Any");
    return plugin.deregisterNode(MTypeId(0x7f0f1));
}

// A node type that cannot be registered fails the load, and the plug-in leaves nothing of its
// own behind: no other node type, no handler, no render callback, no menu.
TEST_F(UnloadTest, AFailedNodeRegistrationUndoesTheRestAndFailsTheLoad) {
    // The types are registered in this order, so each name makes the load fail at a different
    // point. With "inklineShader" taken nothing came before; with "indicator" taken the first two
    // types are already in place and have to be removed again.
    for (const char* taken : {"inklineShader", "inklineRenderGlobals", "indicator"}) {
        SCOPED_TRACE(taken);
        host::newScene();
        occupiedName = taken;
        std::string error;
        ASSERT_TRUE(host::linkPlugin("occupier", initializeOccupier, uninitializeOccupier, &error))
            << error;
        const unsigned int sceneCallbacksBefore = host::sceneCallbackCount();
        const size_t renderCallbacksBefore = host::renderCallbacks().size();
        // Linking the occupier may have been recorded too; cleared, the record must stay empty
        // through the failed load.
        host::clearCommandRecord();

        EXPECT_TRUE(host::loadPlugin(INKLINE_PLUGIN_MODULE, &error).empty()) << "loaded";
        EXPECT_EQ(host::sceneCallbackCount(), sceneCallbacksBefore);
        EXPECT_EQ(host::renderCallbacks().size(), renderCallbacksBefore);
        EXPECT_EQ(requestTexts(), std::vector<std::string>{}) << "no menu built";
        for (const char* type : {"inklineShader", "inklineRenderGlobals", "indicator"}) {
            MStatus status;
            MFnDependencyNode fn;
            MObject made = fn.create(type, &status);
            // The taken name can still be created, but as the occupier's node. With "indicator"
            // taken, that creation succeeds with id 0x7f0f1, while the other two names must fail.
            const bool theOccupiers =
                status && MFnDependencyNode(made).typeId() == MTypeId(0x7f0f1);
            EXPECT_TRUE(!status || theOccupiers) << type << " is registered";
        }
        // The loop above made a node of the occupier's type, which has to go before the occupier
        // is unloaded.
        host::newScene();
        ASSERT_TRUE(host::unloadPlugin("occupier", &error)) << error;
        host::clearCommandRecord();
        host::clearDisplayedMessages();
    }
}

}  // namespace
