#ifndef INKLINE_TESTS_STROKES_STROKESPROBE_H
#define INKLINE_TESTS_STROKES_STROKESPROBE_H

#include "base/indicatorData.h"
#include "base/pressureMap.h"
#include "base/renderedPixel.h"
#include "base/vectorStroke.h"
#include "edges/edgeDetector.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <string>
#include <vector>

// The stroke stage of a loaded probe module and the render state it reads and writes, so tests
// can run the pressure maps and the stroke builder on chains of their own.
struct tStrokesProbe {
    // Buffers sized for meshes of up to the given counts; free them with the edges probe's
    // deleteBuffers.
    tShapeBuffers* (*newBuffers)(int faceCount, int edgeCount, int vertexCount);

    bool (*makeClippingPressureMap)(tEdgeDetector& detector, int count, int steps, bool closed,
                                    tPressureMap& map);
    void (*makeMappingPressureMap)(tEdgeDetector& detector, MString shaderName, int count,
                                   int steps, bool closed, tPressureMap& map);
    void (*make3DAnglePressureMap)(tEdgeDetector& detector, int count, tShaderSettings settings,
                                   tPressureMap& map);
    void (*makeIndicatorsPressureMap)(tEdgeDetector& detector, int count, tShaderSettings settings,
                                      tPressureMap& map);
    void (*smoothPressureMap)(tEdgeDetector& detector, tPressureMap* map, int width, bool closed);
    void (*multiplyPressureMaps)(tEdgeDetector& detector, tPressureMap& a, tPressureMap& b,
                                 tPressureMap& out);

    void (*buildStroke)(tEdgeDetector& detector, int count, bool closed, int pen,
                        tShaderSettings& settings);
    void (*modifyPoints)(tEdgeDetector& detector, int count, int pen, tShaderSettings& settings);
    bool (*autoOrientChain)(tEdgeDetector& detector, int count);
    MStatus (*createPFXStroke)(tEdgeDetector& detector, int count, bool forward,
                               MDagPath& strokePath);

    // The frame's indicators, gathered from the scene's indicator nodes, and their release.
    void (*getIndicatorsData)();
    void (*deleteIndicatorsData)();

    MDagPathArray* createdStrokes;
    double* currentTime;
    double* startFrame;
    tRenderedPixel** renderedPixels;
    unsigned int* renderedPixelCount;
    unsigned int* renderedPixelWidth;
    unsigned int* renderedPixelHeight;

    // The frame's vector output: whether strokes are recorded for it, their records, and the
    // writer of the frame's file.
    bool* vectorStrokesWanted;
    std::vector<tVectorStroke>* vectorStrokes;
    bool (*writeVectorOutlines)(const std::vector<tVectorStroke>& strokes, const tCameraInfo& info,
                                const std::string& path, std::string& error);
};

#define INKLINE_STROKES_PROBE "inklineStrokesProbe"
typedef const tStrokesProbe* (*tStrokesProbeFunction)();

#endif
