/*
 * Checks which camera the plug-in picks for a frame: batch renders go by the cameras' renderable
 * flags, interactive ones by the render view window and otherwise by the active 3D view. A table
 * of cases runs against one scene, and the choice is read back from the verbose report with
 * reportedCameras, while cameraErrors counts the failures shown to the user. Each case sets the
 * host's views anew and restores the renderable flags afterwards, so the cases do not depend on
 * each other.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MDagPath.h>

#include <host/messages.h>
#include <host/render.h>
#include <host/views.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RenderCameraTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // A failed load returns from the base SetUp only, so without this check the commands below
        // would run with no plug-in loaded.
        if (HasFatalFailure()) return;
        // Two cameras besides the default ones, and a mesh, all made in this order.
        for (const char* line :
             {"createNode transform -n camA", "createNode camera -n camAShape -p camA",
              "createNode transform -n camB", "createNode camera -n camBShape -p camB",
              "polyCube -n box", "createNode inklineRenderGlobals -n inkGlobals",
              "setAttr inkGlobals.verbose 1"})
            mel(line);
    }
    void TearDown() override {
        // The window and the views are host state, reset here while the cameras they refer to
        // still exist.
        host::setRenderViewWindow(false);
        host::clearViews();
        PluginTest::TearDown();
    }
};

// The render camera of each frame as the frame's report names it; "" for a frame whose
// camera was not found.
std::vector<std::string> reportedCameras(const std::string& output) {
    std::vector<std::string> cameras;
    const std::string frameStart = "###### renderCallback";
    const std::string cameraLine = "     - camera : ";
    size_t frame = output.find(frameStart);
    while (frame != std::string::npos) {
        const size_t next = output.find(frameStart, frame + 1);
        const size_t line = output.find(cameraLine, frame);
        // A camera line past the next heading belongs to a later frame, so this one found no
        // camera. For the last frame, next is npos, the largest size_t, so a line that was found
        // is not rejected.
        if (line == std::string::npos || line > next) {
            cameras.push_back("");
        } else {
            const size_t begin = line + cameraLine.size();
            // Keeps the text up to " at ": "|camA|camAShape at (0, 0, 0, 1)" gives
            // "|camA|camAShape".
            cameras.push_back(output.substr(begin, output.find(" at ", begin) - begin));
        }
        frame = next;
    }
    return cameras;
}

size_t cameraErrors() {
    size_t count = 0;
    // The comparison yields a bool, which adds 1 for a matching error and 0 for other messages.
    for (const auto& message : host::displayedMessages())
        count += message.kind == host::MessageKind::Error &&
                 message.text == "Cannot get render camera, aborting...";
    return count;
}

TEST_F(RenderCameraTest, EachFrameUsesTheCameraItsKindOfRenderNames) {
    struct Case {
        const char* what;
        MRenderUtil::MRenderState state;
        std::vector<std::string> setup;
        const char* renderViewCamera;  // null: no render view window
        const char* activeViewCamera;  // null: no 3D view
        const char* expected;          // "" when no camera is found
    };
    const std::vector<Case> cases = {
        {"batch: the first renderable camera the node iteration meets",
         MRenderUtil::kBatchRender,
         {"setAttr perspShape.renderable 0"},
         "camB",
         "camBShape",
         "|camA|camAShape"},
        {"batch: the default persp first",
         MRenderUtil::kBatchRender,
         {},
         nullptr,
         nullptr,
         "|persp|perspShape"},
        {"batch: no renderable camera",
         MRenderUtil::kBatchRender,
         {"setAttr perspShape.renderable 0", "setAttr camAShape.renderable 0",
          "setAttr camBShape.renderable 0"},
         nullptr,
         "camAShape",
         ""},
        {"interactive: the render view's camera, named by its transform, over the active view",
         MRenderUtil::kInteractiveRender,
         {},
         "camB",
         "camAShape",
         "|camB|camBShape"},
        {"interactive: the render view's camera named by its shape",
         MRenderUtil::kInteractiveRender,
         {},
         "camBShape",
         nullptr,
         "|camB|camBShape"},
        {"interactive: the render view names a mesh",
         MRenderUtil::kInteractiveRender,
         {},
         "box",
         "camAShape",
         ""},
        {"interactive: the render view names nothing that exists",
         MRenderUtil::kInteractiveRender,
         {},
         "nowhere",
         "camAShape",
         ""},
        {"interactive without a render view: the active view's camera",
         MRenderUtil::kInteractiveRender,
         {},
         nullptr,
         "camBShape",
         "|camB|camBShape"},
        {"interactive without a render view or a 3D view",
         MRenderUtil::kInteractiveRender,
         {},
         nullptr,
         nullptr,
         ""},
    };
    for (const Case& c : cases) {
        for (const auto& line : c.setup) mel(line);
        host::setRenderViewWindow(c.renderViewCamera != nullptr,
                                  c.renderViewCamera ? c.renderViewCamera : "");
        host::clearViews();
        if (c.activeViewCamera) host::addView(dagPath(c.activeViewCamera));
        host::clearDisplayedMessages();

        // Two frames show that the lookup is repeated per frame: each reports the camera, or each
        // raises its own error, so a case without a camera counts 2.
        RenderDriver driver{2};
        driver.state = c.state;
        const std::string output = captureOutput([&] { driver.run(); });
        EXPECT_EQ(reportedCameras(output), (std::vector<std::string>{c.expected, c.expected}))
            << c.what;
        EXPECT_EQ(cameraErrors(), std::string(c.expected).empty() ? 2u : 0u)
            << c.what << ": the error shows once per frame that has no camera";

        // Undoes the setup commands, so the next case starts with the three cameras renderable
        // again.
        for (const char* camera : {"perspShape", "camAShape", "camBShape"})
            mel(std::string("setAttr ") + camera + ".renderable 1");
    }
}

}  // namespace
