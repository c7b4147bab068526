#ifndef INKLINE_BASE_CAMERAINFO_H
#define INKLINE_BASE_CAMERAINFO_H

#include <maya/MDagPath.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

// The camera and frame record of one rendered frame: built by the render callback, passed by
// pointer to everything below it, owned by no one else and changed by no one else.
struct tCameraInfo {
    MDagPath camera;                          // the render camera
    MPoint eyePoint;                          // the camera's eye point, world space
    const MRenderData* renderData = nullptr;  // the host's data of the frame, not owned
};

#endif
