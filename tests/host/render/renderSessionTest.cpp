/*
 * Renders a small scene through host::render and checks what a plug-in and a caller observe: the
 * order of messages and render callbacks, the scene's time values, the camera, the pictures and
 * the outcome. The message callbacks and RecordingCallback append to one shared log, so comparing
 * a single vector checks their order relative to each other. The base fixture registers them on a
 * new scene holding one cube, and its frameDone keeps the frames that are handed on. The derived
 * camera fixture adds a second, non-renderable camera and questions the host from inside the
 * render callback, so answers during a frame can be compared with those before or after the
 * render.
 */
#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "geometry/primitives.h"
#include "paint/paintEffectsPass.h"
#include "shading/shadingAssignment.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <host/computation.h>
#include <host/render.h>
#include <host/scene.h>
#include <host/views.h>

#include <maya/M3dView.h>
#include <maya/MCallbackIdArray.h>
#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MRenderCallback.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The log is a function-local static because recordMessage is a plain function without access to
// the fixture. It outlives each test, so SetUp clears it before anything is recorded.
std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}

// Takes the first node of that name and evaluates the plug, so a value that follows the current
// time is up to date. The node must exist and the attribute must evaluate: neither result is
// checked before it is used.
double numberOf(const char* node, const char* attribute) {
    auto found = host::scene().nodesNamed(node);
    auto n = found.front();
    return host::evaluatePlug(host::makePlugRef(n, n->findAttribute(attribute)))->number;
}

// What a plug-in sees of the scene at an event: the render state and the scene's time values.
std::string sceneState() {
    // Default stream formatting prints whole doubles without decimals, so frame 3 appears as "3".
    // The expected strings in the tests depend on that exact text.
    std::ostringstream text;
    text << "state " << MRenderUtil::mayaRenderState() << " time " << numberOf("time1", "outTime")
         << " range " << numberOf("defaultRenderGlobals", "startFrame") << ".."
         << numberOf("defaultRenderGlobals", "endFrame") << " by "
         << numberOf("defaultRenderGlobals", "byFrameStep");
    return text.str();
}

// The client data is the label given at registration, a string literal that lives as long as the
// program. It is only read here, which is why registering it through a const_cast works.
void recordMessage(void* clientData) {
    eventLog().push_back(std::string(static_cast<const char*>(clientData)) + " " + sceneState());
}

// A render callback that records each call: the frame, whether the image has been shaded
// already, and the eye point of the render camera. It may act on the frame as well.
class RecordingCallback : public MRenderCallback {
public:
    // Optional action for the current test, run once the call has been logged and the eye point
    // stored. It therefore sees its own frame's entry in the log.
    std::function<void(const MRenderData&)> onFrame;

    bool renderCallback(const MRenderData& data) override {
        // Counts pixels with a non-zero alpha, the fourth of the four floats per pixel. A single
        // one is enough for "covered yes", which shows that the surfaces were shaded before the
        // callback ran.
        size_t covered = 0;
        for (size_t p = 0; p < static_cast<size_t>(data.xsize) * data.ysize; ++p)
            covered += data.rgbaArr[p * 4 + 3] > 0;
        std::ostringstream text;
        text << "render " << sceneState() << " covered " << (covered > 0 ? "yes" : "no");
        eventLog().push_back(text.str());
        eyes.push_back(data.eyePoint);
        if (onFrame) onFrame(data);
        return true;
    }

    // One entry for each callback call, in call order. Nothing here clears it between renders, so
    // a test with several renders reads back() or clears it first.
    std::vector<MFloatPoint> eyes;
};

// ASSERT macros need a function returning void, so a failed creation is recorded with EXPECT and
// the null pointer still goes back to the caller.
std::shared_ptr<host::Node> create(const char* type, const char* name,
                                   const std::shared_ptr<host::Node>& parent = nullptr) {
    auto node = host::scene().createNode(type, name, parent, nullptr);
    EXPECT_TRUE(node) << type;
    return node;
}

// A failed ASSERT leaves only this helper. The calling test records the failure and carries on
// with the value unchanged.
void setNumber(const std::shared_ptr<host::Node>& node, const char* attribute, double value) {
    ASSERT_TRUE(host::setPlugNumber(host::makePlugRef(node, node->findAttribute(attribute)), value))
        << attribute;
}

