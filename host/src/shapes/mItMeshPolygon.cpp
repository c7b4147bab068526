#include <maya/MItMeshPolygon.h>

#include "shapes/meshAccess.h"

#include <algorithm>
#include <memory>
#include <utility>

using host::fillIds;
using host::setStatus;

namespace {

int faceCount(const host::geometry::Mesh& mesh) { return mesh.faceCount(); }

}  // namespace

MItMeshPolygon::MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, faceCount, *cursor_));
}

MItMeshPolygon::MItMeshPolygon(const MDagPath& polyObject, MObject& component,
                               MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, component, MFn::kMeshPolygonComponent,
                                                 faceCount, *cursor_));
}

MItMeshPolygon::~MItMeshPolygon() = default;

MStatus MItMeshPolygon::next() {
    cursor_->next();
    return MS::kSuccess;
}

bool MItMeshPolygon::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return cursor_->done();
}

MStatus MItMeshPolygon::reset() {
    cursor_->reset();
    return MS::kSuccess;
}

// The older APIs count and number polygons in int.
#if MAYA_API_VERSION >= 20220000
using PolygonNumber = unsigned int;
#else
using PolygonNumber = int;
#endif

PolygonNumber MItMeshPolygon::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->data ? MS::kSuccess : MS::kFailure);
    return static_cast<PolygonNumber>(cursor_->count());
}

PolygonNumber MItMeshPolygon::index(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return static_cast<PolygonNumber>(cursor_->current);
}

MStatus MItMeshPolygon::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

MPoint MItMeshPolygon::center(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return MPoint();
    return host::pointInSpace(cursor_->mesh->polygonCentre(cursor_->current), space, cursor_->world);
}

MStatus MItMeshPolygon::getNormal(MVector& normal, MSpace::Space space) {
    if (!cursor_->valid()) return MS::kFailure;
    normal = host::normalInSpace(cursor_->mesh->polygonNormal(cursor_->current), space,
                                 cursor_->normalMatrix);
    return MS::kSuccess;
}

PolygonNumber MItMeshPolygon::polygonVertexCount(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->valid()
               ? static_cast<PolygonNumber>(cursor_->mesh->faceVertices(cursor_->current).size())
               : 0;
}

int MItMeshPolygon::vertexIndex(int index, MStatus* ReturnStatus) {
    const bool ok = cursor_->valid() && index >= 0 &&
                    index < static_cast<int>(cursor_->mesh->faceVertices(cursor_->current).size());
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? cursor_->mesh->faceVertices(cursor_->current)[static_cast<size_t>(index)] : -1;
}

MStatus MItMeshPolygon::getVertices(MIntArray& vertices) {
    if (!cursor_->valid()) {
        vertices.clear();
        return MS::kFailure;
    }
    fillIds(vertices, cursor_->mesh->faceVertices(cursor_->current));
    return MS::kSuccess;
}

MStatus MItMeshPolygon::getEdges(MIntArray& edges) {
    if (!cursor_->valid()) {
        edges.clear();
        return MS::kFailure;
    }
    fillIds(edges, cursor_->mesh->faceEdges(cursor_->current));
    return MS::kSuccess;
}

MPoint MItMeshPolygon::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    MStatus status;
    const int vertex = vertexIndex(index, &status);
    setStatus(ReturnStatus, status);
    return status ? host::pointInSpace(cursor_->mesh->point(vertex), space, cursor_->world)
                  : MPoint();
}

#if MAYA_API_VERSION >= 20220000
MStatus MItMeshPolygon::getPoints(MPointArray& pointArray, MSpace::Space space,
                                  MStatus* ReturnStatus) {
#else
void MItMeshPolygon::getPoints(MPointArray& pointArray, MSpace::Space space,
                               MStatus* ReturnStatus) {
#endif
    pointArray.clear();
    const MStatus status = cursor_->valid() ? MS::kSuccess : MS::kFailure;
    setStatus(ReturnStatus, status);
    if (status)
        for (int vertex : cursor_->mesh->faceVertices(cursor_->current))
            pointArray.append(
                host::pointInSpace(cursor_->mesh->point(vertex), space, cursor_->world));
#if MAYA_API_VERSION >= 20220000
    return status;
#endif
}

MStatus MItMeshPolygon::getConnectedFaces(MIntArray& faces) {
    faces.clear();
    if (!cursor_->valid()) return MS::kFailure;
    std::vector<int> found;
    for (int edge : cursor_->mesh->faceEdges(cursor_->current))
        for (int face : cursor_->mesh->edgeFaces(edge))
            if (face != cursor_->current) found.push_back(face);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (int face : found) faces.append(face);
    return MS::kSuccess;
}

bool MItMeshPolygon::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return false;
    for (int edge : cursor_->mesh->faceEdges(cursor_->current))
        if (cursor_->mesh->onBoundary(edge)) return true;
    return false;
}

bool MItMeshPolygon::zeroArea(MStatus* ReturnStatus) {
    double area = 0.0;
    const MStatus status = getArea(area);
    setStatus(ReturnStatus, status);
    return status && area == 0.0;
}

MStatus MItMeshPolygon::getArea(double& area, MSpace::Space space) {
    if (!cursor_->valid()) return MS::kFailure;
    if (space != MSpace::kWorld) {
        area = host::geometry::length(cursor_->mesh->polygonAreaVector(cursor_->current)) * 0.5;
        return MS::kSuccess;
    }
    // Newell's area vector of the world-space loop.
    MPointArray points;
    getPoints(points, space);
    MVector sum;
    for (unsigned int i = 0; i < points.length(); ++i) {
        const MPoint& a = points[i];
        const MPoint& b = points[(i + 1) % points.length()];
        sum += MVector((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                       (a.x - b.x) * (a.y + b.y));
    }
    area = sum.length() * 0.5;
    return MS::kSuccess;
}
