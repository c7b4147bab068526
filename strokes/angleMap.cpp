#include "edges/edgeDetector.h"

#include "base/log.h"
#include "strokes/screenSamples.h"

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MVector.h>

// The 3D angle map: how sharply the surface bends at each chain vertex, from the directions
// of its mesh neighbours seen along the vertex normal, raised above a threshold and clamped.

namespace {

// The mean of normal . direction from each neighbour (world space) to the chain point: 0 where
// the neighbours lie in the tangent plane, positive on a ridge. A neighbour at the point itself
// has no direction and is left out; with none left the mean is 0. `neighbourCursor` is moved to
// each neighbour in turn.
double meanNeighbourSlope(MItMeshVertex& neighbourCursor, const MPoint& chainPoint,
                          const MVector& normal, const MIntArray& neighbours) {
    double sum = 0.0;
    int terms = 0;
    int previousIndex = 0;
    for (unsigned int j = 0; j < neighbours.length(); ++j) {
        neighbourCursor.setIndex(neighbours[j], previousIndex);
        const MVector toPoint = chainPoint - neighbourCursor.position(MSpace::kWorld);
        const double length = toPoint.length();
        if (!(length > 0.0)) continue;
        sum += normal * toPoint / length;
        ++terms;
    }
    return terms > 0 ? sum / terms : 0.0;
}

}  // namespace

void tEdgeDetector::make3DAnglePressureMap(int count, tShaderSettings settings, tPressureMap& map) {
    logVerbose("     3d angle pressure map");
    map.values.clear();
    map.points.clear();
    MStatus status;
    MFnMesh mesh(polyPath, &status);
    if (!status) {
        logVerbose("make3DAnglePressureMap : only polygons are supported");
        return;
    }
    const MRenderData& data = *cameraInfo->renderData;
    const tShapeBuffers& b = *buffers;
    const double threshold = settings.angleFeature3Dangle;
    // World positions come from iterators, which bring the mesh's matrix along once, rather
    // than from the mesh function set, which looks it up for every point.
    MItMeshVertex vertices(polyPath);
    MItMeshVertex neighbourCursor(polyPath);
    MIntArray neighbours;
    int previousIndex = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const int position = b.strokePositions[i];
        vertices.setIndex(b.chains[position], previousIndex);
        vertices.getConnectedVertices(neighbours);
        // The chain point as the offsets left it, the point the stroke is drawn through; its
        // neighbours stay where the mesh has them.
        const MPoint& chainPoint = b.chainPoints[position];
        const MVector normal = b.chainNormals[position].normal();
        double value =
            (meanNeighbourSlope(neighbourCursor, chainPoint, normal, neighbours) + 1.0) * 0.5;
        if (value > threshold) value += (value - threshold) * settings.angleFeature3Dmult;
        if (value < settings.angleFeature3Dmin) value = settings.angleFeature3Dmin;
        if (value > settings.angleFeature3Dmax) value = settings.angleFeature3Dmax;
        map.values.append(value);
        const MFloatPoint screen = screenPointOf(data, chainPoint);
        map.points.append(screen.x, screen.y, 0.0, 1.0);
    }
}
