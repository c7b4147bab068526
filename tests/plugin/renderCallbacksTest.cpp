/*
 * Runs whole renders through RenderDriver and checks what the plug-in's handlers for render start,
 * frame, frame end and render end write, and which nodes they leave behind. A test sets switches
 * on the globals node, then compares the captured text or counts stroke and brush nodes. The
 * driver's shade hook runs while the temporary nodes exist and before the image is cleared;
 * afterCallbacks runs once the plug-in's frame callback is over but before the render ends. Both
 * let a test look at, or change, a render under way.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>

#include <host/scene.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Switches are set on a single globals node, which the render then picks up instead of making its
// own.
class RenderCallbacksTest : public PluginTest {
protected:
    // The render-globals node, made now so a test can set its switches before a render.
    MObject renderGlobals() {
        // Plug-in nodes of other types pass this filter too, so the loop also compares the type
        // name.
        MItDependencyNodes it(MFn::kPluginDependNode);
        for (; !it.isDone(); it.next()) {
            MObject globals = currentNode(it);
            if (MFnDependencyNode(globals).typeName() == "inklineRenderGlobals") return globals;
        }
        // Reached only when the scene has no such node. A second one would be refused, which is
        // why the search comes first.
        return MFnDependencyNode().create("inklineRenderGlobals");
    }
    void setSwitch(const char* name, bool on) {
        MObject globals = renderGlobals();
        findPlugOf(MFnDependencyNode(globals), name).setValue(on);
    }
};

// The render-start, frame and render-end handlers share this text, so a disabled verbose render of
// one frame holds it three times.
const std::string disabled = "Inkline rendering is disabled. Exiting callback\n";

const std::string beforeRenderLines =
    "\n\n###### beforeSoftwareRender callback ######\n\n\n"
    "     Create temp stroke...\n";
// Kept apart from the other frame lines because an enabled frame writes it with verbose off too.
const std::string banner = "\n--------------------------QUAREL INKLINE SHADER V3.8\n";
// A frame of the driver's 32 x 24 render through the new scene's persp camera, in a scene
// without outline-shaded shapes.
const std::string renderCallbackLines =
    "\n\n###### renderCallback (create all strokes) ######\n\n"
    "     Getting camera info...\n"
    "     getting camera from render globals\n"
    "     Getting indicators data...\n" +
    banner +
    "     - camera : |persp|perspShape at (28, 21, 28, 1)\n"
    "     - resolution\t: 32,24\n"
    "     - render region\t: left=0 right=32 top=24 bottom=0\n"
    "     - time\t: currentTime=1 byFrame=1 start=1 endFrame=10\n"
    "GETTING SHAPE LIST\n"
    "No inkline shaded shapes found...\n"
    "Paint effects...\n";
// The count of 0 leaves out the temporary stroke, which exists at this point and lives on until
// the render ends.
const std::string afterFrameLines =
    "\n\n###### afterSoftwareFrameRender ######\n\n"
    "     Cleaning rendered shaders array...\n"
    "     Cleaning rendered pixel array...\n"
    "     Deleting indicators data...\n"
    "     Removing stroke objects...\n"
    "\nRemoving 0 strokes...\n";
const std::string afterRenderLines =
    "\n\n###### afterSoftwareRender (remove temp stroke) ######\n\n"
    "     Removing temp stroke and brush...\n";

TEST_F(RenderCallbacksTest, VerboseRenderWritesEveryHandlerLineInEventOrder) {
    setSwitch("verbose", true);
    const std::string output = captureOutput([] { RenderDriver{2}.run(); });
    EXPECT_EQ(output, beforeRenderLines + renderCallbackLines + afterFrameLines +
                          renderCallbackLines + afterFrameLines + afterRenderLines);
}

TEST_F(RenderCallbacksTest, QuietRenderWritesOnlyTheFramesBanners) {
    EXPECT_EQ(captureOutput([] { RenderDriver{2}.run(); }), banner + banner);
}

TEST_F(RenderCallbacksTest, TheTemporaryStrokeAndBrushLiveForTheWholeRender) {
    size_t strokesDuringFrame = 0, brushesDuringFrame = 0;
    bool connected = false;
    RenderDriver driver{1};
    // The nodes are gone once run() returns, so they have to be examined from inside the frame.
    driver.shade = [&](host::RenderFrame&) {
        strokesDuringFrame = host::nodeCount("stroke");
        brushesDuringFrame = host::nodeCount("brush");
        MSelectionList list;
        list.add("strokeShape*");
        MObject stroke;
        list.getDependNode(0, stroke);
        MPlugArray sources;
        // The flags ask for the plugs that feed this one (true), not for those it feeds (false).
        findPlugOf(MFnDependencyNode(stroke), "brush").connectedTo(sources, true, false);
        // With no source, sources[0] must not be read; the null MObject then makes `connected`
        // false without a type lookup.
        MObject source = sources.length() == 1 ? sources[0].node() : MObject();
        connected = !source.isNull() && MFnDependencyNode(source).typeName() == "brush" &&
                    plugValue<bool>(findPlugOf(MFnDependencyNode(source), "depth"));
    };
    // The scene may hold transforms already, such as the persp camera's, so the later check
    // compares with this count and not with zero.
    const size_t transformsBefore = host::nodeCount("transform");
    captureOutput([&] { driver.run(); });
    EXPECT_EQ(strokesDuringFrame, 1u);
    EXPECT_EQ(brushesDuringFrame, 1u);
    EXPECT_TRUE(connected) << "brush.outBrush feeds the stroke's brush, with depth on";
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
    EXPECT_EQ(host::nodeCount("brush"), 0u);
    EXPECT_EQ(host::nodeCount("transform"), transformsBefore) << "the stroke's transform is gone";
}

TEST_F(RenderCallbacksTest, DisabledPassCreatesNothingAndSaysSoWhenVerbose) {
    setSwitch("verbose", true);
    captureOutput([] { RenderDriver{1}.run(); });  // takes the verbose flag from the globals
    setSwitch("disable", true);
    const std::string output = captureOutput([] { RenderDriver{1}.run(); });
    // The first two messages come from the render-start handler and the one frame. The frame
    // clean-up ignores the switch and writes all its lines, while the render-end handler writes
    // its heading before it finds the pass disabled.
    EXPECT_EQ(output, disabled + disabled + afterFrameLines +
                          "\n\n###### afterSoftwareRender (remove temp stroke) ######\n\n" +
                          disabled);
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
    EXPECT_EQ(host::nodeCount("brush"), 0u);
}

TEST_F(RenderCallbacksTest, DisabledPassKeepsTheVerboseFlagOfTheLastEnabledRender) {
    setSwitch("disable", true);
    setSwitch("verbose", true);
    // Not even the banner appears, though a quiet enabled frame writes it: a disabled pass leaves
    // before that point.
    EXPECT_EQ(captureOutput([] { RenderDriver{1}.run(); }), "")
        << "the flag was never refreshed, so the disabled pass stays quiet";
}

TEST_F(RenderCallbacksTest, RenderStrokesOnlyZeroesTheWholeImageButNotTheDepth) {
    setSwitch("renderStrokesOnly", true);
    // Code that cleared one byte per channel would pass at 1 and leave half of the image at 0xAB
    // at 2, so both sizes are run.
    for (unsigned short bytes : {1, 2}) {
        bool imageZero = false, depthKept = false;
        RenderDriver driver{1};
        driver.bytesPerChannel = bytes;
        driver.shade = [](host::RenderFrame& frame) {
            // Both fills are nonzero, so a zero seen later can only come from the clearing, and a
            // depth still at 5 was not touched.
            std::fill(frame.image(), frame.image() + frame.imageSize(), 0xAB);
            std::fill(frame.depth(), frame.depth() + frame.depthSize(), 5.0f);
        };
        driver.afterCallbacks = [&](host::RenderFrame& frame) {
            imageZero = std::all_of(frame.image(), frame.image() + frame.imageSize(),
                                    [](unsigned char b) { return b == 0; });
            depthKept = std::all_of(frame.depth(), frame.depth() + frame.depthSize(),
                                    [](float d) { return d == 5.0f; });
        };
        captureOutput([&] { driver.run(); });
        EXPECT_TRUE(imageZero) << bytes << " bytes per channel";
        EXPECT_TRUE(depthKept) << bytes << " bytes per channel";
    }
}

// The counterpart of the test above, with the switch at its default. The scene has no outlined
// shape, so no stroke may change a byte either.
TEST_F(RenderCallbacksTest, ImageIsKeptWithoutRenderStrokesOnly) {
    bool untouched = false;
    RenderDriver driver{1};
    driver.shade = [](host::RenderFrame& frame) {
        std::fill(frame.image(), frame.image() + frame.imageSize(), 0x7F);
    };
    driver.afterCallbacks = [&](host::RenderFrame& frame) {
        untouched = std::all_of(frame.image(), frame.image() + frame.imageSize(),
                                [](unsigned char b) { return b == 0x7F; });
    };
    captureOutput([&] { driver.run(); });
    EXPECT_TRUE(untouched);
}

TEST_F(RenderCallbacksTest, AnInterruptedFrameIsCleanedUpLikeACompletedOne) {
    setSwitch("verbose", true);
    RenderDriver driver{3};
    // Frames count from 0, so the first of three is cut short: its clean-up runs, no second frame
    // starts, and the render-end lines follow at once.
    driver.interruptedFrame = 0;
    const std::string output = captureOutput([&] { driver.run(); });
    EXPECT_EQ(output, beforeRenderLines + renderCallbackLines + afterFrameLines + afterRenderLines);
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
}

TEST_F(RenderCallbacksTest, PassDisabledAtTheEndLeavesTheTemporaryNodesForALaterRender) {
    RenderDriver first{1};
    // Disabling at this point comes after the nodes were made but before the render-end handler,
    // which then leaves without removing them.
    first.afterCallbacks = [this](host::RenderFrame&) { setSwitch("disable", true); };
    captureOutput([&] { first.run(); });
    EXPECT_EQ(host::nodeCount("stroke"), 1u);
    EXPECT_EQ(host::nodeCount("brush"), 1u);

    setSwitch("disable", false);
    // This render adds a pair of its own and removes just that pair, so the stroke count goes from
    // one to two and back to one.
    captureOutput([] { RenderDriver{1}.run(); });
    EXPECT_EQ(host::nodeCount("stroke"), 1u) << "the earlier render's stroke is not this one's";
    EXPECT_EQ(host::nodeCount("brush"), 1u);
}

// The render that ended disabled is over: a render-end message with no render started (a
// stray one, or another tool's) must not delete the nodes it left.
TEST_F(RenderCallbacksTest, AStrayRenderEndAfterADisabledEndLeavesTheTemporaryNodes) {
    RenderDriver first{1};
    first.afterCallbacks = [this](host::RenderFrame&) { setSwitch("disable", true); };
    captureOutput([&] { first.run(); });
    // With the switch still on, the render-end handler would stop at its disabled check and the
    // counts below would prove nothing.
    setSwitch("disable", false);
    captureOutput([] { host::emitSceneMessage(MSceneMessage::kAfterSoftwareRender); });
    EXPECT_EQ(host::nodeCount("stroke"), 1u);
    EXPECT_EQ(host::nodeCount("brush"), 1u);
}

TEST_F(RenderCallbacksTest, AUserNodeThatTookTheTemporaryBrushNameIsNotDeleted) {
    RenderDriver driver{1};
    driver.shade = [](host::RenderFrame&) {
        MSelectionList list;
        list.add("brush1");
        MObject temporary;
        list.getDependNode(0, temporary);
        // Deleting the temporary node frees its name for the user's node created next. A render
        // end that looked its brush up by name would then delete the wrong one.
        MGlobal::deleteNode(temporary);
        MFnDependencyNode user;
        user.create("brush", "brush1");
    };
    captureOutput([&] { driver.run(); });
    EXPECT_EQ(host::nodeCount("brush"), 1u) << "the user's brush1 stays";
}

}  // namespace
