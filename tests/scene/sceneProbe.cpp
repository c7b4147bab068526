// Built into the probe module only, next to the plug-in's sources.
#include "tests/scene/sceneProbe.h"

#include "plugin/renderCamera.h"
#include "scene/shadedShapes.h"
#include "tests/probeExport.h"

INKLINE_PROBE_EXPORT const tSceneProbe* inklineSceneProbe() {
    static const tSceneProbe probe{getShadedShapes, filterVisibleShapes, isHidden,
                                   isHiddenByLayer, isClipped,           getRenderCamera};
    return &probe;
}
