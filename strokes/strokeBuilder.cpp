#include "edges/edgeDetector.h"

#include "plugin/state/hostCalls.h"
#include "plugin/state/log.h"
#include "plugin/state/renderState.h"
#include "strokes/screenSamples.h"

#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MFnNurbsCurveData.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

#include <cmath>
#include <iostream>

// Stroke construction: one chain becomes one stroke node whose path curve runs through the
// chain's (offset) points, with the chain's combined pressure and its pen's brush.

namespace {

// The screen step from `from` to `to` with its depth dropped, of unit length, or null when the
// two fall on one screen position.
MFloatVector screenDirection(const MFloatPoint& from, const MFloatPoint& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0)) return MFloatVector(0.0f, 0.0f, 0.0f);
    return MFloatVector(static_cast<float>(dx / length), static_cast<float>(dy / length), 0.0f);
}

// The stroke shape's plug `name`, placed under element 0 of its pathCurve.
MPlug pathCurveChild(const MFnDagNode& stroke, const char* name) {
    MPlug plug = findPlugOf(stroke, name);
    plug.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
    return plug;
}

}  // namespace

void tEdgeDetector::buildStroke(int count, bool closed, int pen, tShaderSettings& settings) {
    tPressureMap mappingMap, clippingMap, angleMap, indicatorsMap;
    tPressureMap mappedClipping, indicatedClipping, finalMap;

    if (settings.useMap) {
        makeMappingPressureMap(settings.name, count, settings.quality, closed, mappingMap);
        if (settings.mapSmooth > 0) smoothPressureMap(&mappingMap, settings.mapSmooth, closed);
    }
    modifyPoints(count, pen, settings);
    if (settings.usePressureClipping) {
        if (!makeClippingPressureMap(count, settings.quality, closed, clippingMap)) return;
        if (settings.pressureClippingSmooth > 0)
            smoothPressureMap(&clippingMap, settings.pressureClippingSmooth, closed);
    }
    if (settings.useAngleFeature3D) {
        make3DAnglePressureMap(count, settings, angleMap);
        if (settings.angleFeature3DSmooth > 0)
            smoothPressureMap(&angleMap, settings.angleFeature3DSmooth, closed);
    }
    makeIndicatorsPressureMap(count, settings, indicatorsMap);
    multiplyPressureMaps(mappingMap, clippingMap, mappedClipping);
    multiplyPressureMaps(indicatorsMap, mappedClipping, indicatedClipping);
    multiplyPressureMaps(indicatedClipping, angleMap, finalMap);

    bool forward = settings.autoOrientNormals ? autoOrientChain(count) : true;
    if (settings.reverseNormals) forward = !forward;

    MDagPath strokePath;
    if (!createPFXStroke(count, forward, strokePath)) return;
    createdStrokes.append(strokePath);
    attachPressureMap(finalMap, forward, settings.pressuredAttribute, strokePath);
    if (vectorStrokesWanted) recordVectorStroke(count, pen, settings, clippingMap, finalMap);

    MFnDagNode stroke(strokePath);
    pathCurveChild(stroke, "samples").setValue(count);
    findPlugOf(stroke, "sampleDensity").setValue(settings.quality);
    const int variability = settings.variability;
    const int seed = variability == 0
                         ? 0
                         : variability * static_cast<int>((currentTime - startFrame) / variability);
    findPlugOf(stroke, "seed").setValue(seed);
    findPlugOf(stroke, "smoothing").setValue(static_cast<double>(settings.smoothing));

    // A pen slot without a brush leaves the stroke without one.
    MObject brush = penNode(settings, pen);
    if (brush.isNull()) return;
    MDGModifier modifier;
    modifier.connect(findPlugOf(MFnDependencyNode(brush), "outBrush"), findPlugOf(stroke, "brush"));
    modifier.doIt();
}

