// The plug-in's menu script as the loaded plug-in runs it, found through the host's script path:
// the menu is in the main window while the plug-in is loaded, its items work, and the
// create-render-node window is refreshed only while it is open.
#include "tests/plugin/pluginFixture.h"

#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/scene.h>
#include <host/script.h>

#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Window name and menu name joined by a bar. hasMenu compares this whole path with the host's
// element names, and the item queries extend it with another bar and the item's name.
const std::string menuPath = "MayaWindow|inklineShaderMenu";

bool hasMenu() {
    const auto names = host::uiElementNames();
    return std::find(names.begin(), names.end(), menuPath) != names.end();
}

// Keeps the texts of error messages only, so a check against an empty list passes when messages of
// another kind were shown. Both fixtures clear the displayed messages before the plug-in is
// loaded, so a check at the end of a test covers loading as well.
std::vector<std::string> errorsShown() {
    std::vector<std::string> errors;
    for (const auto& message : host::displayedMessages())
        if (message.kind == host::MessageKind::Error) errors.push_back(message.text);
    return errors;
}

// Asks for the result as a string, so numeric attributes come back as text such as "1". EXPECT is
// used because ASSERT cannot stand in a function that returns a value; after a failed command the
// caller still goes on with whatever the result holds.
std::string queryString(const std::string& command) {
    MString result;
    EXPECT_TRUE(MGlobal::executeCommand(command.c_str(), result)) << command;
    return result.asChar();
}

// Copies the host's array into a standard vector, which the tests can compare, index and loop over
// directly.
std::vector<std::string> queryStrings(const std::string& command) {
    MStringArray result;
    EXPECT_TRUE(MGlobal::executeCommand(command.c_str(), result)) << command;
    std::vector<std::string> strings;
    for (unsigned int i = 0; i < result.length(); ++i) strings.push_back(result[i].asChar());
    return strings;
}

using MenuScriptTest = PluginTest;

// The fixture's SetUp has already loaded the plug-in, so the body only inspects what loading left.
// Errors are checked first, so that a failing script is reported by its own message before the
// missing menu is.
TEST_F(MenuScriptTest, LoadingPutsTheMenuInTheMainWindow) {
    EXPECT_EQ(errorsShown(), std::vector<std::string>{});
    ASSERT_TRUE(hasMenu());
    EXPECT_EQ(queryString("menu -q -label " + menuPath), "Inkline");
    EXPECT_EQ(queryStrings("menu -q -itemArray " + menuPath).size(), 6u);
}

// Finds each item by its label, reads the command stored on it and executes that text. The cases
// run one after another in the same scene, so what one creates is still there for the next.
TEST_F(MenuScriptTest, EveryItemRunsItsCommand) {
    // The fixture does not clear the interface requests, and the count of one near the end must
    // not include any recorded during loading.
    host::clearUiRequests();
    struct Case {
        const char* label;
        const char* check;  // MEL giving a non-empty list once the item has run
    };
    // Each check has to list exactly one node. The first two list by type, while the last uses -sl
    // and so passes only if the item selected the globals node, not merely if the node exists.
    for (const Case& c : {Case{"Create Inkline Shader", "ls -type inklineShader"},
                          Case{"Create Indicator", "ls -type indicator"},
                          Case{"Select Render Globals", "ls -sl -type inklineRenderGlobals"}}) {
        SCOPED_TRACE(c.label);
        std::string command;
        // The loop does not stop at a match, so with two equal labels the later item's command
        // would be kept. Without a match the command stays empty and the assertion below ends the
        // test.
        for (const std::string& item : queryStrings("menu -q -itemArray " + menuPath))
            if (queryString("menuItem -q -label " + menuPath + "|" + item) == c.label)
                command = queryString("menuItem -q -command " + menuPath + "|" + item);
        ASSERT_FALSE(command.empty());
        EXPECT_TRUE(MGlobal::executeCommand(command.c_str())) << command;
        EXPECT_EQ(queryStrings(c.check).size(), 1u);
    }
    // A shader made from the menu draws clean chains; a node made otherwise keeps the default.
    const std::string shader = queryStrings("ls -type inklineShader")[0];
    EXPECT_EQ(queryString("getAttr " + shader + ".cleanChains"), "1");
    ASSERT_TRUE(MGlobal::executeCommand("createNode inklineShader -n plainInk"));
    EXPECT_EQ(queryString("getAttr plainInk.cleanChains"), "0");
    // The attribute editor is asked for the one render globals node, not a new one.
    ASSERT_TRUE(MGlobal::executeCommand("inklineShaderEditRenderGlobals"));
    EXPECT_EQ(queryStrings("ls -type inklineRenderGlobals").size(), 1u);
    // One request since the clear at the top also shows that the three item commands made none
    // themselves.
    const auto requests = host::uiRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "showEditor " + queryStrings("ls -type inklineRenderGlobals")[0]);
    EXPECT_EQ(errorsShown(), std::vector<std::string>{});
}

