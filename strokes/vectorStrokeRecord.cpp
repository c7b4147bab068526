/*
 * Copies the chain as it stands in the buffers, with its pen, brush and pressure values, into a
 * record appended to the frame's vector strokes.
 */
#include "edges/edgeDetector.h"

#include "base/frameRecord.h"
#include "base/hostCalls.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>

void tEdgeDetector::recordVectorStroke(int count, int pen, const tShaderSettings& settings,
                                       int pressuredAttribute, const tPressureMap& clippingMap,
                                       const tPressureMap& finalMap) {
    // A pen that is no brush draws nothing, so it writes nothing either.
    MObject brush = penNode(settings, pen);
    if (brush.isNull()) return;
    MStatus isBrush;
    // Only the status matters here: a pen node without an outBrush attribute fails the lookup and
    // is left out.
    findPlugOf(MFnDependencyNode(brush), "outBrush", &isBrush);
    if (!isBrush) return;
    tVectorStroke stroke;
    stroke.shader = settings.name;
    stroke.pen = pen;
    stroke.brush = brush;
    stroke.pressuredAttribute = pressuredAttribute;
    stroke.quality = settings.quality;
    // Points keep chain order even when the stroke's curve runs backwards, so they still match
    // finalMap, which attachPressureMap reverses only while writing plugs.
    for (int i = 0; i < count; ++i)
        stroke.points.append(buffers->chainPoints[buffers->strokePositions[i]]);
    stroke.pressure = finalMap.values;
    if (settings.usePressureClipping) stroke.clipping = clippingMap.values;
    frame->vectorStrokes.push_back(stroke);
}
