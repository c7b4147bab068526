#ifndef INKLINE_BASE_RENDEREDPIXEL_H
#define INKLINE_BASE_RENDEREDPIXEL_H

#include <maya/MFloatVector.h>

// What the outline shader recorded for one image pixel while the frame rendered: the world
// point and `map` value of the last sample that fell in it, and which shader recorded it.
struct tRenderedPixel {
    MFloatVector worldPoint = MFloatVector(0.0f, 0.0f, 0.0f);
    float mapValue = 1.0f;
    int shaderIndex = -1;  // position in the recorded shader names; -1 when nothing was recorded
};

#endif
