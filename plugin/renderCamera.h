#ifndef INKLINE_PLUGIN_RENDERCAMERA_H
#define INKLINE_PLUGIN_RENDERCAMERA_H

#include "base/cameraInfo.h"

#include <maya/MStatus.h>

// Fills the record's camera and world-space eye point with the camera the frame is rendered
// through: in a batch render the first camera whose "renderable" is on, in the order the
// scene's nodes are visited; otherwise the render view window's camera when that window
// exists, else the active 3D view's. Fails, leaving the record as it was, when none is found
// or what is found is not a camera.
MStatus getRenderCamera(tCameraInfo& info);

#endif
