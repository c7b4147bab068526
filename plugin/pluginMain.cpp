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

// Scene-message callbacks, by message: 19, 22, 23, 20.
MCallbackId beforeRenderId;
MCallbackId afterFrameId;
MCallbackId interruptedId;
MCallbackId afterRenderId;

}  // namespace

INKLINE_ENTRY_POINT MStatus initializePlugin(MObject obj) {
    MString refreshCommand(refreshCommandStart);
    MFnPlugin plugin(obj, vendor, pluginVersion, "Any");

    plugin.registerNode("inklineShader", tInklineShader::id, tInklineShader::creator,
                        tInklineShader::initialize, MPxNode::kDependNode, &shaderClassification);
    // getRenderGlobalsNode creates its node by this type name, so the two strings have to stay
    // equal.
    plugin.registerNode("inklineRenderGlobals", tInklineRenderGlobals::id,
                        tInklineRenderGlobals::creator, tInklineRenderGlobals::initialize,
                        MPxNode::kDependNode, nullptr);
    plugin.registerNode("indicator", tIndicator::id, tIndicator::creator, tIndicator::initialize,
                        MPxNode::kLocatorNode, nullptr);

    beforeRenderId = MSceneMessage::addCallback(MSceneMessage::kBeforeSoftwareRender,
                                                beforeSoftwareRender, nullptr);
    afterFrameId = MSceneMessage::addCallback(MSceneMessage::kAfterSoftwareFrameRender,
                                              afterSoftwareFrameRender, nullptr);
    // An interruption runs the per-frame cleanup too, so the pixel buffer, shader names and
    // indicators of an unfinished frame are released.
    interruptedId = MSceneMessage::addCallback(MSceneMessage::kSoftwareRenderInterrupted,
                                               afterSoftwareFrameRender, nullptr);
    afterRenderId = MSceneMessage::addCallback(MSceneMessage::kAfterSoftwareRender,
                                               afterSoftwareRender, nullptr);

    // The number is the callback's priority, which places it among the render callbacks; the pass
    // has to create its strokes before the host draws strokes.
    MRenderCallback::addCallback(&strokeRenderCallback, -10000);

    MGlobal::executeCommand(refreshCommand + shaderClassification + refreshCommandEnd, false,
                            false);
    // Sourced first so that procedures the script defines exist when the menu command runs.
    MGlobal::sourceFile("inklineShader.mel");
    MGlobal::executeCommand("inklineShaderBuildMenu;\n", false, false);
    return MStatus::kSuccess;
}

INKLINE_ENTRY_POINT MStatus uninitializePlugin(MObject obj) {
    MString refreshCommand(refreshCommandStart);
    MFnPlugin plugin(obj, "Unknown", "Unknown", "Any");

    plugin.deregisterNode(tInklineShader::id);
    plugin.deregisterNode(tInklineRenderGlobals::id);
    plugin.deregisterNode(tIndicator::id);

    // The handlers must be gone before the library is unloaded, or the host would call into code
    // that is no longer mapped.
    MMessage::removeCallback(beforeRenderId);
    MMessage::removeCallback(afterFrameId);
    MMessage::removeCallback(afterRenderId);
    MMessage::removeCallback(interruptedId);

    MRenderCallback::removeCallback(&strokeRenderCallback);

    MGlobal::executeCommand(refreshCommand + shaderClassification + refreshCommandEnd, false,
                            false);
    MGlobal::sourceFile("inklineShader.mel");
    MGlobal::executeCommand("inklineShaderDeleteMenu;\n", false, false);
    return MStatus::kSuccess;
}
