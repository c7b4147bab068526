/*
 * Chooses the camera a frame is rendered through and hands back its path and world-space eye
 * point. getRenderCamera picks one finder by render state, and each finder fills a DAG path and
 * answers with a status. The finders do not fall back on one another: when the chosen one fails,
 * the whole call fails. The record is written only after the path has proved to be a camera.
 */
#include "plugin/renderCamera.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "scene/dgQueries.h"

#include <maya/M3dView.h>
#include <maya/MDGContext.h>
#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <maya/MString.h>

namespace {

MStatus firstRenderableCamera(MDagPath& path) {
    for (MItDependencyNodes it(MFn::kCamera); !it.isDone(); it.next()) {
        MObject node = currentNode(it);
        MFnDagNode camera(node);
        MStatus status;
        const MPlug renderable = findPlugOf(camera, "renderable", &status);
        if (!status) continue;
        bool on = false;
        // A plug that cannot be read counts as off, so the search goes on to the next camera.
        if (!readPlug(renderable, on) || !on) continue;
        return camera.getPath(path);
    }
    return MStatus::kFailure;
}

MStatus renderViewCamera(MDagPath& path) {
    MString name;
    MGlobal::executeCommand("renderWindowEditor -q -crc renderView", name, false, false);
    MObject node;
    if (!getNodeByName(name, node)) return MStatus::kFailure;
    MStatus status;
    MFnDagNode camera(node, &status);
    // The name may belong to a node outside the DAG, which the function set rejects.
    if (!status) return MStatus::kFailure;
    return camera.getPath(path);
}

MStatus activeViewCamera(MDagPath& path) {
    MStatus status;
    M3dView view = M3dView::active3dView(&status);
    if (!status) return MStatus::kFailure;
    return view.getCamera(path);
}

}  // namespace

MStatus getRenderCamera(tCameraInfo& info) {
    MDagPath path;
    MStatus found;
    // Every other state, including no render in progress, takes the interactive branch.
    if (MRenderUtil::mayaRenderState() == MRenderUtil::kBatchRender) {
        logVerbose("     getting camera from render globals");
        found = firstRenderableCamera(path);
    } else {
        int windowExists = 0;
        if (!MGlobal::executeCommand("renderWindowEditor -ex renderView", windowExists, false,
                                     false))
            windowExists = 0;
        if (windowExists == 1) {
            logVerbose("     getting camera from render view window");
            found = renderViewCamera(path);
        } else {
            logVerbose("     getting camera from active 3D view");
            found = activeViewCamera(path);
        }
    }
    if (!found) return MStatus::kFailure;
    // A camera named by its transform is the camera shape below it, as function sets take it.
    if (!path.node().hasFn(MFn::kCamera)) path.extendToShape();

    MStatus status;
    const MFnCamera camera(path, &status);
    if (!status) return MStatus::kFailure;
    // The eye point goes into a local first, so a failure here has not touched the record.
    const MPoint eye = camera.eyePoint(MSpace::kWorld, &status);
    if (!status) return MStatus::kFailure;
    info.eyePoint = eye;
    info.camera = path;
    return MStatus::kSuccess;
}
