// Built into the probe module only, next to the plug-in's sources.
#include "tests/strokes/strokesProbe.h"

#include "base/renderState.h"
#include "nodes/indicator.h"
#include "plugin/vectorOutlines.h"
#include "tests/probeExport.h"

#include <new>

namespace {

// Runs inside the probe module, so the buffers are allocated by the module's own code. Gives null
// if either the object or its arrays can't be allocated.
tShapeBuffers* newBuffers(int faceCount, int edgeCount, int vertexCount) {
    tShapeBuffers* buffers = new (std::nothrow) tShapeBuffers;
    if (buffers && !buffers->allocate(faceCount, edgeCount, vertexCount)) {
        delete buffers;
        return nullptr;
    }
    return buffers;
}

// A member function can't be stored in a plain function pointer, so this and the wrappers below
// take the detector as their first argument and forward to it. The chain they work on is whatever
// the detector's buffers hold at the time of the call.
bool clipping(tEdgeDetector& detector, int count, int steps, bool closed, tPressureMap& map) {
    return detector.makeClippingPressureMap(count, steps, closed, map);
}

void mapping(tEdgeDetector& detector, MString shaderName, int count, int steps, bool closed,
             tPressureMap& map) {
    detector.makeMappingPressureMap(shaderName, count, steps, closed, map);
}

// The settings are passed by value here and in indicators, so the caller's copy stays as it was.
void angle(tEdgeDetector& detector, int count, tShaderSettings settings, tPressureMap& map) {
    detector.make3DAnglePressureMap(count, settings, map);
}

void indicators(tEdgeDetector& detector, int count, tShaderSettings settings, tPressureMap& map) {
    detector.makeIndicatorsPressureMap(count, settings, map);
}

void smooth(tEdgeDetector& detector, tPressureMap* map, int width, bool closed) {
    detector.smoothPressureMap(map, width, closed);
}

void multiply(tEdgeDetector& detector, tPressureMap& a, tPressureMap& b, tPressureMap& out) {
    detector.multiplyPressureMaps(a, b, out);
}

// Unlike the pressure map wrappers, this one and modify pass the caller's settings by reference,
// so a change made during the call would be seen by the caller.
void build(tEdgeDetector& detector, int count, bool closed, int pen, tShaderSettings& settings) {
    detector.buildStroke(count, closed, pen, settings);
}

void modify(tEdgeDetector& detector, int count, int pen, tShaderSettings& settings) {
    detector.modifyPoints(count, pen, settings);
}

bool orient(tEdgeDetector& detector, int count) { return detector.autoOrientChain(count); }

MStatus createStroke(tEdgeDetector& detector, int count, bool forward, MDagPath& strokePath) {
    return detector.createPFXStroke(count, forward, strokePath);
}

}  // namespace

// The exported name must match the string in INKLINE_STROKES_PROBE, by which a test can look it up
// in the loaded module.
INKLINE_PROBE_EXPORT const tStrokesProbe* inklineStrokesProbe() {
    // The entries are matched to the struct's fields by position alone, so both lists must change
    // together. Swapping two neighbours of one type, such as renderedPixelWidth and
    // renderedPixelHeight, would still compile. The variables are given by address, so tests read
    // and set the module's live state and not a snapshot.
    static const tStrokesProbe probe{newBuffers,
                                     clipping,
                                     mapping,
                                     angle,
                                     indicators,
                                     smooth,
                                     multiply,
                                     build,
                                     modify,
                                     orient,
                                     createStroke,
                                     getIndicatorsData,
                                     deleteIndicatorsData,
                                     &createdStrokes,
                                     &currentTime,
                                     &startFrame,
                                     &renderedPixels,
                                     &renderedPixelCount,
                                     &renderedPixelWidth,
                                     &renderedPixelHeight,
                                     &vectorStrokesWanted,
                                     &vectorStrokes,
                                     writeVectorOutlines};
    // The table is static, so the pointer stays valid after the call, for as long as the module is
    // loaded.
    return &probe;
}