// Every test gets a new scene and its own settings, but callbacks, the log, the interrupt request
// and the views live outside the fixture object. What a test adds to that shared state has to be
// undone in TearDown.
class RenderSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The new scene comes first because the lines below and the tests look up its default
        // nodes by name, such as persp, top and initialShadingGroup.
        host::newScene();
        eventLog().clear();
        // The labels "19", "20", "22" and "23" begin the log lines, so an expected sequence names
        // the message kinds by these numbers.
        ids_.append(MSceneMessage::addCallback(MSceneMessage::kBeforeSoftwareRender, recordMessage,
                                               const_cast<char*>("19")));
        ids_.append(MSceneMessage::addCallback(MSceneMessage::kAfterSoftwareRender, recordMessage,
                                               const_cast<char*>("20")));
        ids_.append(MSceneMessage::addCallback(MSceneMessage::kAfterSoftwareFrameRender,
                                               recordMessage, const_cast<char*>("22")));
        ids_.append(MSceneMessage::addCallback(MSceneMessage::kSoftwareRenderInterrupted,
                                               recordMessage, const_cast<char*>("23")));
        // The host is given the address of a fixture member, so the callback must be removed
        // before the fixture is destroyed.
        callback_.addCallback(&callback_, 0);
        // A unit cube at the origin in the default shading group, seen by the default persp.
        auto transform = create("transform", "box");
        auto shape = create("mesh", "boxShape", transform);
        std::string error;
        auto cube = host::geometry::polyCube(host::geometry::CubeOptions{}, error);
        // A fatal failure in SetUp skips the test body, but TearDown still runs and removes the
        // callbacks registered above.
        ASSERT_TRUE(cube) << error;
        host::setMeshGeometry(*shape, std::move(*cube));
        ASSERT_TRUE(host::assignShadingEngine(
            host::scene().nodesNamed("initialShadingGroup").front(), shape, 0, nullptr, &error))
            << error;
        // The Paint Effects test picks its screen positions and its pixel index for this 64 x 48
        // picture, so a change of size has to be carried over there.
        settings_.width = 64;
        settings_.height = 48;
        // Frames 3 to 4 differ from the new scene's time 1 and range 1..10. The log can thus show
        // when the render's values replace the scene's and when they are put back.
        settings_.hasFrameRange = true;
        settings_.start = 3;
        settings_.end = 4;
        // Copies each frame that is handed on. Returning true lets the render go on; returning
        // false ends it as Failed, which RenderableFlagsComeBackAfterEveryEnding uses.
        settings_.frameDone = [this](double frame, const MRenderData& data, std::string*) {
            frames_.push_back(frame);
            images_.push_back(host::frameImage(data));
            return true;
        };
    }
    void TearDown() override {
        // Unregistering comes first, so nothing below can reach the recording functions or the
        // callback object any more.
        MMessage::removeCallbacks(ids_);
        MRenderCallback::removeCallback(&callback_);
        // A test that stops halfway can leave an interrupt request, an open render view window or
        // views behind. They are cleared here so that the next test's camera choice and outcome do
        // not depend on them.
        host::clearInterruptRequest();
        host::setRenderViewWindow(false);
        host::clearViews();
        host::newScene();
    }

    MCallbackIdArray ids_;
    RecordingCallback callback_;
    host::RenderSettings settings_;
    std::vector<double> frames_;
    std::vector<host::Image> images_;
};

TEST_F(RenderSessionTest, TwoFrameBatchRenderRunsEventsInOrder) {
    const host::RenderOutcome outcome = host::render(settings_);
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
    EXPECT_EQ(outcome.framesDone, 2);
    // Message 19 still shows time 1 and range 1..10, so it is sent before the render changes the
    // scene's time values. Message 20 still shows state 1, time 4 and range 3..4, so the values
    // are restored only after it. Within a frame the render callback comes before message 22.
    const std::vector<std::string> expected = {
        "19 state 1 time 1 range 1..10 by 1", "render state 1 time 3 range 3..4 by 1 covered yes",
        "22 state 1 time 3 range 3..4 by 1",  "render state 1 time 4 range 3..4 by 1 covered yes",
        "22 state 1 time 4 range 3..4 by 1",  "20 state 1 time 4 range 3..4 by 1",
    };
    EXPECT_EQ(eventLog(), expected);
    EXPECT_EQ(frames_, (std::vector<double>{3, 4}));
    // Outside the render the state is neither, and the scene's time values are back.
    EXPECT_EQ(MRenderUtil::mayaRenderState(), MRenderUtil::kNotRendering);
    EXPECT_EQ(sceneState(), "state 0 time 1 range 1..10 by 1");
}

