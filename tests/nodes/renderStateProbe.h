#ifndef INKLINE_TESTS_NODES_RENDERSTATEPROBE_H
#define INKLINE_TESTS_NODES_RENDERSTATEPROBE_H

#include "base/indicatorData.h"
#include "base/renderedPixel.h"

#include <maya/MDagPathArray.h>
#include <maya/MObject.h>
#include <maya/MStringArray.h>

// A window on the render state of a loaded probe module: the plug-in's own sources built with
// this one exported function more, so tests can see what the nodes record.
struct RenderStateProbe {
    const MStringArray* renderedShaderNames;
    tRenderedPixel* const* renderedPixels;
    const unsigned int* renderedPixelCount;
    const unsigned int* renderedPixelWidth;
    const unsigned int* renderedPixelHeight;
    const bool* renderedPixelsNeeded;
    tIndicatorData* const* indicatorData;
    const int* indicatorCount;
    const MDagPathArray* indicatorPaths;
    bool* verboseFlag;
    const tRenderedPixel* (*renderedPixelAt)(int x, int y);
    void (*getIndicatorsData)();
    bool (*indicatorAffectsShader)(int index, MObject shadingNode);
    void (*deleteIndicatorsData)();
};

// The name of the exported function that gives the module's probe.
#define INKLINE_RENDER_STATE_PROBE "inklineRenderStateProbe"
typedef const RenderStateProbe* (*RenderStateProbeFunction)();

#endif
