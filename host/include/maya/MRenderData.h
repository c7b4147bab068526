#ifndef INKLINE_HOST_MAYA_MRENDERDATA_H
#define INKLINE_HOST_MAYA_MRENDERDATA_H

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// What the software renderer hands its render callbacks for one frame: the image and depth
// buffers of the rendered region and the camera that made them. The buffers belong to the
// renderer; they stay valid while the callbacks run.
//
// Screen space: x and y are pixel coordinates of the whole image, x from its left edge (0) to
// its right edge (resX), y from its bottom edge (0) to its top edge (resY); z is the screen
// depth, the distance from the eye along the view direction, growing away from the camera.
class OPENMAYA_EXPORT MRenderData {
public:
    MRenderData();

    // Maps a world point (its cartesian form) to screen space. z is always the signed screen
    // depth. A perspective camera divides x and y by that depth; for a point at or behind the
    // eye (depth at most 1e-6) it divides by 1e-6 instead and clamps x and y to
    // [-1e7, 1e7]: finite values far outside any image, which mean nothing else. A caller
    // tells such a point by z <= 0.
    void worldToScreen(const MFloatPoint& worldPoint, MFloatPoint& screenPoint) const;
    // The inverse: the world point seen at screen x and y at screen depth z. Gives w = 1.
    void screenToWorld(const MFloatPoint& screenPoint, MFloatPoint& worldPoint) const;

    unsigned short resX;  // image resolution in pixels
    unsigned short resY;
    // The rendered region: columns left to right and rows bottom to top, right and top
    // excluded, so the region is xsize by ysize pixels.
    unsigned short left;
    unsigned short right;
    unsigned short bottom;
    unsigned short top;
    unsigned short xsize;  // buffer size: one entry per pixel of the region, row after row,
    unsigned short ysize;  // from the bottom row up
    unsigned short bytesPerChannel;  // 1 or 2
    unsigned char* rgbaArr;  // red, green, blue, alpha per pixel; 2-byte channels native-endian
    float* depthArr;         // the screen depth of the nearest surface per pixel

    bool perspective;
    MFloatPoint eyePoint;        // world space
    MFloatVector viewDirection;  // world space, unit length
    float fieldOfView;           // horizontal, in radians; 0 for an orthographic camera
    float aspectRatio;           // resX / resY
    MFloatMatrix worldToEyeMatrix;
    // Eye point (as a row) to homogeneous pixel coordinates: screen x and y are the result's
    // x / w and y / w. The result's z is the screen depth itself, not divided by w.
    MFloatMatrix eyeToScreenMatrix;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