// An interrupt raised from the second frame's render callback: that frame ends with message 23
// instead of 22 and is not handed on, and the render still ends with message 20.
TEST_F(RenderSessionTest, InterruptedFrameSendsMessage23AndIsNotHandedOn) {
    callback_.onFrame = [](const MRenderData&) {
        // The log holds 2 entries in the first frame's callback (19, render) and 4 in the second's
        // (19, render, 22, render), so "> 2" raises the request in the second frame only.
        if (eventLog().size() > 2) host::raiseInterruptRequest();
    };
    const host::RenderOutcome outcome = host::render(settings_);
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Interrupted);
    EXPECT_EQ(outcome.framesDone, 1);
    const std::vector<std::string> expected = {
        "19 state 1 time 1 range 1..10 by 1", "render state 1 time 3 range 3..4 by 1 covered yes",
        "22 state 1 time 3 range 3..4 by 1",  "render state 1 time 4 range 3..4 by 1 covered yes",
        "23 state 1 time 4 range 3..4 by 1",  "20 state 1 time 4 range 3..4 by 1",
    };
    EXPECT_EQ(eventLog(), expected);
    EXPECT_EQ(frames_, (std::vector<double>{3}));
    // The request is used up by the render it stopped; left standing, it could stop the next one
    // too.
    EXPECT_FALSE(host::interruptRequested());
}

// An interrupt raised from outside while the surfaces render (as Ctrl-C is) stops the frame
// before the render callbacks.
TEST_F(RenderSessionTest, InterruptWhileShadingStopsBeforeTheCallbacks) {
    // The render calls poll while it works on the surfaces, so the request is already raised
    // before the first frame is shaded completely.
    settings_.poll = [] { host::raiseInterruptRequest(); };
    const host::RenderOutcome outcome = host::render(settings_);
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Interrupted);
    // There is no "render" line, as the frame ends before the callbacks. Message 23 already shows
    // time 3 and range 3..4: the scene had been moved to the first frame, and message 20 still
    // closes the render.
    const std::vector<std::string> expected = {"19 state 1 time 1 range 1..10 by 1",
                                               "23 state 1 time 3 range 3..4 by 1",
                                               "20 state 1 time 3 range 3..4 by 1"};
    EXPECT_EQ(eventLog(), expected);
    EXPECT_TRUE(frames_.empty());
}

// The three camera sources: the first renderable camera in a batch render, the render view
// window's camera in an interactive one, else the active view's camera.
TEST_F(RenderSessionTest, CameraComesFromTheRenderKind) {
    auto sideTransform = create("transform", "sideCam");
    auto sideShape = create("camera", "sideCamShape", sideTransform);
    setNumber(sideTransform, "translateX", 20.0);
    // With this flag off, persp stays the first renderable camera for the batch render. The side
    // camera can then be reached only by naming it for the render view window.
    setNumber(sideShape, "renderable", 0.0);
    auto topView = host::scene().nodesNamed("top").front();
    const MFloatPoint perspEye(static_cast<float>(numberOf("persp", "translateX")),
                               static_cast<float>(numberOf("persp", "translateY")),
                               static_cast<float>(numberOf("persp", "translateZ")));

    // A single frame makes each completed render add exactly one eye point, so back() below
    // belongs to the latest render.
    settings_.end = 3;
    ASSERT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Completed);
    ASSERT_EQ(callback_.eyes.size(), 1u);
    EXPECT_LT(callback_.eyes.back().distanceTo(perspEye), 1e-3f);

    settings_.kind = host::RenderKind::Interactive;
    host::setRenderViewWindow(true, "sideCamShape");
    ASSERT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Completed);
    EXPECT_LT(callback_.eyes.back().distanceTo(MFloatPoint(20, 0, 0)), 1e-3f);

    host::setRenderViewWindow(false);
    // The window is closed and no view has been added yet, so an interactive render has no camera
    // source left and fails.
    EXPECT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Failed);
    // The path runs from the transform to its first child, the camera shape.
    host::addView(host::DagPathAccess::make({topView, topView->children.front()}));
    ASSERT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Completed);
    EXPECT_NEAR(callback_.eyes.back().y, numberOf("top", "translateY"), 1e-3);

    settings_.kind = host::RenderKind::Batch;
    // sideCamShape is already off, so this leaves no renderable camera. The top view is still
    // open, yet the batch render fails: it does not fall back on the active view.
    setNumber(host::scene().nodesNamed("perspShape").front(), "renderable", 0.0);
    const host::RenderOutcome none = host::render(settings_);
    EXPECT_EQ(none.status, host::RenderOutcome::Status::Failed);
    EXPECT_NE(none.error.find("no renderable camera"), std::string::npos) << none.error;
}

