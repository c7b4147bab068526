#include "edges/edgeDetector.h"

#include "plugin/state/log.h"
#include "plugin/state/renderState.h"
#include "strokes/lineVisibility.h"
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
#include <vector>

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
    MPlug plug = stroke.findPlug(name);
    plug.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
    return plug;
}

// A chain point (world space) moved by the settings' bias, 3D and 2D eccentricity and screen
// offsets. A point at or behind the eye has no screen position to come back from, so the
// screen offsets leave it. `data` is only read when an offset is taken on screen.
MPoint movedPoint(const MRenderData* data, const MPoint& world, const MVector& normal, int pen,
                  const tShaderSettings& settings) {
    const float eccentricity2D = pen == Silhouette ? settings.eccentricity2D : 0.0f;
    const bool screenShift =
        settings.offsetX != 0.0f || settings.offsetY != 0.0f || settings.eccentricity2D != 0.0f;
    // The screen is only looked at when an offset is taken there.
    const bool onScreen = settings.bias != 0.0f || screenShift;
    MVector offset(0.0, 0.0, 0.0);
    const MFloatPoint screen = onScreen ? screenPointOf(*data, world) : MFloatPoint();
    if (settings.bias != 0.0f && screen.z > 0.0f) {
        MFloatPoint deeper = screen;
        deeper.z += settings.bias * 0.1f;
        MFloatPoint moved;
        data->screenToWorld(deeper, moved);
        offset = MPoint(moved.x, moved.y, moved.z) - world;
    }
    if (settings.eccentricity3D != 0.0f) offset += normal * settings.eccentricity3D;
    if (screenShift) {
        MFloatVector shift(settings.offsetX, settings.offsetY, 0.0f);
        if (eccentricity2D != 0.0f)
            shift += screenDirection(screen, screenPointOf(*data, world + normal)) * eccentricity2D;
        if (screen.z > 0.0f && (shift.x != 0.0f || shift.y != 0.0f)) {
            MFloatPoint moved;
            data->screenToWorld(screen + shift, moved);
            offset += MPoint(moved.x, moved.y, moved.z) - world;
        }
    }
    return world + offset;
}

// One stroke for the current chain, as it stands in the buffers.
void buildChainStroke(tEdgeDetector& detector, int count, bool closed, int pen,
                      tShaderSettings& settings) {
    tPressureMap mappingMap, clippingMap, angleMap, indicatorsMap;
    tPressureMap mappedClipping, indicatedClipping, finalMap;

    if (settings.useMap) {
        detector.makeMappingPressureMap(settings.name, count, settings.quality, closed, mappingMap);
        if (settings.mapSmooth > 0)
            detector.smoothPressureMap(&mappingMap, settings.mapSmooth, closed);
    }
    detector.modifyPoints(count, pen, settings);
    if (settings.usePressureClipping) {
        if (!detector.makeClippingPressureMap(count, settings.quality, closed, clippingMap)) return;
        if (settings.pressureClippingSmooth > 0)
            detector.smoothPressureMap(&clippingMap, settings.pressureClippingSmooth, closed);
    }
    if (settings.useAngleFeature3D) {
        detector.make3DAnglePressureMap(count, settings, angleMap);
        if (settings.angleFeature3DSmooth > 0)
            detector.smoothPressureMap(&angleMap, settings.angleFeature3DSmooth, closed);
    }
    detector.makeIndicatorsPressureMap(count, settings, indicatorsMap);
    detector.multiplyPressureMaps(mappingMap, clippingMap, mappedClipping);
    detector.multiplyPressureMaps(indicatorsMap, mappedClipping, indicatedClipping);
    detector.multiplyPressureMaps(indicatedClipping, angleMap, finalMap);

    bool forward = settings.autoOrientNormals ? detector.autoOrientChain(count) : true;
    if (settings.reverseNormals) forward = !forward;

    MDagPath strokePath;
    if (!detector.createPFXStroke(count, forward, strokePath)) return;
    createdStrokes.append(strokePath);
    detector.attachPressureMap(finalMap, forward, settings.pressuredAttribute, strokePath);
    if (vectorStrokesWanted)
        detector.recordVectorStroke(count, pen, settings, clippingMap, finalMap);

    MFnDagNode stroke(strokePath);
    pathCurveChild(stroke, "samples").setValue(count);
    stroke.findPlug("sampleDensity").setValue(settings.quality);
    const int variability = settings.variability;
    const int seed = variability == 0
                         ? 0
                         : variability * static_cast<int>((currentTime - startFrame) / variability);
    stroke.findPlug("seed").setValue(seed);
    stroke.findPlug("smoothing").setValue(static_cast<double>(settings.smoothing));

    // A pen slot without a brush leaves the stroke without one.
    MObject brush = penNode(settings, pen);
    if (brush.isNull()) return;
    MDGModifier modifier;
    modifier.connect(MFnDependencyNode(brush).findPlug("outBrush"), stroke.findPlug("brush"));
    modifier.doIt();
}

}  // namespace

