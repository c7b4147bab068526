// Built into the probe module only, next to the plug-in's sources.
#include "tests/nodes/renderStateProbe.h"

#include "base/renderState.h"
#include "nodes/indicator.h"
#include "tests/probeExport.h"

INKLINE_PROBE_EXPORT const RenderStateProbe* inklineRenderStateProbe() {
    // The entries follow the order of the struct's members; swapping two of the same type, such as
    // width and height, would still compile. They are addresses, so a reader sees the current
    // values.
    static const RenderStateProbe probe{
        &renderedShaderNames,   &renderedPixels,       &renderedPixelCount, &renderedPixelWidth,
        &renderedPixelHeight,   &renderedPixelsNeeded, &indicatorData,      &indicatorCount,
        &indicatorPaths,        &verboseFlag,          renderedPixelAt,     getIndicatorsData,
        indicatorAffectsShader, deleteIndicatorsData};
    return &probe;
}
