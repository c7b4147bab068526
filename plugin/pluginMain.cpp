// The plug-in's face towards the host: its entry points and everything they register.

// The host finds these three by name. Modules are built with hidden symbols and the host's
// PLUGIN_EXPORT marks nothing on Linux, so they are made visible here; the array is declared
// before <maya/MFnPlugin.h> defines it, so that its definition takes this visibility.
#define INKLINE_ENTRY_POINT __attribute__((visibility("default")))
// Loading registers three node types, four scene-message handlers and the callback that runs the
// outline pass on a frame, then refreshes the host's node window and builds a menu. A render
// passes through beforeSoftwareRender, the frame callback, afterSoftwareFrameRender and
// afterSoftwareRender. Unloading takes the registrations back, using the callback ids and the
// callback object kept here since loading.
extern "C" INKLINE_ENTRY_POINT char MApiVersion[];

#include "nodes/indicator.h"
#include "nodes/inklineShader.h"
#include "plugin/renderCallbacks.h"
#include "plugin/renderGlobals.h"

#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MSceneMessage.h>

namespace {

const MString shaderClassification("shader/surface/utility");
const char* const vendor = "Orvane - Quarel inklineShader";
#if MAYA_API_VERSION >= 500
const char* const pluginVersion = "5.0";
#else
const char* const pluginVersion = "4.5";
#endif
// Joined with shaderClassification and refreshCommandEnd, this becomes one MEL statement that
// calls refreshCreateRenderNodeWindow("shader/surface/utility") only while that window exists.
const char* const refreshCommandStart =
    "if( `window -exists createRenderNodeWindow` )  {refreshCreateRenderNodeWindow(\"";
const char* const refreshCommandEnd = "\");}\n";

// Lives as long as the library, because the host is given its address at load and the same address
// is needed to remove it.
tStrokeRenderCallback strokeRenderCallback;

// The node types, in the order they are registered.
struct tNodeRegistration {
    const char* typeName;
    const MTypeId* typeId;
    MCreatorFunction creator;
    MInitializeFunction initialize;
    MPxNode::Type kind;
    const MString* classification;
};
const tNodeRegistration nodeRegistrations[] = {
    {"inklineShader", &tInklineShader::id, tInklineShader::creator, tInklineShader::initialize,
     MPxNode::kDependNode, &shaderClassification},
    {"inklineRenderGlobals", &tInklineRenderGlobals::id, tInklineRenderGlobals::creator,
     tInklineRenderGlobals::initialize, MPxNode::kDependNode, nullptr},
    {"indicator", &tIndicator::id, tIndicator::creator, tIndicator::initialize,
     MPxNode::kLocatorNode, nullptr},
};

// Scene-message callbacks, by message: 19, 22, 23, 20.
struct tMessageRegistration {
    MSceneMessage::Message message;
    MMessage::MBasicFunction handler;
};
const tMessageRegistration messageRegistrations[] = {
    {MSceneMessage::kBeforeSoftwareRender, beforeSoftwareRender},
    {MSceneMessage::kAfterSoftwareFrameRender, afterSoftwareFrameRender},
    {MSceneMessage::kSoftwareRenderInterrupted, afterSoftwareFrameRender},
    {MSceneMessage::kAfterSoftwareRender, afterSoftwareRender},
};
constexpr int messageCount = sizeof(messageRegistrations) / sizeof(messageRegistrations[0]);
MCallbackId messageIds[messageCount];

void deregisterNodes(MFnPlugin& plugin, int count) {
    for (int n = count - 1; n >= 0; --n) plugin.deregisterNode(*nodeRegistrations[n].typeId);
}

void removeMessageCallbacks(int count) {
    for (int m = count - 1; m >= 0; --m) MMessage::removeCallback(messageIds[m]);
}

void refreshCreateRenderNodeWindow() {
    MGlobal::executeCommand(MString(refreshCommandStart) + shaderClassification + refreshCommandEnd,
                            false, false);
}

}  // namespace

// Registers every node type and callback, or, when one cannot be registered, removes what was
// registered before it and gives that failure: a plug-in that half loaded would leave handlers
// running for node types the scene cannot have.
INKLINE_ENTRY_POINT MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, vendor, pluginVersion, "Any");

    int nodes = 0;
    for (const tNodeRegistration& node : nodeRegistrations) {
        const MStatus status = plugin.registerNode(node.typeName, *node.typeId, node.creator,
                                                   node.initialize, node.kind, node.classification);
        if (!status) {
            deregisterNodes(plugin, nodes);
            return status;
        }
        ++nodes;
    }
    for (int m = 0; m < messageCount; ++m) {
        MStatus status;
        messageIds[m] = MSceneMessage::addCallback(
            messageRegistrations[m].message, messageRegistrations[m].handler, nullptr, &status);
        if (!status) {
            removeMessageCallbacks(m);
            deregisterNodes(plugin, nodes);
            return status;
        }
    }
    MRenderCallback::addCallback(&strokeRenderCallback, -10000);

    refreshCreateRenderNodeWindow();
    MGlobal::sourceFile("inklineShader.mel");
    MGlobal::executeCommand("inklineShaderBuildMenu;\n", false, false);
    return MStatus::kSuccess;
}

INKLINE_ENTRY_POINT MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Unknown", "Unknown", "Any");

    for (const tNodeRegistration& node : nodeRegistrations) plugin.deregisterNode(*node.typeId);
    removeMessageCallbacks(messageCount);
    MRenderCallback::removeCallback(&strokeRenderCallback);

    refreshCreateRenderNodeWindow();
    MGlobal::sourceFile("inklineShader.mel");
    MGlobal::executeCommand("inklineShaderDeleteMenu;\n", false, false);
    return MStatus::kSuccess;
}
