/*
 * Loads small purpose-built modules through the host's plug-in loader and checks what the host
 * holds after a load, a refusal and an unload. Evidence comes from two sides: the host's own lists
 * of plug-ins, node types and callbacks, and the info lines the modules show when their entry
 * points and callbacks run. Those lists and the displayed messages are shared by the whole
 * process, so the fixture clears the messages before a test and unloads every plug-in after it.
 * Tests clear the messages again wherever an earlier line could satisfy a later check.
 */
#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/renderCallbacks.h>
#include <host/renderFrame.h>
#include <host/sceneMessages.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MSceneMessage.h>
#include <maya/MStatus.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class PluginLoaderTest : public ::testing::Test {
protected:
    // Messages outlive a test, so a line left by the previous one could make shown() succeed
    // wrongly.
    void SetUp() override {
        host::setDisplayEcho(false);
        host::clearDisplayedMessages();
    }
    void TearDown() override {
        // Some tests end with a plug-in still loaded, and a failed ASSERT leaves a test early, so
        // the unloading happens here. It comes before echo is turned back on because modules show
        // a line while uninitializing.
        host::unloadAllPlugins();
        host::setDisplayEcho(true);
    }

    // Matches a part of the text within one kind, over everything displayed since the last clear.
    // Passing just a plug-in's name with Warning therefore asks whether any warning mentions it.
    static bool shown(host::MessageKind kind, const std::string& text) {
        const auto& messages = host::displayedMessages();
        return std::any_of(messages.begin(), messages.end(), [&](const auto& message) {
            return message.kind == kind && message.text.find(text) != std::string::npos;
        });
    }

    // Whether nodes of the type can be created; the probe node is deleted again.
    static bool typeRegistered(const std::string& typeName) {
        MStatus status;
        MObject node = MFnDependencyNode().create(typeName.c_str(), &status);
        if (!status) return false;
        // A probe node left alive would make a later unloadPlugin refuse, since nodes of the
        // plug-in's type would still exist.
        MGlobal::deleteNode(node);
        return true;
    }

    // Nothing of any plug-in is left registered with the host, and the type of the given
    // plug-in is gone.
    static void expectNothingRegistered(const std::string& plugin) {
        // Relies on the test modules naming their node type after themselves, so "testPlugin500"
        // is checked as "testPlugin500Node". The checks below count registrations of all owners,
        // so they hold only when no other plug-in is loaded.
        EXPECT_FALSE(typeRegistered(plugin + "Node"));
        EXPECT_TRUE(host::loadedPlugins().empty());
        EXPECT_EQ(host::sceneCallbackCount(), 0u);
        EXPECT_TRUE(host::renderCallbacks().empty());
    }
};

