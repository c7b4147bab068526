#ifndef INKLINE_HOST_MAYA_MRENDERUTIL_H
#define INKLINE_HOST_MAYA_MRENDERUTIL_H

#include <maya/MTypes.h>

// Queries about rendering.
class OPENMAYA_EXPORT MRenderUtil {
public:
    enum MRenderState {
        kNotRendering = 0,
        kBatchRender = 1,
        kInteractiveRender = 2,
        kHardwareRender = 3,
        kIprRender = 4
    };

    // What the host is rendering right now; kNotRendering outside a render.
    static MRenderState mayaRenderState();
};

#endif
