// A small plug-in module for the loader's tests. It registers one node type "<module>Node", one
// scene-message callback (the start of a software render) and one render callback, and removes
// them again. Every call
// shows an info line "<module>: <event>" so that tests can see it ran.
//
// Variants, chosen at build time, make the faulty modules the loader must cope with:
//   TEST_PLUGIN_WITHOUT_UNINITIALIZE  no uninitializePlugin export
//   MNoVersionString                  no MApiVersion export
//   TEST_PLUGIN_FAILING_INITIALIZE    initializePlugin registers, then fails
//   TEST_PLUGIN_LEAVES_REGISTRATIONS  uninitializePlugin removes nothing
//   TEST_PLUGIN_C_ENTRY_POINTS        entry points with C linkage, which the host does not look
//                                     for

// Built with hidden symbols, like any module: what the host looks up is made visible here, the
// version array before <maya/MFnPlugin.h> defines it.
#define TEST_PLUGIN_VISIBLE __attribute__((visibility("default")))
#ifndef MNoVersionString
extern "C" TEST_PLUGIN_VISIBLE char MApiVersion[];
#endif
#ifdef TEST_PLUGIN_C_ENTRY_POINTS
// An old-style module on purpose, for the loader to refuse: C entry points returning MStatus.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
#define TEST_PLUGIN_ENTRY_POINT extern "C" TEST_PLUGIN_VISIBLE
#else
#define TEST_PLUGIN_ENTRY_POINT TEST_PLUGIN_VISIBLE
#endif

#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MRenderCallback.h>
#include <maya/MRenderData.h>
#include <maya/MSceneMessage.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

namespace {

void show(const MString& event) { MGlobal::displayInfo(MString(TEST_PLUGIN_NAME ": ") + event); }

// Counts the renders started since load, through the client data the host hands back.
int rendersStarted = 0;

void beforeSoftwareRender(void* clientData) {
    int& count = *static_cast<int*>(clientData);
    ++count;
    show(MString("before software render ") + count);
}

// Marks the frame so that tests can see the callback had the renderer's buffers.
class MarkingRenderCallback : public MRenderCallback {
public:
    bool renderCallback(const MRenderData& data) override {
        if (data.rgbaArr) data.rgbaArr[0] = 200;
        show(MString("render ") + static_cast<int>(data.resX) + "x" + static_cast<int>(data.resY));
        return true;
    }
};

// A node with nothing but the base attributes.
class TestNode : public MPxNode {
public:
    static void* creator() { return new TestNode; }
    static MStatus initialize() { return MS::kSuccess; }
};

const MTypeId testNodeId(0x7f001);
MarkingRenderCallback renderCallbackObject;
MCallbackId beforeRenderId = 0;

}  // namespace

TEST_PLUGIN_ENTRY_POINT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Test vendor", "1.0", "Any");
    MStatus status = plugin.registerNode(TEST_PLUGIN_NAME "Node", testNodeId, TestNode::creator,
                                         TestNode::initialize);
    if (!status) return status;
    beforeRenderId = MSceneMessage::addCallback(MSceneMessage::kBeforeSoftwareRender,
                                                beforeSoftwareRender, &rendersStarted, &status);
    if (!status) return status;
    MRenderCallback::addCallback(&renderCallbackObject, -10000);
    show("initialized");
#ifdef TEST_PLUGIN_FAILING_INITIALIZE
    return MS::kNotImplemented;
#else
    return MS::kSuccess;
#endif
}

#ifndef TEST_PLUGIN_WITHOUT_UNINITIALIZE
TEST_PLUGIN_ENTRY_POINT MStatus uninitializePlugin([[maybe_unused]] MObject obj) {
#ifndef TEST_PLUGIN_LEAVES_REGISTRATIONS
    MFnPlugin plugin(obj);
    plugin.deregisterNode(testNodeId);
    MMessage::removeCallback(beforeRenderId);
    MRenderCallback::removeCallback(&renderCallbackObject);
#endif
    show("uninitialized");
    return MS::kSuccess;
}
#endif