// Follows one module through load, use, unload and a second load, comparing the loader's record
// with the host's callback lists at each stage.
TEST_F(PluginLoaderTest, LoadRecordsRegistrationsRunsThemAndUnloadRemovesThem) {
    std::string error;
    ASSERT_EQ(host::loadPlugin(TEST_PLUGIN, &error), "testPlugin500") << error;
    EXPECT_TRUE(shown(host::MessageKind::Info, "testPlugin500: initialized"));

    host::PluginInfo info;
    ASSERT_TRUE(host::findPlugin("testPlugin500", &info));
    EXPECT_EQ(info.apiVersion, "500");
    EXPECT_EQ(info.vendor, "Test vendor");
    EXPECT_EQ(info.nodeTypes, std::vector<std::string>{"testPlugin500Node"});
    EXPECT_TRUE(typeRegistered("testPlugin500Node"));
    EXPECT_EQ(info.path.front(), '/');
    ASSERT_EQ(info.callbackIds.size(), 1u);
    EXPECT_EQ(info.renderCallbackCount, 1u);

    const auto callbacks = host::sceneCallbacks();
    ASSERT_EQ(callbacks.size(), 1u);
    // The id recorded for the plug-in must be the one in the host's list, as that ties the
    // registration to its owner.
    EXPECT_EQ(callbacks[0].id, info.callbackIds[0]);
    EXPECT_EQ(callbacks[0].message, MSceneMessage::kBeforeSoftwareRender);
    EXPECT_EQ(callbacks[0].owner, "testPlugin500");
    const auto renderCallbacks = host::renderCallbacks();
    ASSERT_EQ(renderCallbacks.size(), 1u);
    EXPECT_EQ(renderCallbacks[0].priority, -10000);
    EXPECT_EQ(renderCallbacks[0].owner, "testPlugin500");

    // The callbacks run, with the client data the plug-in gave.
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kAfterSoftwareRender), 0u);
    // Sent twice because the module counts through its client data pointer: the first message
    // shows "render 1", the second "render 2", which proves that the same counter came back both
    // times.
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender), 1u);
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender), 1u);
    EXPECT_TRUE(shown(host::MessageKind::Info, "testPlugin500: before software render 2"));

    host::CameraDescription camera;
    std::string frameError;
    auto frame = host::RenderFrame::create(camera, 32, 24, 1, &frameError);
    ASSERT_TRUE(frame) << frameError;
    EXPECT_TRUE(host::runRenderCallbacks(host::RenderStage::Render, frame->data()));
    // The module's render callback writes 200 into the first byte of the buffer it is handed, so
    // finding it in the image shows that the callback worked on the frame's own pixels.
    EXPECT_EQ(frame->image()[0], 200);
    EXPECT_TRUE(shown(host::MessageKind::Info, "testPlugin500: render 32x24"));

    ASSERT_TRUE(host::unloadPlugin("testPlugin500", &error)) << error;
    EXPECT_TRUE(shown(host::MessageKind::Info, "testPlugin500: uninitialized"));
    // This module removes its own registrations. A warning here would mean that the loader had
    // found some left over.
    EXPECT_FALSE(shown(host::MessageKind::Warning, "testPlugin500"));
    expectNothingRegistered("testPlugin500");
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender), 0u);

    // Unloading closed the module, so loading it again starts it afresh.
    ASSERT_EQ(host::loadPlugin(TEST_PLUGIN, &error), "testPlugin500") << error;
    // The first load already showed "before software render 1", so without clearing, the check
    // below would pass even if the counter had gone on to 3.
    host::clearDisplayedMessages();
    host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender);
    EXPECT_TRUE(shown(host::MessageKind::Info, "testPlugin500: before software render 1"));
}

