#ifndef INKLINE_HOST_MAYA_MRENDERUTIL_H
#define INKLINE_HOST_MAYA_MRENDERUTIL_H

#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Queries about rendering.
class OPENMAYA_EXPORT MRenderUtil {
public:
    enum MRenderState {
        kNotRendering = 0,
        kBatchRender = 1,
        kInteractiveRender = 2,
        kIprRender = 3,
        kHardwareRender = 4
    };

    // What the host is rendering right now; kNotRendering outside a render.
    static MRenderState mayaRenderState();
};

INKLINE_API_NAMESPACE_CLOSE

#endif
