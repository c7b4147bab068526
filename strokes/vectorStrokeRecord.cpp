#include "edges/edgeDetector.h"

#include "plugin/state/renderState.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>

void tEdgeDetector::recordVectorStroke(int count, bool closed, int pen,
                                       const tShaderSettings& settings,
                                       const tPressureMap& clippingMap,
                                       const tPressureMap& finalMap) {
    const unsigned int slot = static_cast<unsigned int>(pen);
    if (pen < 0 || slot >= settings.pens.length() || settings.pens[slot].isNull()) return;
    // A pen that is no brush draws nothing, so it writes nothing either.
    MStatus isBrush;
    MObject penNode = settings.pens[slot];
    MFnDependencyNode(penNode).findPlug("outBrush", &isBrush);
    if (!isBrush) return;
    tVectorStroke stroke;
    stroke.shader = settings.name;
    stroke.pen = pen;
    stroke.brush = settings.pens[slot];
    stroke.pressuredAttribute = settings.pressuredAttribute;
    stroke.closed = closed;
    stroke.quality = settings.quality;
    for (int i = 0; i < count; ++i)
        stroke.points.append(buffers->chainPoints[buffers->strokePositions[i]]);
    stroke.pressure = finalMap.values;
    if (settings.usePressureClipping) stroke.clipping = clippingMap.values;
    vectorStrokes.push_back(stroke);
}