// What a plug-in's render callback can ask the host about the camera: the render state, the
// render view window's queries, the active view and the renderable cameras.
struct CameraAnswers {
    // The tables below fill this struct by position, as in {1, 0, "", "", perspOnly}, so the order
    // of the fields must stay. The -1 marks a question that got no answer and differs from 0,
    // which is a real one.
    int renderState = -1;
    int windowExists = -1;
    std::string windowCamera;      // empty when the query fails
    std::string activeViewCamera;  // empty when there is no active view
    std::vector<std::string> renderable;
    // Compares all five answers, so one EXPECT_EQ catches a change in any of them. A new field has
    // to be added here and in the stream operator as well.
    bool operator==(const CameraAnswers& other) const {
        return renderState == other.renderState && windowExists == other.windowExists &&
               windowCamera == other.windowCamera && activeViewCamera == other.activeViewCamera &&
               renderable == other.renderable;
    }
};

// Lets GoogleTest print the answers as text when a comparison fails. It is found through the
// argument's namespace, so it has to stay in the same one as the struct.
std::ostream& operator<<(std::ostream& out, const CameraAnswers& a) {
    out << "state " << a.renderState << ", window " << a.windowExists << " '" << a.windowCamera
        << "', view '" << a.activeViewCamera << "', renderable";
    for (const auto& name : a.renderable) out << " " << name;
    return out;
}

// Asks through the commands and API classes a plug-in would use, apart from the renderable
// cameras, which come from the host directly. It changes nothing, so it can be called before,
// during and after a render.
CameraAnswers askTheHost() {
    CameraAnswers answers;
    answers.renderState = MRenderUtil::mayaRenderState();
    if (!MGlobal::executeCommand("renderWindowEditor -ex renderView", answers.windowExists, false,
                                 false))
        answers.windowExists = -1;
    // Only an open window has a camera to ask about, as a plug-in asks.
    MString camera;
    if (answers.windowExists == 1 &&
        MGlobal::executeCommand("renderWindowEditor -q -crc renderView", camera, false, false))
        answers.windowCamera = camera.asChar();
    MStatus status;
    // Without an active view the status is a failure and the camera name stays empty. With one,
    // the partial path name is the short form, such as "topShape".
    M3dView view = M3dView::active3dView(&status);
    MDagPath path;
    if (status && view.getCamera(path)) answers.activeViewCamera = path.partialPathName().asChar();
    answers.renderable = host::renderableCameras();
    return answers;
}

class RenderCameraTest : public RenderSessionTest {
protected:
    void SetUp() override {
        // The base SetUp must run first: it makes the new scene that receives the camera and fills
        // the settings that are changed below.
        RenderSessionTest::SetUp();
        auto shotTransform = create("transform", "shotCam");
        auto shotShape = create("camera", "shotCamShape", shotTransform);
        setNumber(shotTransform, "translateX", 20.0);
        // Keeps perspShape the only renderable camera, the starting point that the expected
        // answers call perspOnly.
        setNumber(shotShape, "renderable", 0.0);
        settings_.end = 3;
        // Stores the answers given while the frame is being rendered. With one frame per render, a
        // completed render adds one element.
        callback_.onFrame = [this](const MRenderData&) { answers_.push_back(askTheHost()); };
    }
    std::vector<CameraAnswers> answers_;
};

