/*
 * Puts the plug-in into a new scene before a test and takes it out afterwards, finds nodes by
 * name, and plays a software render as a series of host events. RenderDriver::run gets each frame
 * from makeFrame, which uses frontCamera, and passes its data to the render callbacks registered
 * with the host. Scene, render state and message records belong to the host and outlast a test, so
 * SetUp and TearDown reset them.
 */
#include "tests/plugin/pluginFixture.h"

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <host/commands.h>
#include <host/messages.h>
#include <host/renderCallbacks.h>
#include <host/renderState.h>
#include <host/scene.h>
#include <host/sceneMessages.h>

#ifdef INKLINE_LINKED_PLUGIN
// The plug-in's entry points, linked into the test with its stages.
MStatus initializePlugin(MObject obj);
MStatus uninitializePlugin(MObject obj);
#endif

void PluginTest::SetUp() {
    host::setDisplayEcho(false);
    host::newScene();
    // Records are cleared before loading, so a test can still read what loading itself recorded.
    host::clearCommandRecord();
    host::clearDisplayedMessages();
    std::string error;
#ifdef INKLINE_LINKED_PLUGIN
    if (host::linkPlugin("inklineShader", initializePlugin, uninitializePlugin, &error))
        pluginName = "inklineShader";
#else
    pluginName = host::loadPlugin(INKLINE_PLUGIN_MODULE, &error);
#endif
    ASSERT_FALSE(pluginName.empty()) << error;
}

// The new scene comes before unloading so that no node of the plug-in's types is left when they
// are deregistered. TearDown also runs after a failed SetUp, when the name may be empty and there
// is nothing to unload.
void PluginTest::TearDown() {
    host::setRenderState(MRenderUtil::kNotRendering);
    host::newScene();
    if (!pluginName.empty()) {
        std::string error;
        EXPECT_TRUE(host::unloadPlugin(pluginName, &error)) << error;
    }
    host::clearCommandRecord();
    host::clearDisplayedMessages();
}

void PluginTest::mel(const std::string& text) {
    EXPECT_TRUE(MGlobal::executeCommand(text.c_str())) << "failed: " << text;
}

MDagPath PluginTest::dagPath(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    EXPECT_TRUE(list.getDagPath(0, path)) << "no DAG node " << name;
    return path;
}

// An unknown name shows up when index 0 is read; the test fails but continues with a null object.
MObject PluginTest::node(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MObject object;
    EXPECT_TRUE(list.getDependNode(0, object)) << "no node " << name;
    return object;
}

host::CameraDescription frontCamera() {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(MFloatPoint(0.0f, 0.0f, 10.0f), MFloatPoint(0.0f, 0.0f, 0.0f));
    return camera;
}

std::unique_ptr<host::RenderFrame> makeFrame(unsigned short width, unsigned short height,
                                             unsigned short bytesPerChannel) {
    std::string error;
    auto frame = host::RenderFrame::create(frontCamera(), width, height, bytesPerChannel, &error);
    EXPECT_TRUE(frame) << error;
    return frame;
}

// With frames = 3 and interruptedFrame = 1 the messages are 19, 22, 23, 20: the third frame is
// never made, but the closing message and the state reset still follow. The default of -1 matches
// no frame.
void RenderDriver::run() const {
    host::setRenderState(state);
    host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender);
    for (int i = 0; i < frames; ++i) {
        auto frame = makeFrame(32, 24, bytesPerChannel);
        if (!frame) break;
        if (shade) shade(*frame);
        host::runRenderCallbacks(host::RenderStage::Render, frame->data());
        if (afterCallbacks) afterCallbacks(*frame);
        host::emitSceneMessage(i == interruptedFrame ? MSceneMessage::kSoftwareRenderInterrupted
                                                     : MSceneMessage::kAfterSoftwareFrameRender);
        if (i == interruptedFrame) break;
    }
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareRender);
    host::setRenderState(MRenderUtil::kNotRendering);
}

std::string captureOutput(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}
