#ifndef INKLINE_TESTS_PLUGIN_PLUGINFIXTURE_H
#define INKLINE_TESTS_PLUGIN_PLUGINFIXTURE_H

#include "base/hostCalls.h"

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MRenderData.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <host/pluginLoader.h>
#include <host/renderFrame.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Loads the plug-in module built for this test's API version into a new scene, as the host
// loads it, and unloads it again after the test. A test of the stages has the plug-in linked
// in instead (INKLINE_LINKED_PLUGIN) and registers it with the host the same way.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs script text through the host; a failure fails the test, naming the text.
    static void mel(const std::string& text);
    static MDagPath dagPath(const std::string& name);
    static MObject node(const std::string& name);

    std::string pluginName;
};

// The plug's value, read as the module's API version reads it (base/hostCalls.h).
template <class Value>
Value plugValue(const MPlug& plug) {
    Value value{};
    readPlug(plug, value);
    return value;
}

// A camera description looking at the origin from +z.
host::CameraDescription frontCamera();

// Makes a frame's buffers for a render of the given size.
std::unique_ptr<host::RenderFrame> makeFrame(unsigned short width, unsigned short height,
                                             unsigned short bytesPerChannel = 1);

// Drives a software render (batch unless told otherwise) of `frames` frames through the host's
// events: message 19, then per frame `shade` (the frame's shading, may be empty), the render
// callbacks and message 22 (23 for an interrupted frame), then message 20.
struct RenderDriver {
    explicit RenderDriver(int frameCount = 1) : frames(frameCount) {}
    int frames;
    MRenderUtil::MRenderState state = MRenderUtil::kBatchRender;
    int interruptedFrame = -1;
    unsigned short bytesPerChannel = 1;
    std::function<void(host::RenderFrame&)> shade;
    std::function<void(host::RenderFrame&)> afterCallbacks;
    void run() const;
};

// Everything the plug-in writes to standard output while `action` runs.
std::string captureOutput(const std::function<void()>& action);

#endif
