#include <maya/MItMeshPolygon.h>

#include "shapes/meshAccess.h"

#include <algorithm>
#include <utility>

using host::fillIds;
using host::setStatus;

MItMeshPolygon::MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus) {
    host::MeshAccess access;
    const bool ok = host::accessMesh(polyObject, MDagPath(), access);
    if (ok) {
        attach(access.data);
        world_ = access.world;
        normalMatrix_ = access.normalMatrix;
    }
    reset();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
}

MItMeshPolygon::MItMeshPolygon(const MDagPath& polyObject, MObject component,
                               MStatus* ReturnStatus) {
    host::MeshAccess access;
    MStatus status = host::accessMesh(polyObject, access) ? MS::kSuccess : MS::kInvalidParameter;
    if (status) {
        attach(access.data);
        world_ = access.world;
        normalMatrix_ = access.normalMatrix;
        status =
            host::componentIds(component, MFn::kMeshPolygonComponent, ids_, size_, restricted_);
        if (!status) attach(nullptr);
    }
    reset();
    setStatus(ReturnStatus, status);
}

MItMeshPolygon::~MItMeshPolygon() = default;

void MItMeshPolygon::attach(std::shared_ptr<const host::MeshData> data) {
    data_ = std::move(data);
    mesh_ = data_ ? data_->mesh.get() : nullptr;
    size_ = mesh_ ? mesh_->faceCount() : 0;
}

bool MItMeshPolygon::valid() const { return current_ >= 0 && current_ < size_; }

bool MItMeshPolygon::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return restricted_ ? position_ >= static_cast<int>(ids_.size()) : !valid();
}

MStatus MItMeshPolygon::reset() {
    position_ = 0;
    current_ = restricted_ ? (ids_.empty() ? -1 : ids_[0]) : 0;
    return MS::kSuccess;
}

unsigned int MItMeshPolygon::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, data_ ? MS::kSuccess : MS::kFailure);
    return static_cast<unsigned int>(restricted_ ? static_cast<int>(ids_.size()) : size_);
}

unsigned int MItMeshPolygon::index(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return static_cast<unsigned int>(current_);
}

MStatus MItMeshPolygon::setIndex(int index, int& prevIndex) {
    prevIndex = current_;
    if (index < 0 || index >= size_) return MS::kInvalidParameter;
    current_ = index;
    if (!restricted_) position_ = index;
    return MS::kSuccess;
}

MPoint MItMeshPolygon::center(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return MPoint();
    return host::pointInSpace(mesh_->polygonCentre(current_), space, world_);
}

MStatus MItMeshPolygon::getNormal(MVector& normal, MSpace::Space space) const {
    if (!valid()) return MS::kFailure;
    normal = host::normalInSpace(mesh_->polygonNormal(current_), space, normalMatrix_);
    return MS::kSuccess;
}

unsigned int MItMeshPolygon::polygonVertexCount(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return valid() ? static_cast<unsigned int>(mesh_->faceVertices(current_).size()) : 0;
}

int MItMeshPolygon::vertexIndex(int index, MStatus* ReturnStatus) {
    const bool ok =
        valid() && index >= 0 && index < static_cast<int>(mesh_->faceVertices(current_).size());
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? mesh_->faceVertices(current_)[static_cast<size_t>(index)] : -1;
}

MStatus MItMeshPolygon::getVertices(MIntArray& vertices) {
    if (!valid()) {
        vertices.clear();
        return MS::kFailure;
    }
    fillIds(vertices, mesh_->faceVertices(current_));
    return MS::kSuccess;
}

MStatus MItMeshPolygon::getEdges(MIntArray& edges) {
    if (!valid()) {
        edges.clear();
        return MS::kFailure;
    }
    fillIds(edges, mesh_->faceEdges(current_));
    return MS::kSuccess;
}

MPoint MItMeshPolygon::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    MStatus status;
    const int vertex = vertexIndex(index, &status);
    setStatus(ReturnStatus, status);
    return status ? host::pointInSpace(mesh_->point(vertex), space, world_) : MPoint();
}

MStatus MItMeshPolygon::getPoints(MPointArray& pointArray, MSpace::Space space,
                                  MStatus* ReturnStatus) {
    pointArray.clear();
    const MStatus status = valid() ? MS::kSuccess : MS::kFailure;
    setStatus(ReturnStatus, status);
    if (!status) return status;
    for (int vertex : mesh_->faceVertices(current_))
        pointArray.append(host::pointInSpace(mesh_->point(vertex), space, world_));
    return status;
}

MStatus MItMeshPolygon::getConnectedFaces(MIntArray& faces) {
    faces.clear();
    if (!valid()) return MS::kFailure;
    std::vector<int> found;
    for (int edge : mesh_->faceEdges(current_))
        for (int face : mesh_->edgeFaces(edge))
            if (face != current_) found.push_back(face);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (int face : found) faces.append(face);
    return MS::kSuccess;
}

bool MItMeshPolygon::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return false;
    for (int edge : mesh_->faceEdges(current_))
        if (mesh_->onBoundary(edge)) return true;
    return false;
}

bool MItMeshPolygon::zeroArea(MStatus* ReturnStatus) {
    double area = 0.0;
    const MStatus status = getArea(area);
    setStatus(ReturnStatus, status);
    return status && area == 0.0;
}

MStatus MItMeshPolygon::getArea(double& area, MSpace::Space space) {
    if (!valid()) return MS::kFailure;
    if (space != MSpace::kWorld) {
        area = host::geometry::length(mesh_->polygonAreaVector(current_)) * 0.5;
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
