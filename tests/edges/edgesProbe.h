#ifndef INKLINE_TESTS_EDGES_EDGESPROBE_H
#define INKLINE_TESTS_EDGES_EDGESPROBE_H

#include "edges/edgeDetector.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MStatus.h>
#include <maya/MStringArray.h>

// The edge stage of a loaded probe module (the plug-in's sources with this one exported
// function more), so tests can run it on scenes with the module's own node types.
struct tEdgesProbe {
    MStatus (*getShaderSettings)(MObject shaderNode, tShaderSettings& settings);
    MStatus (*nurbsToPoly)(MDagPath nurbsPath, MDagPath* polyPath);
    MStatus (*subdivToPoly)(MDagPath subdivPath, MDagPath* polyPath);
    tShapeBuffers* (*createBuffers)(MDagPathArray& shapeList, MDagPathArray& polyList);
    void (*deleteBuffers)(tShapeBuffers* buffers);
    MStatus (*initialize)(tEdgeDetector& detector, MDagPath polyPath, MDagPath shapePath);
    MStatus (*polyEdgeDetect)(tEdgeDetector& detector, tShaderSettings settings, int group,
                              MIntArray* faceGroups);
    MStatus (*processShadingGroups)(tEdgeDetector& detector);
    MStringArray* renderedShaderNames;
    bool* verboseFlag;
};

#define INKLINE_EDGES_PROBE "inklineEdgesProbe"
typedef const tEdgesProbe* (*tEdgesProbeFunction)();

#endif
