#include "plugin/renderCallbacks.h"

#include "base/cameraInfo.h"
#include "base/framePattern.h"
#include "base/frameRecord.h"
#include "base/hostCalls.h"
#include "base/log.h"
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

// The record lives from load to unload, not one render: strokes kept with keepStrokes stay
// listed into later renders, and the shader records whether or not the pass is enabled. It is
// the shader's record for as long as it lives.
struct tAttachedFrameRecord {
    tAttachedFrameRecord() { attachShaderRecording(&record.shaders); }
    ~tAttachedFrameRecord() {
        if (shaderRecording() == &record.shaders) attachShaderRecording(nullptr);
    }
    tFrameRecord record;
};
tAttachedFrameRecord renderFrame;

// A scene number read through the host's own query, so it comes in the scene's frame units.
double sceneNumber(const char* command, double fallback) {
    double value = fallback;
    return MGlobal::executeCommand(command, value, false, false) ? value : fallback;
}

// The time values of the frame about to get its strokes: the scene's current time, and the
// render settings' frame range and step. False when the current time cannot be read (an
// interrupt stops the query): the frame's files would be named after a frame it is not.
bool readFrameTimes(tFrameTimes& times) {
    double time = 0.0;
    if (!MGlobal::executeCommand("getAttr time1.outTime", time, false, false)) return false;
    times.currentTime = time;
    times.startFrame = sceneNumber("getAttr defaultRenderGlobals.startFrame", 0.0);
    times.endFrame = sceneNumber("getAttr defaultRenderGlobals.endFrame", 0.0);
    times.byFrame = sceneNumber("getAttr defaultRenderGlobals.byFrameStep", 0.0);
    return true;
}

// The frame's strokes as a vector file; a file that cannot be written is one error.
bool writeFrameOutlines(const tFrameRecord& frame, const tCameraInfo& info,
                        const std::string& path) {
    std::string error;
    if (!writeVectorOutlines(frame.vectorStrokes, info, path, error)) {
        MGlobal::displayError(error.c_str());
        return false;
    }
    logVerbose("     Vector outlines written to ", path);
    return true;
}

}  // namespace

tFrameRecord& renderFrameRecord() { return renderFrame.record; }

void beforeSoftwareRender(void*) {
    tTemporaryStroke& temporary = renderFrame.record.temporary;
    // The previous render's temporary nodes are not this render's to delete, whether they are
    // still in the scene or not.
    temporary.forget();
    if (renderGlobalsDisable()) {
        logVerbose(disabledMessage);
        return;
    }
    setVerboseLogging(renderGlobalsVerbose());
    logVerbose("\n\n###### beforeSoftwareRender callback ######\n\n");
    logVerbose("     Create temp stroke...");

    MFnDagNode stroke;
    stroke.create("stroke", MObject::kNullObj);
    stroke.getPath(temporary.strokePath);
    stroke.setObject(stroke.child(0));

    MFnDependencyNode brush;
    temporary.brushNode = brush.create("brush");
    temporary.brushName = brush.name();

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

    tFrameRecord& frame = renderFrame.record;
    logVerbose("     Getting indicators data...");
    getIndicatorsData(frame.indicators);
    // Stopping the render keeps a frame from being saved as another.
    if (!readFrameTimes(frame.times)) {
        MGlobal::displayError("Cannot read the frame's time (time1.outTime), stopping the render");
        return false;
    }
    const std::string vectorPattern = renderGlobalsVectorOutput().asChar();
    frame.vectorStrokes.clear();
    frame.vectorStrokesWanted = !vectorPattern.empty();
    generateStrokes(frame, info);
    // A vector file that was asked for and not written fails the render, as a picture does.
    const bool vectorsWritten =
        !frame.vectorStrokesWanted ||
        writeFrameOutlines(frame, info, frameFileName(vectorPattern, frame.times.currentTime));
    frame.vectorStrokesWanted = false;
    frame.vectorStrokes.clear();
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
    tFrameRecord& frame = renderFrame.record;
    logVerbose("\n\n###### afterSoftwareFrameRender ######\n");
    logVerbose("     Cleaning rendered shaders array...");
    logVerbose("     Cleaning rendered pixel array...");
    frame.shaders.clear();

    logVerbose("     Deleting indicators data...");
    deleteIndicatorsData(frame.indicators);

    if (!renderGlobalsKeepStrokes()) {
        logVerbose("     Removing stroke objects...");
        removeStrokes(frame);
    }
}

void afterSoftwareRender(void*) {
    logVerbose("\n\n###### afterSoftwareRender (remove temp stroke) ######\n");
    tTemporaryStroke& temporary = renderFrame.record.temporary;
    if (renderGlobalsDisable()) {
        logVerbose(disabledMessage);
        // The nodes stay in the scene, but this render is over: a later render-end message is
        // not this render's to delete them.
        temporary.forget();
        return;
    }
    logVerbose("     Removing temp stroke and brush...");
    if (temporary.strokePath.isValid() || temporary.brushName.length() > 0) {
        deleteDagNode(temporary.strokePath);
        MObject brush;
        if (temporary.brushName.length() > 0 && getNodeByName(temporary.brushName, brush) &&
            brush == temporary.brushNode) {
            MDGModifier modifier;
            modifier.deleteNode(brush);
            modifier.doIt();
        }
        temporary.forget();
    }
}
