#include "edges/edgeDetector.h"

#include "base/frameRecord.h"
#include "base/hostCalls.h"
#include "base/log.h"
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

#include <algorithm>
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
    MPlug plug = findPlugOf(stroke, name);
    plug.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
    return plug;
}

// A part of the current chain to stroke: the chain points it runs through (as indices into
// the chain), and the place of each on the chain as a chain parameter (point i at i, a point
// between at its fraction; on a closed chain a part that runs on through its first point
// counts on past the last one).
struct tChainPart {
    std::vector<int> points;
    std::vector<double> places;
};

// The value of a map spread evenly over a chain of `count` points, as the painter spreads a
// stroke's pressure over its curve, at chain parameter `place`; on a closed chain a place past
// the end comes round to the start.
double spreadValueAt(const MDoubleArray& values, int count, bool closed, double place) {
    const unsigned int n = values.length();
    const double span = count - 1.0;
    if (closed && place > span) place -= span;
    const double position = std::clamp(place / span, 0.0, 1.0) * (n - 1);
    const unsigned int index = std::min(static_cast<unsigned int>(position), n - 2);
    const double t = position - index;
    return values[index] * (1.0 - t) + values[index + 1] * t;
}

// The chain parameter at parameter `t` of a part's curve (control point k at k).
double chainPlaceAt(const tChainPart& part, double t) {
    const size_t last = part.places.size() - 1;
    const size_t k = std::min(static_cast<size_t>(std::max(t, 0.0)), last - 1);
    const double along = std::clamp(t - static_cast<double>(k), 0.0, 1.0);
    return part.places[k] + (part.places[k + 1] - part.places[k]) * along;
}

// The chain's final map as the part's stroke takes it: as many values as fall on the part,
// spread over its curve so that each lies where it lay on the chain.
tPressureMap finalMapOfPart(const tPressureMap& chainMap, int count, bool closed,
                            const tChainPart& part) {
    tPressureMap map;
    const unsigned int n = chainMap.values.length();
    if (n < 2) {
        map.values = chainMap.values;
        return map;
    }
    const double share = (part.places.back() - part.places.front()) / (count - 1.0);
    const int values = std::max(2, static_cast<int>(std::lround(share * n)));
    const double curveEnd = static_cast<double>(part.places.size() - 1);
    for (int j = 0; j < values; ++j) {
        const double place = chainPlaceAt(part, curveEnd * j / (values - 1));
        map.values.append(spreadValueAt(chainMap.values, count, closed, place));
    }
    return map;
}

// The chain's clipping map sample by sample along the part, `steps` samples to a segment of
// the part and one at its end, each the chain's sample at that place.
tPressureMap clippingMapOfPart(const tPressureMap& chainMap, int count, bool closed, int steps,
                               const tChainPart& part) {
    tPressureMap map;
    const unsigned int n = chainMap.values.length();
    const int partCount = static_cast<int>(part.places.size());
    if (n == 0 || steps <= 0) return map;
    const int samples = static_cast<int>(chainSampleCount(partCount, steps, true));
    for (int j = 0; j < samples; ++j) {
        double place = chainPlaceAt(part, static_cast<double>(j) / steps);
        if (closed && place > count - 1.0) place -= count - 1.0;
        const long long index = std::llround(place * steps);
        map.values.append(chainMap.values[static_cast<unsigned int>(
            std::clamp<long long>(index, 0, static_cast<long long>(n) - 1))]);
    }
    return map;
}

// Makes the stroke node for the current chain as it stands in the buffers (its first `count`
// positions), with its maps, sampling and brush, and records it.
void makeStroke(tEdgeDetector& detector, int count, int pen, tShaderSettings& settings,
                int pressuredAttribute, bool forward, tPressureMap& finalMap,
                const tPressureMap& clippingMap) {
    MDagPath strokePath;
    if (!detector.createPFXStroke(count, forward, strokePath)) return;
    tFrameRecord& frame = *detector.frame;
    frame.createdStrokes.append(strokePath);
    detector.attachPressureMap(finalMap, forward, pressuredAttribute, strokePath);
    if (frame.vectorStrokesWanted)
        detector.recordVectorStroke(count, pen, settings, pressuredAttribute, clippingMap,
                                    finalMap);

    MFnDagNode stroke(strokePath);
    pathCurveChild(stroke, "samples").setValue(count);
    findPlugOf(stroke, "sampleDensity").setValue(settings.quality);
    const int variability = settings.variability;
    const int seed =
        variability == 0
            ? 0
            : variability * static_cast<int>((frame.times.currentTime - frame.times.startFrame) /
                                             variability);
    findPlugOf(stroke, "seed").setValue(seed);
    findPlugOf(stroke, "smoothing").setValue(static_cast<double>(settings.smoothing));

    // A pen slot without a brush leaves the stroke without one.
    MObject brush = penNode(settings, pen);
    if (brush.isNull()) return;
    MDGModifier modifier;
    modifier.connect(findPlugOf(MFnDependencyNode(brush), "outBrush"), findPlugOf(stroke, "brush"));
    modifier.doIt();
}