// Each camera source as the host answers it during a frame, the camera the frame was rendered
// through, and the answers once the render is over.
TEST_F(RenderCameraTest, CallbacksAreAnsweredAboutTheCameraTheFrameWasRenderedWith) {
    enum class Setup { None, WindowOnShotTransform, ActiveViewTop };
    using Kind = host::RenderKind;
    struct Case {
        const char* name;
        Kind kind;
        Setup setup;
        std::string camera;  // RenderSettings::camera
        CameraAnswers during;
        MFloatPoint eye;
        CameraAnswers after;
    };
    // The eye points expected for the three cameras: persp and top where a new scene puts them,
    // shotCam at the x of 20 set in SetUp.
    const MFloatPoint persp(28, 21, 28), shot(20, 0, 0), top(0, 100.1f, 0);
    const std::vector<std::string> perspOnly = {"perspShape"}, shotOnly = {"shotCamShape"};
    // The first number is the render state: 1 in a batch render, 2 in an interactive one, 0
    // afterwards. Naming a camera acts differently by kind. A batch render makes it the only
    // renderable one (shotOnly during, perspOnly after), while an interactive render leaves the
    // flags alone and shows it in the window (window 1 during, 0 after).
    const std::vector<Case> cases = {
        {"batch: the first renderable camera",
         Kind::Batch,
         Setup::None,
         "",
         {1, 0, "", "", perspOnly},
         persp,
         {0, 0, "", "", perspOnly}},
        {"batch, camera named by its transform: the only renderable one",
         Kind::Batch,
         Setup::None,
         "shotCam",
         {1, 0, "", "", shotOnly},
         shot,
         {0, 0, "", "", perspOnly}},
        {"batch, camera named by its shape",
         Kind::Batch,
         Setup::None,
         "shotCamShape",
         {1, 0, "", "", shotOnly},
         shot,
         {0, 0, "", "", perspOnly}},
        {"interactive: the render view window's camera, named by its transform",
         Kind::Interactive,
         Setup::WindowOnShotTransform,
         "",
         {2, 1, "shotCam", "", perspOnly},
         shot,
         {0, 1, "shotCam", "", perspOnly}},
        {"interactive without the window: the active view's camera",
         Kind::Interactive,
         Setup::ActiveViewTop,
         "",
         {2, 0, "", "topShape", perspOnly},
         top,
         {0, 0, "", "topShape", perspOnly}},
        {"interactive, camera named: shown in the window for the render",
         Kind::Interactive,
         Setup::ActiveViewTop,
         "shotCamShape",
         {2, 1, "shotCamShape", "topShape", perspOnly},
         shot,
         {0, 0, "", "topShape", perspOnly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window and views are set again for each case, so a case does not inherit the camera
        // source of the one before.
        host::setRenderViewWindow(c.setup == Setup::WindowOnShotTransform, "shotCam");
        host::clearViews();
        if (c.setup == Setup::ActiveViewTop) {
            auto topView = host::scene().nodesNamed("top").front();
            host::addView(host::DagPathAccess::make({topView, topView->children.front()}));
        }
        // Emptied so that front() below is the answer and the eye point of this case's render.
        answers_.clear();
        callback_.eyes.clear();
        settings_.kind = c.kind;
        settings_.camera = c.camera;
        const host::RenderOutcome outcome = host::render(settings_);
        ASSERT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
        ASSERT_EQ(answers_.size(), 1u);
        EXPECT_EQ(answers_.front(), c.during);
        EXPECT_LT(callback_.eyes.front().distanceTo(c.eye), 1e-3f);
        EXPECT_EQ(askTheHost(), c.after);
    }
}

// A camera that cannot be found fails the render before it starts, and changes nothing.
TEST_F(RenderCameraTest, CameraFailuresStopTheRenderBeforeItStarts) {
    using Kind = host::RenderKind;
    struct Case {
        const char* name;
        Kind kind;
        std::string camera;
        std::function<void()> setup;
        const char* message;
    };
    // Turning off perspShape is enough, as shotCam is created with its flag off and the scene's
    // other cameras are not renderable by default.
    auto noneRenderable = [] { MGlobal::executeCommand("setAttr perspShape.renderable 0"); };
    // In the last case topShape.renderable is driven by shotCamShape.renderable. Making shotCam
    // renderable for the render turns top's flag on with it, so shotCam cannot become the only
    // renderable camera and the render fails.
    const std::vector<Case> cases = {
        {"batch, no renderable camera", Kind::Batch, "", noneRenderable, "no renderable camera"},
        {"interactive, no window and no view", Kind::Interactive, "", [] {}, "no active view"},
        {"interactive, the window's camera is gone", Kind::Interactive, "",
         [] {
             // The window keeps the camera as a name, so it can be opened on shotCam and still
             // name it after the node is deleted; the error then quotes that name.
             host::setRenderViewWindow(true, "shotCam");
             MGlobal::executeCommand("delete shotCam");
         },
         "'shotCam' does not exist"},
        {"unknown camera", Kind::Batch, "nowhere", [] {}, "'nowhere' does not exist"},
        {"not a camera", Kind::Batch, "box", [] {}, "'box' is not a camera"},
        {"a plug, not a camera", Kind::Batch, "shotCamShape.renderable", [] {}, "is not a camera"},
        {"a renderable flag that follows another camera's", Kind::Batch, "shotCam",
         [] { MGlobal::executeCommand("connectAttr shotCamShape.renderable topShape.renderable"); },
         "'topShape' stays renderable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setups delete nodes and connect flags, so each case rebuilds the scene. The names
        // match those of the fixture, which the table refers to.
        host::newScene();
        ASSERT_TRUE(MGlobal::executeCommand(
            "polyCube -n box; createNode transform -n shotCam;"
            "createNode camera -n shotCamShape -p shotCam; setAttr shotCamShape.renderable 0"));
        host::setRenderViewWindow(false);
        host::clearViews();
        c.setup();
        // Taken after the setup, because the setup itself changes the window and the flags that
        // are compared at the end.
        const CameraAnswers before = askTheHost();
        eventLog().clear();
        settings_.kind = c.kind;
        settings_.camera = c.camera;
        const host::RenderOutcome outcome = host::render(settings_);
        EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Failed);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
        EXPECT_TRUE(eventLog().empty()) << "the render started";
        // Also covers flags that were switched while the camera was being chosen: after the
        // failure they have to be back as they were.
        EXPECT_EQ(askTheHost(), before);
    }
}

// However the render ends, every camera's renderable flag is as it was before.
TEST_F(RenderCameraTest, RenderableFlagsComeBackAfterEveryEnding) {
    struct Case {
        const char* name;
        std::function<void()> onFrame;
        bool frameDoneFails;
        host::RenderOutcome::Status status;
    };
    const std::vector<Case> cases = {
        {"completed", [] {}, false, host::RenderOutcome::Status::Completed},
        {"interrupted", [] { host::raiseInterruptRequest(); }, false,
         host::RenderOutcome::Status::Interrupted},
        {"failed after a frame", [] {}, true, host::RenderOutcome::Status::Failed},
    };
    // persp on and shotCam off as made; top on as well, so two flags have to come back on.
    MGlobal::executeCommand("setAttr topShape.renderable 1");
    const std::vector<std::string> before = {"perspShape", "topShape"};
    ASSERT_EQ(host::renderableCameras(), before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is questioned before the case's own action, so the answers are recorded in the
        // same way whether or not the frame is then interrupted.
        callback_.onFrame = [&](const MRenderData&) {
            answers_.push_back(askTheHost());
            c.onFrame();
        };
        // The replacement refers to the loop's current case, so the fixture's own function is kept
        // and put back as soon as the render returns.
        auto frameDone = settings_.frameDone;
        settings_.frameDone = [&](double, const MRenderData&, std::string* error) {
            *error = "disk full";
            // The error text is set in each case, but only the false return makes the render fail:
            // the "completed" case still ends as Completed with the text filled in.
            return !c.frameDoneFails;
        };
        settings_.camera = "shotCam";
        answers_.clear();
        const host::RenderOutcome outcome = host::render(settings_);
        settings_.frameDone = frameDone;
        EXPECT_EQ(outcome.status, c.status) << outcome.error;
        ASSERT_EQ(answers_.size(), 1u);
        // Two flags were on before the render and shotCam's was off. During it the set is exactly
        // reversed, so restoring has to turn two on and one off.
        EXPECT_EQ(answers_.front().renderable, std::vector<std::string>{"shotCamShape"});
        EXPECT_EQ(host::renderableCameras(), before);
        host::clearInterruptRequest();
    }
}

// A stroke node made from the render callback, with a path curve and a brush, is drawn by
// the Paint Effects pass of the same frame.
TEST_F(RenderSessionTest, PaintEffectsPassDrawsStrokesMadeByTheCallbacks) {
    settings_.end = 3;
    // An ASSERT in this function returns from the callback only. The render then goes on, and the
    // failure is already recorded.
    callback_.onFrame = [](const MRenderData& data) {
        auto transform = create("transform", "strokeTransform");
        auto stroke = create("stroke", "strokeShape", transform);
        auto brush = create("brush", "brush1");
        // A horizontal line across the picture at the cube's centre, in world space.
        MFloatPoint left, right;
        // Depth 5 is far in front of the cube, which is about 44.8 units from persp at (28, 21,
        // 28), so the cube cannot hide the line.
        data.screenToWorld(MFloatPoint(5, 24, 5), left);
        data.screenToWorld(MFloatPoint(59, 24, 5), right);
        std::string error;
        // A straight segment: degree 1 with two control points needs two knots, here 0 and 1,
        // which make a single span.
        auto curve = host::NurbsCurve::create(
            1, host::geometry::NurbsForm::Open, {0, 1},
            {{left.x, left.y, left.z}, {right.x, right.y, right.z}}, {}, error);
        ASSERT_TRUE(curve) << error;
        auto curveData = std::make_shared<host::NurbsCurveData>();
        curveData->curve = std::make_shared<const host::NurbsCurve>(std::move(*curve));
        host::PlugRef curvePlug = host::makePlugRef(stroke, stroke->findAttribute("curve"));
        // The stroke's curve attribute is an array, so the plug has to name element 0 before data
        // can be set on it.
        curvePlug.indices[0] = 0;
        ASSERT_TRUE(host::setPlugData(curvePlug, curveData));
        ASSERT_TRUE(host::connectPlugs(host::makePlugRef(brush, brush->findAttribute("outBrush")),
                                       host::makePlugRef(stroke, stroke->findAttribute("brush")),
                                       false, &error))
            << error;
        setNumber(brush, "color1R", 1.0);
        setNumber(brush, "brushWidth", 0.5);
        // Reading the stroke back here tells a wrongly built stroke apart from a wrongly drawn
        // one, which would show only in the pixels below.
        const auto drawing = host::paint::strokeDrawing(stroke);
        ASSERT_TRUE(drawing);
        EXPECT_LT(drawing->path.front().world.distanceTo(left), 1e-4f);
        EXPECT_LT(drawing->path.back().world.distanceTo(right), 1e-4f);
        EXPECT_FLOAT_EQ(static_cast<float>(drawing->brush.width), 0.5f);
    };
    ASSERT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Completed);
    ASSERT_EQ(images_.size(), 1u);
    const host::Image& image = images_.front();
    // The picture's row 23 from the top is screen row 24: red and opaque at the left end.
    const size_t pixel = (23u * image.width + 8u) * 4u;
    // The index is (23 * 64 + 8) * 4 = 5920, the red channel of column 8, which lies within the
    // line's span from 5 to 59. Adding 1 gives green and adding 3 gives alpha.
    EXPECT_GT(image.channels[pixel], 200);
    EXPECT_LT(image.channels[pixel + 1], 30);
    EXPECT_EQ(image.channels[pixel + 3], 255);
}

// A stroke without a brush or without a curve draws nothing, and reading it creates nothing.
TEST_F(RenderSessionTest, StrokesWithoutCurveOrBrushAreSkipped) {
    auto transform = create("transform", "strokeTransform");
    auto stroke = create("stroke", "strokeShape", transform);
    // At this point both brush and curve are missing. The second check below has a brush, so there
    // the missing curve alone makes the stroke be skipped.
    EXPECT_FALSE(host::paint::strokeDrawing(stroke));
    auto brush = create("brush", "brush1");
    ASSERT_TRUE(host::connectPlugs(host::makePlugRef(brush, brush->findAttribute("outBrush")),
                                   host::makePlugRef(stroke, stroke->findAttribute("brush")), false,
                                   nullptr));
    EXPECT_FALSE(host::paint::strokeDrawing(stroke));
    host::PlugRef curvePlug = host::makePlugRef(stroke, stroke->findAttribute("curve"));
    curvePlug.indices[0] = 0;
    // The two reads above must not have left data in curve element 0.
    EXPECT_EQ(stroke->plugData(curvePlug, false), nullptr);
    settings_.end = 3;
    EXPECT_EQ(host::render(settings_).status, host::RenderOutcome::Status::Completed);
}

// How many samples a pixel takes comes from defaultRenderQuality, unless the settings give a
// count; the camera's background colour fills what no surface covers. At one sample a pixel is
// covered or not; anti-aliased, the cube's edges take partial coverage.
TEST_F(RenderSessionTest, QualitySettingsAndBackgroundShapeThePicture) {
    struct Case {
        const char* name;
        // A -1 stands for the node's default and is turned into 3, 1 or 1 below. Edge
        // anti-aliasing counts downwards: 0 is the highest quality and 3 the lowest.
        int edgeAntiAliasing, shadingSamples, maxShadingSamples;
        // 0 leaves the sample count to the quality node; a positive count replaces it.
        int settingsSamples;
        bool partialCoverage;
    } cases[] = {
        // Every level takes several visibility points a pixel, whatever its shading samples.
        {"the node's defaults: low quality, one shading sample", -1, -1, -1, 0, true},
        {"medium quality", 2, 1, 1, 0, true},
        {"highest quality, 2 to 8", 0, 2, 8, 0, true},
        {"highest quality, 1 to 4", 0, 1, 4, 0, true},
        {"high quality, one shading sample", 1, 1, 8, 0, true},
        {"the settings' count wins", 3, 1, 1, 4, true},
        {"the settings' single sample wins", 0, 2, 8, 1, false},
    };
    auto camera = host::scene().nodesNamed("perspShape").front();
    setNumber(camera, "backgroundColorR", 0.2);
    setNumber(camera, "backgroundColorG", 0.4);
    setNumber(camera, "backgroundColorB", 0.6);
    settings_.end = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quality = host::scene().nodesNamed("defaultRenderQuality").front();
        // All three values are written in every case because the cases share one node, and a value
        // left out would carry over from the case before.
        setNumber(quality, "edgeAntiAliasing", c.edgeAntiAliasing < 0 ? 3 : c.edgeAntiAliasing);
        setNumber(quality, "shadingSamples", c.shadingSamples < 0 ? 1 : c.shadingSamples);
        setNumber(quality, "maxShadingSamples", c.maxShadingSamples < 0 ? 1 : c.maxShadingSamples);
        host::RenderSettings settings = settings_;
        settings.shadingSamples = c.settingsSamples;
        // The copied settings still hold the fixture's frameDone, which appends to this vector, so
        // it is emptied before each render.
        images_.clear();
        ASSERT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed);
        ASSERT_EQ(images_.size(), 1u);
        const host::Image& image = images_.front();
        int partial = 0;
        for (size_t p = 0; p < image.channels.size() / 4; ++p) {
            // Alpha is 0 where nothing covers the pixel and 255 where it is fully covered; values
            // in between arise when only some of a pixel's samples hit a surface.
            const uint16_t alpha = image.channels[p * 4 + 3];
            partial += alpha > 0 && alpha < 255;
        }
        EXPECT_EQ(partial > 0, c.partialCoverage) << partial << " partly covered pixels";
        const uint16_t corner[4] = {image.channels[0], image.channels[1], image.channels[2],
                                    image.channels[3]};
        // The background reaches the picture as 8-bit steps: 0.2 * 255 = 51, 0.4 * 255 = 102 and
        // 0.6 * 255 = 153. Alpha stays 0, so the background fills in colour without counting as
        // coverage.
        EXPECT_EQ(corner[0], 51);
        EXPECT_EQ(corner[1], 102);
        EXPECT_EQ(corner[2], 153);
        EXPECT_EQ(corner[3], 0);
    }
}

