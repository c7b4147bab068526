#ifndef INKLINE_TESTS_SCENE_SCENEPROBE_H
#define INKLINE_TESTS_SCENE_SCENEPROBE_H

#include "base/cameraInfo.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MStatus.h>

// The scene-gathering stage and the camera lookup of a loaded probe module, so tests can run
// them on scenes with the module's own node types.
struct tSceneProbe {
    void (*getShadedShapes)(MDagPathArray& shapes);
    void (*filterVisibleShapes)(MDagPathArray& shapes, const tCameraInfo& info);
    bool (*isHidden)(MDagPath shapePath);
    bool (*isHiddenByLayer)(const MFnDagNode& node);
    bool (*isClipped)(MDagPath shapePath, const tCameraInfo& info);
    MStatus (*getRenderCamera)(tCameraInfo& info);
};

#define INKLINE_SCENE_PROBE "inklineSceneProbe"
typedef const tSceneProbe* (*tSceneProbeFunction)();

#endif
