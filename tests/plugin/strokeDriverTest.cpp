/*
 * Renders small scenes of outlined cubes and checks the driver's report, the strokes it builds and
 * removes, and which shapes it leaves out. SetUp builds one shader, its shading group and its
 * brush; each test then adds cubes to that group. Most tests render through the host's own render
 * call, while the one that must control whether the shader was computed uses RenderDriver.
 * FrameHook objects run beside the plug-in's callback, so a test can raise an interrupt ahead of
 * it or count strokes before the frame's clean-up.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MRenderCallback.h>

#include <host/computation.h>
#include <host/render.h>
#include <host/scene.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string banner = "\n--------------------------QUAREL INKLINE SHADER V3.8\n";

// Runs `onFrame` on each frame, before or after the plug-in's own render callback.
class FrameHook : public MRenderCallback {
public:
    // The action is stored before the hook is registered, so a callback can never find it empty.
    // In these tests priority 0 runs before the plug-in's callback and -20000 after it.
    FrameHook(int priority, std::function<void()> action) : onFrame(std::move(action)) {
        addCallback(this, priority);
    }
    // The hooks are locals of a test and are registered by address, so they must be taken off the
    // list before they go out of scope.
    ~FrameHook() override { removeCallback(this); }
    bool renderCallback(const MRenderData&) override {
        onFrame();
        return true;
    }
    std::function<void()> onFrame;
};

// Scenes of outline-shaded meshes in front of the persp camera, rendered by the stand-in host.
class StrokeDriverTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the scene commands would still run.
        if (HasFatalFailure()) return;
        // The order matters, as each connection needs both its nodes to exist. The camera ends at
        // z = 12 without rotation, looking down the negative z axis at the origin.
        for (const char* line :
             {"createNode inklineRenderGlobals -n inkGlobals", "setAttr persp.translate 0 0 12",
              "setAttr persp.rotate 0 0 0", "createNode inklineShader -n ink",
              "sets -renderable true -noSurfaceShader true -empty -name inkSG",
              "connectAttr ink.outColor inkSG.surfaceShader", "createNode brush -n inkBrush",
              "connectAttr inkBrush.message ink.globalPen"})
            mel(line);
    }
    void TearDown() override {
        // The request is host state that outlasts the test raising it, and could cut short a later
        // render.
        host::clearInterruptRequest();
        PluginTest::TearDown();
    }

    // A shaded cube `name` at x.
    static void outlinedCube(const std::string& name, double x) {
        mel("polyCube -n " + name);
        mel("setAttr " + name + ".translateX " + std::to_string(x));
        mel("sets -e -forceElement inkSG " + name);
    }

    host::RenderOutcome render(double start = 1, double end = 1) {
        host::RenderSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.hasFrameRange = true;
        settings.start = start;
        settings.end = end;
        return host::render(settings);
    }
    std::string renderOutput(double start = 1, double end = 1) {
        // An interrupted render is accepted here; only a failed one is an error.
        return captureOutput(
            [&] { EXPECT_NE(render(start, end).status, host::RenderOutcome::Status::Failed); });
    }
};

// The output with every total-time figure replaced by "T", since the time differs per run.
std::string withoutTimes(const std::string& output) {
    // The character class takes signs and exponents as well, so a very short time such as 1.2e-05
    // is replaced too.
    static const std::regex figure("total time : [-+0-9.e]+ sec");
    return std::regex_replace(output, figure, "total time : T sec");
}

const std::string done = "\n--------------------------DONE\n     total time : T sec\n";

TEST_F(StrokeDriverTest, QuietFramesWriteTheBannerProgressDoneAndTime) {
    // Kept strokes leave the frame's removal percentages out of its output.
    mel("setAttr inkGlobals.keepStrokes 1");
    struct Case {
        const char* what;
        std::vector<double> cubes;  // x of each shaded cube
        std::string expected;
    };
    // The percentage is written before each shape as shapes done over the total: four shapes give
    // 0, 25, 50 and 75, and 100 is never written. Without a shape the frame stops at the banner,
    // with neither DONE nor a time.
    const std::vector<Case> cases = {
        {"no outline-shaded shape", {}, banner},
        {"one shape", {0}, banner + "0%\n" + done},
        {"two shapes", {-2, 2}, banner + "0%\n50%\n" + done},
        {"four shapes", {-3, -1, 1, 3}, banner + "0%\n25%\n50%\n75%\n" + done},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.cubes.size(); ++i)
            outlinedCube("cube" + std::to_string(i), c.cubes[i]);
        EXPECT_EQ(withoutTimes(renderOutput()), c.expected) << c.what;
        // The cubes go before the next case, which reuses their names and counts on having only
        // its own shapes.
        for (size_t i = 0; i < c.cubes.size(); ++i) mel("delete cube" + std::to_string(i));
    }
}

TEST_F(StrokeDriverTest, TheTotalTimeIsInSeconds) {
    outlinedCube("cube", 0);
    const std::string output = renderOutput();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(output, found, std::regex("total time : ([-+0-9.e]+) sec")));
    const double seconds = std::stod(found[1]);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 60.0) << "a clock read as milliseconds would give seconds a thousand "
                                "times too large only for slow frames, but never below zero";
}

TEST_F(StrokeDriverTest, AnInterruptStopsAfterTheFirstShapeAndItsStrokesAreRemovedAfterTheFrame) {
    // The cubes stand at x = -3, 0 and 3.
    for (int i = 0; i < 3; ++i) outlinedCube("cube" + std::to_string(i), 3.0 * (i - 1));
    size_t strokesBuilt = 0;
    // Raised before the plug-in's callback runs, the request is seen after the first shape.
    FrameHook before(0, [] { host::raiseInterruptRequest(); });
    // Counts at the one moment when the strokes are built and the frame's clean-up has not yet
    // run.
    FrameHook after(-20000, [&] { strokesBuilt = host::nodeCount("stroke"); });
    std::string output;
    host::RenderOutcome outcome;
    output = captureOutput([&] { outcome = render(); });
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Interrupted);
    // The interrupt ends the loop over shapes but not the report: 33% and 66% are absent, while
    // DONE and the time are still written.
    EXPECT_EQ(withoutTimes(output), banner + "0%\n" + done);
    // The temporary stroke, and the first cube's outline strokes.
    EXPECT_GT(strokesBuilt, 1u);
    EXPECT_EQ(host::nodeCount("stroke"), 0u) << "the interrupted frame's strokes are removed";
}

TEST_F(StrokeDriverTest, VerboseFrameReportsTheCameraRegionTimeAndShapeLists) {
    mel("setAttr inkGlobals.verbose 1");
    outlinedCube("left", -2);
    outlinedCube("right", 2);
    // The hidden cube must still appear among the shaded shapes below, but not in the "Clipped
    // shapes" line, which names the shapes left after clipping.
    mel("setAttr right.visibility 0");
    const std::string output = renderOutput(3, 4);
    // The driver's own lines of each frame, in order, among the other stages' lines.
    for (const char* frame : {"3", "4"}) {
        const std::vector<std::string> expected = {
            "--------------------------QUAREL INKLINE SHADER V" INKLINE_VERSION,
            "     - camera : |persp|perspShape at (0, 0, 12, 1)",
            "     - resolution\t: 64,48",
            "     - render region\t: left=0 right=64 top=48 bottom=0",
            std::string("     - time\t: currentTime=") + frame + " byFrame=1 start=3 endFrame=4",
            "GETTING SHAPE LIST",
            "     Inkline shaded shapes   : [|left|leftShape, |right|rightShape]",
            "     Inkline shaders         : [ink]",
            "     Clipped shapes          : [|left|leftShape]",
            "0%",
            "--------------------------DONE",
        };
        // The trailing space ends the number, so a search for frame 3 cannot match a time such as
        // 30.
        const size_t time = output.find(std::string("currentTime=") + frame + " ");
        ASSERT_NE(time, std::string::npos) << "no report of frame " << frame;
        // The banner comes before the time line, so searching backwards from the time finds the
        // start of this same frame's report.
        std::istringstream lines(
            output.substr(output.rfind("--------------------------QUAREL", time)));
        std::string line;
        size_t matched = 0;
        // `matched` moves on only when a line equals the next expected one. Other lines are passed
        // over, but an expected line out of order is not counted.
        while (matched < expected.size() && std::getline(lines, line))
            if (line == expected[matched]) ++matched;
        // The message is evaluated only on failure, when `matched` is still a valid index; on
        // success it equals the size and must not be used to read the list.
        EXPECT_EQ(matched, expected.size())
            << "frame " << frame << ": missing from \"" << expected[matched] << "\" on";
    }
}

TEST_F(StrokeDriverTest, VerboseFrameWithoutVisibleShapesSaysWhy) {
    mel("setAttr inkGlobals.verbose 1");
    struct Case {
        const char* what;
        std::vector<std::string> setup;
        bool shaderShaded;  // whether the frame's shading computed the outline shader
        std::string lastLines;
    };
    // The cases share one scene and build on each other: the third hides the cube that the second
    // created.
    const std::vector<Case> cases = {
        {"nothing shaded", {}, true, "GETTING SHAPE LIST\nNo inkline shaded shapes found...\n"},
        {"the outline shader not shaded this frame",
         {"polyCube -n cube", "sets -e -forceElement inkSG cube"},
         false,
         "GETTING SHAPE LIST\nNo visible inkline shader found...\n"},
        {"shaded, but hidden and off screen",
         {"setAttr cube.visibility 0", "polyCube -n far", "sets -e -forceElement inkSG far",
          "setAttr far.translateX 200"},
         true,
         "     Inkline shaded shapes   : [|cube|cubeShape, |far|farShape]\n"
         "     Inkline shaders         : [ink]\n"
         "     clipping shape\n"  // the off-screen one only: a hidden shape is not clipped
         "No visible inklineshaded shapes found[]\n"},
    };
    for (const Case& c : cases) {
        for (const auto& line : c.setup) mel(line);
        RenderDriver driver{1};
        // Shading a sample of the outline shader while the render runs records it as shaded.
        // A new colour makes the sample a fresh compute rather than a cached value.
        static int shade = 0;
        const std::string colour = "setAttr ink.colorR " + std::to_string(++shade % 2);
        if (c.shaderShaded)
            driver.shade = [colour](host::RenderFrame&) {
                mel(colour);
                mel("getAttr ink.outColor");
            };
        const std::string output = captureOutput([&] { driver.run(); });
        // The reason for stopping is the last thing written before this marker, so cutting here
        // leaves it at the end of the text.
        const std::string frame = output.substr(0, output.find("Paint effects..."));
        // Compares just the tail. The min keeps the start from wrapping below zero when the output
        // is shorter than the expected text.
        EXPECT_EQ(frame.substr(frame.size() - std::min(frame.size(), c.lastLines.size())),
                  c.lastLines)
            << c.what;
        EXPECT_EQ(output.find("DONE"), std::string::npos) << c.what;
    }
}

TEST_F(StrokeDriverTest, AShapeOnAHiddenLayerIsNeitherRenderedNorOutlined) {
    mel("setAttr inkGlobals.verbose 1");
    outlinedCube("hiddenCube", -2);
    outlinedCube("shownCube", 2);
    mel("createNode displayLayer -n hiddenLayer");
    mel("connectAttr hiddenLayer.drawInfo hiddenCube.drawOverride");
    mel("setAttr hiddenLayer.visibility 0");

    host::RenderSettings settings;
    settings.width = 64;
    settings.height = 48;
    // No alpha can be -1, so both checks fail if the frame is never handed on.
    float hiddenAlpha = -1.0f, shownAlpha = -1.0f;
    settings.frameDone = [&](double, const MRenderData& data, std::string*) {
        const host::Image image = host::frameImage(data);
        auto alphaAt = [&](float x) {
            MFloatPoint screen;
            data.worldToScreen(MFloatPoint(x, 0.0f, 1.0f), screen);
            // Screen y counts up from the bottom and image rows count down from the top: in a
            // picture 48 high, y = 24 is row 48 - 1 - 24 = 23.
            const size_t row = image.height - 1 - static_cast<size_t>(screen.y);
            // Four channels make a pixel, with alpha at offset 3; dividing by 255 assumes one byte
            // per channel.
            return image.channels[(row * image.width + static_cast<size_t>(screen.x)) * 4 + 3] /
                   255.0f;
        };
        hiddenAlpha = alphaAt(-2.0f);
        shownAlpha = alphaAt(2.0f);
        return true;
    };
    const std::string output = captureOutput([&] { host::render(settings); });
    EXPECT_NE(output.find("     Clipped shapes          : [|shownCube|shownCubeShape]\n"),
              std::string::npos);
    EXPECT_EQ(hiddenAlpha, 0.0f) << "the hidden cube's face is not rendered, nor outlined";
    // The visible cube is the control: it shows that the sampling hits a cube, so the zero above
    // is not just a missed point.
    EXPECT_EQ(shownAlpha, 1.0f);
}

TEST_F(StrokeDriverTest, KeptStrokesStayAcrossFramesUntilAFrameWithoutKeeping) {
    outlinedCube("cube", 0);
    mel("setAttr inkGlobals.keepStrokes 1");
    captureOutput([&] { render(1, 2); });
    const size_t kept = host::nodeCount("stroke");
    EXPECT_GT(kept, 0u) << "both frames' strokes stay";

    mel("setAttr inkGlobals.keepStrokes 0");
    size_t duringFrame = 0;
    // Runs after the plug-in has drawn but before the frame's clean-up, so it sees the kept
    // strokes and the new ones together.
    FrameHook after(-20000, [&] { duringFrame = host::nodeCount("stroke"); });
    captureOutput([&] { render(1, 1); });
    EXPECT_GT(duringFrame, kept) << "this frame's strokes join the kept ones";
    // The clean-up is not limited to strokes of its own frame: those kept by the earlier render go
    // as well.
    EXPECT_EQ(host::nodeCount("stroke"), 0u) << "a frame without keeping removes them all";
}

}  // namespace