// "Outline every object" makes an outline shader with a black pen 2 pixels wide and connects
// it as the render globals' default shader; a second time replaces the first.
TEST_F(MenuScriptTest, OutlineEveryObjectConnectsADefaultShader) {
    std::string command;
    for (const std::string& item : queryStrings("menu -q -itemArray " + menuPath))
        if (queryString("menuItem -q -label " + menuPath + "|" + item) == "Outline every object")
            command = queryString("menuItem -q -command " + menuPath + "|" + item);
    ASSERT_FALSE(command.empty());
    // The first shader is disconnected but not deleted, so the scene holds one inklineShader after
    // round 1 and two after round 2. The round number is therefore the expected node count, while
    // the globals node and its connected shader stay at one.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(MGlobal::executeCommand(command.c_str())) << command;
        const std::vector<std::string> globals = queryStrings("ls -type inklineRenderGlobals");
        ASSERT_EQ(globals.size(), 1u);
        const std::vector<std::string> shaders =
            queryStrings("listConnections " + globals[0] + ".defaultShader");
        ASSERT_EQ(shaders.size(), 1u);
        EXPECT_EQ(queryStrings("ls -type inklineShader").size(), static_cast<size_t>(round));
        const std::string shader = shaders[0];
        const std::vector<std::string> pens =
            queryStrings("listConnections " + shader + ".globalPen");
        ASSERT_EQ(pens.size(), 1u);
        // Values are compared as the text getAttr gives. The width is read from the pen connected
        // to globalPen, because brushWidth is an attribute of the pen and not of the shader.
        for (const auto& [plug, value] :
             {std::pair{shader + ".widthInPixels", "1"}, std::pair{shader + ".cleanChains", "1"},
              std::pair{shader + ".renderSmoothEdges", "1"},
              std::pair{shader + ".creaseAngle", "40"}, std::pair{pens[0] + ".brushWidth", "2"}})
            EXPECT_EQ(queryString("getAttr " + plug), value) << plug;
    }
    EXPECT_EQ(errorsShown(), std::vector<std::string>{});
}

// Loading and unloading by hand, to see the main window before and after.
class MenuLifecycleTest : public ::testing::Test {
protected:
    // Loads nothing, so a test can look at the host first. TearDown does not unload either: each
    // test has to unload what it loads.
    void SetUp() override {
        host::setDisplayEcho(false);
        host::newScene();
        host::clearDisplayedMessages();
        host::clearUiRequests();
    }
    void TearDown() override {
        host::clearDisplayedMessages();
        host::clearUiRequests();
        host::setDisplayEcho(true);
    }
};

// Compares the complete element list with the one taken before the first load, so any leftover
// element fails the test, not just the menu. The second round starts from what the first left
// behind.
TEST_F(MenuLifecycleTest, UnloadingDeletesTheMenuAndReloadingBuildsOneAgain) {
    const auto before = host::uiElementNames();
    ASSERT_FALSE(hasMenu());
    std::string error;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::string name = host::loadPlugin(INKLINE_PLUGIN_MODULE, &error);
        ASSERT_FALSE(name.empty()) << error;
        const auto names = host::uiElementNames();
        // Counting instead of searching makes a menu that was built twice fail with 2.
        EXPECT_EQ(std::count(names.begin(), names.end(), menuPath), 1);
        ASSERT_TRUE(host::unloadPlugin(name, &error)) << error;
        EXPECT_EQ(host::uiElementNames(), before);
    }
    EXPECT_EQ(errorsShown(), std::vector<std::string>{});
}

TEST_F(MenuLifecycleTest, TheCreateRenderNodeWindowIsRefreshedOnlyWhileItIsOpen) {
    const std::string refresh = "refreshCreateRenderNodeWindow shader/surface/utility";
    struct Case {
        bool windowOpen;
        // With the window open, loading makes one request and unloading another, hence the refresh
        // text twice; with it closed the list stays empty.
        std::vector<std::string> requests;  // after loading and unloading
    };
    for (const Case& c : {Case{false, {}}, Case{true, {refresh, refresh}}}) {
        SCOPED_TRACE(c.windowOpen ? "window open" : "window closed");
        host::clearUiRequests();
        if (c.windowOpen) {
            // Opens a window under the very name the refresh command looks for; the title plays no
            // part in that test.
            ASSERT_TRUE(MGlobal::executeCommand(
                "window -title \"Create Render Node\" createRenderNodeWindow"));
        }
        std::string error;
        const std::string name = host::loadPlugin(INKLINE_PLUGIN_MODULE, &error);
        ASSERT_FALSE(name.empty()) << error;
        ASSERT_TRUE(host::unloadPlugin(name, &error)) << error;
        EXPECT_EQ(host::uiRequests(), c.requests);
        // Closed again so that a later test does not start with the window open.
        if (c.windowOpen) {
            ASSERT_TRUE(MGlobal::executeCommand("deleteUI -window createRenderNodeWindow"));
        }
    }
    EXPECT_EQ(errorsShown(), std::vector<std::string>{});
}

}  // namespace
