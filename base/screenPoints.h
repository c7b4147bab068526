#ifndef INKLINE_BASE_SCREENPOINTS_H
#define INKLINE_BASE_SCREENPOINTS_H

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

// Points between the two precisions, and world points on the frame's screen: what every stage
// that looks at the picture shares.

// A point in the other precision. The older APIs convert neither way between the two point
// classes; a point's components in single precision are what both take.
inline MFloatPoint floatPointOf(const MPoint& point) {
    float xyzw[4];
    point.get(xyzw);
    return MFloatPoint(xyzw);
}

inline MPoint pointOf(const MFloatPoint& point) {
    float xyzw[4];
    point.get(xyzw);
    return MPoint(xyzw);
}

// The screen point (x, y in pixels, z the screen depth) of a world point, projected in single
// precision as the renderer projects.
inline MFloatPoint screenPointOf(const MRenderData& data, const MPoint& world) {
    MFloatPoint screen;
    data.worldToScreen(floatPointOf(world), screen);
    return screen;
}

#endif