// The chain is cut where the frame's surfaces hide it, by the plug-in's own depth test on the
// points as the strokes run through them (moved), and each seen run becomes a stroke of its own:
// cut out, a hidden stretch gets no ink whatever the pressure drives and however the painter
// treats depth. A chain seen whole is built as it stands.
void tEdgeDetector::buildStroke(int count, bool closed, int pen, tShaderSettings& settings) {
    // Without the frame's depth buffer nothing is known to hide the chain.
    const MRenderData* data = cameraInfo ? cameraInfo->renderData : nullptr;
    if (!data || !data->depthArr) {
        buildChainStroke(*this, count, closed, pen, settings);
        return;
    }
    tShapeBuffers& b = *buffers;
    std::vector<MPoint> moved(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        moved[static_cast<size_t>(i)] =
            movedPoint(data, b.chainPoints[b.strokePositions[i]],
                       b.chainNormals[b.strokePositions[i]], pen, settings);
    const std::vector<tSeenRun> runs = seenRuns(tLineVisibility(*data), *data, moved);
    if (isWholeLine(runs, count)) {
        buildChainStroke(*this, count, closed, pen, settings);
        return;
    }
    logVerbose("     hidden parts cut out: ", static_cast<int>(runs.size()), " seen runs");

    // The chain as it came in, since each run is written over its part of it.
    const std::vector<int> positions(b.strokePositions, b.strokePositions + count);
    std::vector<MPoint> points;
    std::vector<MVector> normals;
    for (const int position : positions) {
        points.push_back(b.chainPoints[position]);
        normals.push_back(b.chainNormals[position]);
    }
    const auto normalAt = [&](const tLinePlace& place) {
        const MVector& start = normals[static_cast<size_t>(place.segment)];
        return start + (normals[static_cast<size_t>(place.segment) + 1] - start) * place.fraction;
    };
    // Writes the part of the chain through the chain points `indices` over the buffers' current
    // chain, its ends moved to the places `from` and `to`, and builds its stroke.
    const auto buildPart = [&](const std::vector<int>& indices, const tLinePlace& from,
                               const tLinePlace& to) {
        for (size_t k = 0; k < indices.size(); ++k) {
            const size_t i = static_cast<size_t>(indices[k]);
            b.strokePositions[k] = positions[i];
            b.chainPoints[positions[i]] = points[i];
            b.chainNormals[positions[i]] = normals[i];
        }
        const int firstPosition = positions[static_cast<size_t>(indices.front())];
        const int lastPosition = positions[static_cast<size_t>(indices.back())];
        b.chainPoints[firstPosition] = pointAt(points, from);
        b.chainNormals[firstPosition] = normalAt(from);
        b.chainPoints[lastPosition] = pointAt(points, to);
        b.chainNormals[lastPosition] = normalAt(to);
        buildChainStroke(*this, static_cast<int>(indices.size()), false, pen, settings);
    };
    const auto indicesOf = [](int first, int last, std::vector<int>& indices) {
        for (int i = first; i <= last; ++i) indices.push_back(i);
    };

    // On a closed chain the runs through its first point are one, as its last point is its
    // first: they become one stroke when the hidden part takes in a chain point, which leaves
    // room in the chain for both cut ends. The first position, whose point the last one
    // repeats, holds the stroke's end, which no per-point map reads.
    size_t firstRun = 0;
    size_t endRun = runs.size();
    if (closed && runs.size() >= 2 && runs.front().from.segment == 0 &&
        runs.front().from.fraction == 0.0 && runs.back().to.segment == count - 2 &&
        runs.back().to.fraction == 1.0 && runs.back().from.segment > runs.front().to.segment) {
        std::vector<int> indices;
        indicesOf(runs.back().from.segment, count - 1, indices);
        indicesOf(1, runs.front().to.segment, indices);
        indices.push_back(0);
        buildPart(indices, runs.back().from, runs.front().to);
        firstRun = 1;
        endRun = runs.size() - 1;
    }
    for (size_t r = firstRun; r < endRun; ++r) {
        std::vector<int> indices;
        indicesOf(runs[r].from.segment, runs[r].to.segment + 1, indices);
        buildPart(indices, runs[r].from, runs[r].to);
    }
}

// Every offset is taken from the point as it came in; a point's offset depends on nothing but
// its own point and normal, so each point moves as soon as its offset is known.
void tEdgeDetector::modifyPoints(int count, int pen, tShaderSettings& settings) {
    logVerbose("     modifying points");
    tShapeBuffers& b = *buffers;
    for (int i = 0; i < count; ++i) {
        MPoint& world = b.chainPoints[b.strokePositions[i]];
        world = movedPoint(cameraInfo ? cameraInfo->renderData : nullptr, world,
                           b.chainNormals[b.strokePositions[i]], pen, settings);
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
    stroke.findPlug("pressureMap1").setValue(pressuredAttribute);
    MPlug pressure = stroke.findPlug("pressure");
    // Reversed, the values run backwards with the curve, so each stays at its place on the chain.
    for (unsigned int i = 0; i < n; ++i) {
        const double value = map.values[forward ? i : n - 1 - i];
        pressure.elementByLogicalIndex(i).setValue(static_cast<float>(value));
    }
}