// The parts of a chain of `count` points to stroke: its seen runs, the runs through the first
// point of a closed chain joined into one when the hidden part takes in a chain point (which
// leaves room in the chain for both cut ends: the first position, whose point the last one
// repeats, then holds the part's end, which no per-point map reads).
std::vector<tChainPart> partsOf(const std::vector<tSeenRun>& runs, int count, bool closed) {
    const auto placeOf = [](const tLinePlace& place) { return place.segment + place.fraction; };
    const auto addPoints = [](tChainPart& part, int first, int last, double offset) {
        for (int i = first; i <= last; ++i) {
            part.points.push_back(i);
            part.places.push_back(i + offset);
        }
    };
    std::vector<tChainPart> parts;
    size_t firstRun = 0;
    size_t endRun = runs.size();
    if (closed && runs.size() >= 2 && placeOf(runs.front().from) == 0.0 &&
        placeOf(runs.back().to) == count - 1.0 &&
        runs.back().from.segment > runs.front().to.segment) {
        tChainPart part;
        addPoints(part, runs.back().from.segment, count - 1, 0.0);
        addPoints(part, 1, runs.front().to.segment, count - 1.0);
        part.points.push_back(0);
        part.places.push_back(placeOf(runs.front().to) + count - 1.0);
        part.places.front() = placeOf(runs.back().from);
        parts.push_back(part);
        firstRun = 1;
        endRun = runs.size() - 1;
    }
    for (size_t r = firstRun; r < endRun; ++r) {
        tChainPart part;
        addPoints(part, runs[r].from.segment, runs[r].to.segment + 1, 0.0);
        part.places.front() = placeOf(runs[r].from);
        part.places.back() = placeOf(runs[r].to);
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

// The chain's maps and direction are made for the whole chain, as they always were. Then the
// parts of the chain that the frame's surfaces hide are cut out, by the plug-in's own depth
// test on the moved points, and each seen run becomes a stroke of its own with the chain's
// pressure where it lies: cut out, a hidden part gets no ink whatever the pressure drives and
// however the painter treats depth. A chain seen whole is one stroke, as before.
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
    // With widths in pixels the pressure carries the width: the world width of a pixel along
    // the chain, scaled by the maps, so the brush's width counts in pixels. One pressure drives
    // one property, so pressure meant for another one drives the width then. Alone, the
    // widths take as few values as keep them right, as every value is a plug to write.
    int pressuredAttribute = settings.pressuredAttribute;
    if (settings.widthInPixels) {
        tPressureMap pixelWidths, mapsInPixels;
        const unsigned int mapValues = finalMap.values.length();
        makePixelWidthPressureMap(count, mapValues >= 2 ? mapValues : 0, pixelWidths);
        multiplyPressureMaps(finalMap, pixelWidths, mapsInPixels);
        finalMap = mapsInPixels;
        if (pressuredAttribute != pressureDrivesScale) pressuredAttribute = pressureDrivesWidth;
    }

    bool forward = settings.autoOrientNormals ? autoOrientChain(count) : true;
    if (settings.reverseNormals) forward = !forward;

    // Without the frame's depth buffer nothing is known to hide the chain.
    const MRenderData* data = cameraInfo ? cameraInfo->renderData : nullptr;
    tShapeBuffers& b = *buffers;
    std::vector<MPoint> points;
    std::vector<MVector> normals;
    const std::vector<int> positions(b.strokePositions, b.strokePositions + count);
    for (const int position : positions) {
        points.push_back(b.chainPoints[position]);
        normals.push_back(b.chainNormals[position]);
    }
    const std::vector<tSeenRun> runs = data && data->depthArr
                                           ? seenRuns(tLineVisibility(*data), *data, points)
                                           : std::vector<tSeenRun>{{{0, 0.0}, {count - 2, 1.0}}};
    if (isWholeLine(runs, count)) {
        makeStroke(*this, count, pen, settings, pressuredAttribute, forward, finalMap, clippingMap);
        return;
    }
    logVerbose("     hidden parts cut out: ", static_cast<int>(runs.size()), " seen runs");

    // Each part is written over the buffers' current chain, from the chain as it was.
    const auto pointAtPlace = [&](double place) {
        if (closed && place > count - 1.0) place -= count - 1.0;
        const int segment = std::min(static_cast<int>(place), count - 2);
        return tLinePlace{segment, place - segment};
    };
    for (const tChainPart& part : partsOf(runs, count, closed)) {
        const size_t last = part.points.size() - 1;
        for (size_t k = 0; k <= last; ++k) {
            const size_t i = static_cast<size_t>(part.points[k]);
            b.strokePositions[k] = positions[i];
            b.chainPoints[positions[i]] = points[i];
            b.chainNormals[positions[i]] = normals[i];
        }
        for (const size_t k : {size_t{0}, last}) {
            const tLinePlace place = pointAtPlace(part.places[k]);
            const size_t segment = static_cast<size_t>(place.segment);
            const int position = positions[static_cast<size_t>(part.points[k])];
            b.chainPoints[position] = pointAt(points, place);
            b.chainNormals[position] =
                normals[segment] + (normals[segment + 1] - normals[segment]) * place.fraction;
        }
        const int partCount = static_cast<int>(last + 1);
        tPressureMap partFinal = finalMapOfPart(finalMap, count, closed, part);
        const tPressureMap partClipping =
            clippingMapOfPart(clippingMap, count, closed, settings.quality, part);
        makeStroke(*this, partCount, pen, settings, pressuredAttribute, forward, partFinal,
                   partClipping);
    }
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
    if (verboseLogging()) std::cout << "     creating stroke " << std::flush;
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
