#include "plugin/renderCallbacks.h"

#include "base/cameraInfo.h"
#include "base/framePattern.h"
#include "base/hostCalls.h"
#include "base/log.h"
#include "base/renderState.h"
#include "nodes/indicator.h"
#include "plugin/renderCamera.h"
#include "plugin/renderGlobals.h"
#include "plugin/strokeDriver.h"
#include "plugin/vectorOutlines.h"
#include "scene/dgQueries.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <cstring>
#include <string>

namespace {

const char* const disabledMessage = "Inkline rendering is disabled. Exiting callback";

// The temporary brush itself: the brush is looked up by name at the end of the render, and a
// node that merely took over that name (the brush having been deleted meanwhile) belongs to
// the user and must stay.
MObject tempBrushNode;

// A scene number read through the host's own query, so it comes in the scene's frame units.
double sceneNumber(const char* command, double fallback) {
    double value = fallback;
    return MGlobal::executeCommand(command, value, false, false) ? value : fallback;
}

// The time values of the frame about to get its strokes: the scene's current time, and the
// render settings' frame range and step. False when the current time cannot be read (an
// interrupt stops the query): the frame's files would be named after a frame it is not.
bool readFrameTimes() {
    double time = 0.0;
    if (!MGlobal::executeCommand("getAttr time1.outTime", time, false, false)) return false;
    currentTime = time;
    startFrame = sceneNumber("getAttr defaultRenderGlobals.startFrame", 0.0);
    endFrame = sceneNumber("getAttr defaultRenderGlobals.endFrame", 0.0);
    byFrame = sceneNumber("getAttr defaultRenderGlobals.byFrameStep", 0.0);
    return true;
}

// The frame's strokes as a vector file; a file that cannot be written is one error.
bool writeFrameOutlines(const tCameraInfo& info, const std::string& path) {
    std::string error;
    if (!writeVectorOutlines(vectorStrokes, info, path, error)) {
        MGlobal::displayError(error.c_str());
        return false;
    }
    logVerbose("     Vector outlines written to ", path);
    return true;
}

}  // namespace

void beforeSoftwareRender(void*) {
    // The previous render's temporary nodes are not this render's to delete, whether they are
    // still in the scene or not.
    tempStrokePath = MDagPath();
    tempBrushName = MString();
    tempBrushNode = MObject::kNullObj;
    if (renderGlobalsDisable()) {
        logVerbose(disabledMessage);
        return;
    }
    verboseFlag = renderGlobalsVerbose();
    logVerbose("\n\n###### beforeSoftwareRender callback ######\n\n");
    logVerbose("     Create temp stroke...");

    MFnDagNode stroke;
    stroke.create("stroke", MObject::kNullObj);
    stroke.getPath(tempStrokePath);
    stroke.setObject(stroke.child(0));

    MFnDependencyNode brush;
    tempBrushNode = brush.create("brush");
    tempBrushName = brush.name();

    MDGModifier modifier;
    modifier.connect(findPlugOf(brush, "outBrush"), findPlugOf(stroke, "brush"));
    modifier.doIt();

    MPlug depth = findPlugOf(brush, "depth");
    depth.setValue(1);
}

bool tStrokeRenderCallback::renderCallback(const MRenderData& data) {
    if (renderGlobalsDisable()) {
        logVerbose(disabledMessage);
        return true;
    }
    logVerbose("\n\n###### renderCallback (create all strokes) ######\n");
    logVerbose("     Getting camera info...");
    tCameraInfo info;
    info.renderData = &data;
    if (!getRenderCamera(info)) {
        MGlobal::displayError("Cannot get render camera, aborting...");
        return true;
    }

    logVerbose("     Getting indicators data...");
    getIndicatorsData();
    // Stopping the render keeps a frame from being saved as another.
    if (!readFrameTimes()) {
        MGlobal::displayError("Cannot read the frame's time (time1.outTime), stopping the render");
        return false;
    }
    const std::string vectorPattern = renderGlobalsVectorOutput().asChar();
    vectorStrokes.clear();
    vectorStrokesWanted = !vectorPattern.empty();
    generateStrokes(info);
    // A vector file that was asked for and not written fails the render, as a picture does.
    const bool vectorsWritten =
        !vectorStrokesWanted || writeFrameOutlines(info, frameFileName(vectorPattern, currentTime));
    vectorStrokesWanted = false;
    vectorStrokes.clear();
    if (!vectorsWritten) return false;

    if (renderGlobalsRenderStrokesOnly()) {
        logVerbose("     Erasing render buffer...");
        eraseImageBuffer(data);
    }
    logVerbose("Paint effects...");
    return true;
}

tStrokeRenderCallback::~tStrokeRenderCallback() = default;

void eraseImageBuffer(const MRenderData& data) {
    if (!data.rgbaArr) return;
    const size_t bytes = static_cast<size_t>(data.xsize) * data.ysize * 4 * data.bytesPerChannel;
    std::memset(data.rgbaArr, 0, bytes);
}

void afterSoftwareFrameRender(void*) {
    logVerbose("\n\n###### afterSoftwareFrameRender ######\n");
    std::unique_lock<std::mutex> lock(renderedRecordMutex);
    logVerbose("     Cleaning rendered shaders array...");
    clearRenderedShaderNames();

    logVerbose("     Cleaning rendered pixel array...");
    renderedPixelsNeeded = true;
    releaseRenderedPixels();
    lock.unlock();

    logVerbose("     Deleting indicators data...");
    deleteIndicatorsData();

    if (!renderGlobalsKeepStrokes()) {
        logVerbose("     Removing stroke objects...");
        removeStrokes();
    }
}

void afterSoftwareRender(void*) {
    logVerbose("\n\n###### afterSoftwareRender (remove temp stroke) ######\n");
    if (renderGlobalsDisable()) {
        logVerbose(disabledMessage);
        return;
    }
    logVerbose("     Removing temp stroke and brush...");
    if (tempStrokePath.isValid() || tempBrushName.length() > 0) {
        deleteDagNode(tempStrokePath);
        MObject brush;
        if (tempBrushName.length() > 0 && getNodeByName(tempBrushName, brush) &&
            brush == tempBrushNode) {
            MDGModifier modifier;
            modifier.deleteNode(brush);
            modifier.doIt();
        }
        tempStrokePath = MDagPath();
        tempBrushName = MString();
        tempBrushNode = MObject::kNullObj;
    }
}