// Every offset is taken from the point as it came in; a point's offset depends on nothing but
// its own point and normal, so each point moves as soon as its offset is known. A point at or
// behind the eye has no screen position to come back from, so the screen offsets leave it.
void tEdgeDetector::modifyPoints(int count, int pen, tShaderSettings& settings) {
    logVerbose("     modifying points");
    const float eccentricity2D = pen == Silhouette ? settings.eccentricity2D : 0.0f;
    const bool screenShift =
        settings.offsetX != 0.0f || settings.offsetY != 0.0f || settings.eccentricity2D != 0.0f;
    // The screen is only looked at when an offset is taken there.
    const bool onScreen = settings.bias != 0.0f || screenShift;
    const MRenderData* data = onScreen ? cameraInfo->renderData : nullptr;
    tShapeBuffers& b = *buffers;
    for (int i = 0; i < count; ++i) {
        MPoint& world = b.chainPoints[b.strokePositions[i]];
        const MVector& normal = b.chainNormals[b.strokePositions[i]];
        MVector offset(0.0, 0.0, 0.0);
        const MFloatPoint screen = onScreen ? screenPointOf(*data, world) : MFloatPoint();
        if (settings.bias != 0.0f && screen.z > 0.0f) {
            MFloatPoint deeper = screen;
            deeper.z += settings.bias * 0.1f;
            MFloatPoint moved;
            data->screenToWorld(deeper, moved);
            offset = pointOf(moved) - world;
        }
        if (settings.eccentricity3D != 0.0f) offset += normal * settings.eccentricity3D;
        if (screenShift) {
            MFloatVector shift(settings.offsetX, settings.offsetY, 0.0f);
            if (eccentricity2D != 0.0f)
                shift +=
                    screenDirection(screen, screenPointOf(*data, world + normal)) * eccentricity2D;
            if (screen.z > 0.0f && (shift.x != 0.0f || shift.y != 0.0f)) {
                MFloatPoint moved;
                data->screenToWorld(screen + shift, moved);
                offset += pointOf(moved) - world;
            }
        }
        world += offset;
    }
}

bool tEdgeDetector::autoOrientChain(int count) {
    const MRenderData& data = *cameraInfo->renderData;
    const tShapeBuffers& b = *buffers;
    double sum = 0.0;
    if (count < 2) return false;
    // Each point's screen position serves as the end of one step and the start of the next.
    MFloatPoint screen = screenPointOf(data, b.chainPoints[b.strokePositions[0]]);
    for (int i = 0; i + 1 < count; ++i) {
        const MPoint& world = b.chainPoints[b.strokePositions[i]];
        const MFloatPoint next = screenPointOf(data, b.chainPoints[b.strokePositions[i + 1]]);
        const MFloatVector along = screenDirection(screen, next);
        const MFloatVector normal = screenDirection(
            screen, screenPointOf(data, world + b.chainNormals[b.strokePositions[i]]));
        sum += along.x * normal.y - along.y * normal.x;
        screen = next;
    }
    return sum < 0.0;
}

MStatus tEdgeDetector::createPFXStroke(int count, bool forward, MDagPath& strokePath) {
    if (verboseFlag) std::cout << "     creating stroke " << std::flush;
    const tShapeBuffers& b = *buffers;
    MPointArray controlPoints;
    MDoubleArray knots;
    for (int i = 0; i < count; ++i) {
        controlPoints.append(b.chainPoints[b.strokePositions[forward ? i : count - 1 - i]]);
        knots.append(knots.length() + 1.0);
    }
    MStatus status;
    MFnNurbsCurveData curveData;
    MObject curveObject = curveData.create(&status);
    if (status) {
        MFnNurbsCurve curve;
        curve.create(controlPoints, knots, 1, MFnNurbsCurve::kOpen, false, true, curveObject,
                     &status);
    }
    if (!status) {
        logVerbose();
        logVerbose("createPFXStroke : unable to create curve");
        return MS::kFailure;
    }

    // A stroke that was not made must not be recorded as one.
    MFnDagNode stroke;
    MObject transform = stroke.create("stroke", MObject::kNullObj, &status);
    MObject shape;
    if (status) shape = stroke.child(0, &status);
    if (status) status = stroke.setObject(shape);
    if (status) status = stroke.getPath(strokePath);
    if (!status) {
        if (!transform.isNull()) MGlobal::deleteNode(transform);
        logVerbose();
        logVerbose("createPFXStroke : unable to create stroke");
        return MS::kFailure;
    }
    pathCurveChild(stroke, "curve").setValue(curveObject);
    return MS::kSuccess;
}

void tEdgeDetector::attachPressureMap(tPressureMap& map, bool forward, int pressuredAttribute,
                                      MDagPath strokePath) {
    logVerbose("     attaching pressure map to stroke ", strokePath.fullPathName());
    const unsigned int n = map.values.length();
    if (n == 0) {
        logVerbose("attachPressureMap : no pressure map to attach");
        return;
    }
    MFnDagNode stroke(strokePath);
    findPlugOf(stroke, "pressureMap1").setValue(pressuredAttribute);
    MPlug pressure = findPlugOf(stroke, "pressure");
    // Reversed, the values run backwards with the curve, so each stays at its place on the chain.
    for (unsigned int i = 0; i < n; ++i) {
        const double value = map.values[forward ? i : n - 1 - i];
        pressure.elementByLogicalIndex(i).setValue(static_cast<float>(value));
    }
}