TEST_F(PluginLoaderTest, RefusesBadModulesWithOneLineNamingTheFile) {
    struct Case {
        const char* label;
        std::string path;
        std::string reason;
        std::string plugin;
    };
    // A folder opens like a file but has no size to read.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("inklineFolderModule" + std::to_string(getpid()) + ".so");
    // The process id in the name keeps test runs going on at the same time from sharing the
    // folder.
    std::filesystem::create_directories(folder);
    const std::vector<Case> cases = {
        {"missing file", "/nonexistent/folder/testPlugin.so", "No such file", "testPlugin"},
        {"not a module", TEST_NOT_A_MODULE, "is not a loadable module", "testPlugin"},
        {"folder", folder.string(), "is not a loadable module", folder.stem().string()},
        {"other API version", TEST_PLUGIN_400,
         "built for host API version 400, this host's API version is 500", "testPlugin400"},
        {"no MApiVersion", TEST_PLUGIN_WITHOUT_VERSION, "does not export MApiVersion",
         "testPluginWithoutVersion500"},
        {"no uninitializePlugin", TEST_PLUGIN_WITHOUT_UNINITIALIZE,
         "does not export uninitializePlugin", "testPluginWithoutUninitialize500"},
        // The host looks for C++ functions; C names of the same spelling are not its entry points.
        {"entry points with C linkage", TEST_PLUGIN_C_ENTRY_POINTS,
         "does not export initializePlugin", "testPluginWithCEntryPoints500"},
        {"failing initializePlugin", TEST_PLUGIN_FAILING_INITIALIZE,
         "initializePlugin failed: Not implemented",
         "testPluginFailingInitialize500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case must show its own error, not find that of the case before.
        host::clearDisplayedMessages();
        std::string error;
        // An empty name is how loadPlugin reports failure; on success it returns the plug-in's
        // name.
        EXPECT_EQ(host::loadPlugin(c.path, &error), "");
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(shown(host::MessageKind::Error, error));
        // A refused module leaves nothing behind, not even what a failing initializePlugin
        // registered before it failed.
        expectNothingRegistered(c.plugin);
    }
    std::filesystem::remove(folder);
}

TEST_F(PluginLoaderTest, RefusesToLoadTheSameModuleTwice) {
    std::string error;
    ASSERT_EQ(host::loadPlugin(TEST_PLUGIN, &error), "testPlugin500") << error;

    // Also under another name for the same file: the loader goes by the file itself.
    const std::string link = ::testing::TempDir() + "testPlugin500.so";
    // symlink() fails if the name exists, as it would after a run that stopped before removing its
    // link.
    std::remove(link.c_str());
    ASSERT_EQ(symlink(TEST_PLUGIN, link.c_str()), 0);
    for (const std::string& path : {std::string(TEST_PLUGIN), link}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(host::loadPlugin(path, &error), "");
        EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
    }
    std::remove(link.c_str());

    // Still one of each: the refused loads neither ran initializePlugin again, which would have
    // added second callbacks, nor disturbed the first load's registrations.
    EXPECT_EQ(host::loadedPlugins().size(), 1u);
    EXPECT_EQ(host::sceneCallbackCount(), 1u);
    EXPECT_EQ(host::renderCallbacks().size(), 1u);
}

TEST_F(PluginLoaderTest, UnloadRemovesWhatThePluginLeftRegisteredWithAWarning) {
    std::string error;
    ASSERT_EQ(host::loadPlugin(TEST_PLUGIN_LEAVES_REGISTRATIONS, &error),
              "testPluginLeavesRegistrations500")
        << error;
    // Leftovers don't make the unload fail; the host removes them itself and gives a warning for
    // each kind.
    ASSERT_TRUE(host::unloadPlugin("testPluginLeavesRegistrations500", &error)) << error;
    EXPECT_TRUE(
        shown(host::MessageKind::Warning, "node type testPluginLeavesRegistrations500Node"));
    EXPECT_TRUE(shown(host::MessageKind::Warning, "scene-message callback"));
    EXPECT_TRUE(shown(host::MessageKind::Warning, "render callback"));
    expectNothingRegistered("testPluginLeavesRegistrations500");
    // Nothing calls into the closed module any more.
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender), 0u);
}

// Two nodes are deleted one at a time, so the count in the refusal must fall from 2 to 1 before
// the unload goes through.
TEST_F(PluginLoaderTest, UnloadIsRefusedWhileNodesOfItsTypesExist) {
    std::string error;
    ASSERT_EQ(host::loadPlugin(TEST_PLUGIN, &error), "testPlugin500") << error;
    MStatus status;
    MObject first = MFnDependencyNode().create("testPlugin500Node", &status);
    ASSERT_TRUE(status);
    MObject second = MFnDependencyNode().create("testPlugin500Node", &status);
    ASSERT_TRUE(status);

    EXPECT_FALSE(host::unloadPlugin("testPlugin500", &error));
    EXPECT_NE(error.find("2 node(s) of type testPlugin500Node"), std::string::npos) << error;
    // Refused before the plug-in was asked to uninitialize: everything still works.
    EXPECT_FALSE(shown(host::MessageKind::Info, "testPlugin500: uninitialized"));
    EXPECT_TRUE(host::findPlugin("testPlugin500"));
    EXPECT_EQ(host::sceneCallbackCount(), 1u);

    ASSERT_TRUE(MGlobal::deleteNode(first));
    EXPECT_FALSE(host::unloadPlugin("testPlugin500", &error));
    EXPECT_NE(error.find("1 node(s)"), std::string::npos) << error;
    ASSERT_TRUE(MGlobal::deleteNode(second));
    ASSERT_TRUE(host::unloadPlugin("testPlugin500", &error)) << error;
    expectNothingRegistered("testPlugin500");
}

// The failure is reported twice, in the error string and as a displayed error, and both name the
// plug-in asked for.
TEST_F(PluginLoaderTest, UnloadOfAnUnknownPluginFails) {
    std::string error;
    EXPECT_FALSE(host::unloadPlugin("noSuchPlugin", &error));
    EXPECT_NE(error.find("noSuchPlugin"), std::string::npos) << error;
    EXPECT_TRUE(shown(host::MessageKind::Error, "noSuchPlugin"));
}

}  // namespace