TEST_F(RenderSessionTest, BadSettingsFailBeforeTheRenderStarts) {
    struct Case {
        const char* name;
        std::function<void(host::RenderSettings&)> change;
        const char* message;
    } cases[] = {
        {"step", [](host::RenderSettings& s) { s.by = 0; }, "frame step"},
        {"range", [](host::RenderSettings& s) { s.end = 1; }, "comes before"},
        {"bits", [](host::RenderSettings& s) { s.bytesPerChannel = 4; }, "bytes per channel"},
        {"camera", [](host::RenderSettings& s) { s.camera = "nowhere"; }, "'nowhere'"},
        {"not a camera", [](host::RenderSettings& s) { s.camera = "box"; }, "not a camera"},
        {"negative samples", [](host::RenderSettings& s) { s.shadingSamples = -1; },
         "shading samples"},
        {"too many samples", [](host::RenderSettings& s) { s.shadingSamples = 65; },
         "shading samples"},
        {"threads", [](host::RenderSettings& s) { s.threads = -2; }, "thread count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so exactly one setting is bad and the message can be
        // traced to it.
        host::RenderSettings settings = settings_;
        c.change(settings);
        const host::RenderOutcome outcome = host::render(settings);
        EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Failed);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    }
    // The log has been empty since SetUp and is not cleared between the cases, so one check shows
    // that none of them sent message 19 or reached a render callback.
    EXPECT_TRUE(eventLog().empty());
}

}  // namespace
