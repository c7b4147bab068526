// Built into the probe module only, next to the plug-in's sources.
#include "tests/edges/edgesProbe.h"

#include "base/renderState.h"
#include "scene/shapeConversion.h"
#include "tests/probeExport.h"

namespace {

// The table holds plain function pointers, which cannot point to member functions, so these
// wrappers take the detector as an argument.
MStatus initializeDetector(tEdgeDetector& detector, MDagPath polyPath, MDagPath shapePath) {
    MStatus status;
    detector.initialize(polyPath, shapePath, &status);
    return status;
}

MStatus detect(tEdgeDetector& detector, tShaderSettings settings, int group,
               MIntArray* faceGroups) {
    return detector.polyEdgeDetect(settings, group, faceGroups);
}

MStatus processGroups(tEdgeDetector& detector) { return detector.processShadingGroups(); }

}  // namespace

INKLINE_PROBE_EXPORT const tEdgesProbe* inklineEdgesProbe() {
    // Entries follow the member order of tEdgesProbe. nurbsToPoly and subdivToPoly share a
    // signature, so swapping them would still compile. Being static, the table outlasts the call.
    static const tEdgesProbe probe{
        getShaderSettings,  nurbsToPoly, subdivToPoly,  createBuffers,        deleteBuffers,
        initializeDetector, detect,      processGroups, &renderedShaderNames, &verboseFlag};
    return &probe;
}
