#include <maya/MItMeshVertex.h>

#include "shapes/meshAccess.h"

#include <utility>

using host::fillIds;
using host::setStatus;

MItMeshVertex::MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus) {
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

MItMeshVertex::MItMeshVertex(const MDagPath& polyObject, MObject component, MStatus* ReturnStatus) {
    host::MeshAccess access;
    MStatus status = host::accessMesh(polyObject, access) ? MS::kSuccess : MS::kInvalidParameter;
    if (status) {
        attach(access.data);
        world_ = access.world;
        normalMatrix_ = access.normalMatrix;
        status = host::componentIds(component, MFn::kMeshVertComponent, ids_, size_, restricted_);
        if (!status) attach(nullptr);
    }
    reset();
    setStatus(ReturnStatus, status);
}

MItMeshVertex::~MItMeshVertex() = default;

void MItMeshVertex::attach(std::shared_ptr<const host::MeshData> data) {
    data_ = std::move(data);
    mesh_ = data_ ? data_->mesh.get() : nullptr;
    size_ = mesh_ ? mesh_->vertexCount() : 0;
}

bool MItMeshVertex::valid() const { return current_ >= 0 && current_ < size_; }

bool MItMeshVertex::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return restricted_ ? position_ >= static_cast<int>(ids_.size()) : !valid();
}

MStatus MItMeshVertex::reset() {
    position_ = 0;
    current_ = restricted_ ? (ids_.empty() ? -1 : ids_[0]) : 0;
    return MS::kSuccess;
}

int MItMeshVertex::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, data_ ? MS::kSuccess : MS::kFailure);
    return restricted_ ? static_cast<int>(ids_.size()) : size_;
}

int MItMeshVertex::index(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return current_;
}

MStatus MItMeshVertex::setIndex(int index, int& prevIndex) {
    prevIndex = current_;
    if (index < 0 || index >= size_) return MS::kInvalidParameter;
    current_ = index;
    if (!restricted_) position_ = index;
    return MS::kSuccess;
}

MPoint MItMeshVertex::position(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return valid() ? host::pointInSpace(mesh_->point(current_), space, world_) : MPoint();
}

MStatus MItMeshVertex::getNormal(MVector& normal, MSpace::Space space) {
    if (!valid()) return MS::kFailure;
    normal = host::normalInSpace(mesh_->vertexNormal(current_), space, normalMatrix_);
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    if (!valid()) {
        vertexList.clear();
        return MS::kFailure;
    }
    fillIds(vertexList, mesh_->vertexNeighbours(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    if (!valid()) {
        edgeList.clear();
        return MS::kFailure;
    }
    fillIds(edgeList, mesh_->vertexEdges(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    if (!valid()) {
        faceList.clear();
        return MS::kFailure;
    }
    fillIds(faceList, mesh_->vertexFaces(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    if (!valid()) return MS::kFailure;
    edgeCount = static_cast<int>(mesh_->vertexEdges(current_).size());
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    if (!valid()) return MS::kFailure;
    faceCount = static_cast<int>(mesh_->vertexFaces(current_).size());
    return MS::kSuccess;
}

bool MItMeshVertex::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return false;
    for (int edge : mesh_->vertexEdges(current_))
        if (mesh_->onBoundary(edge)) return true;
    return false;
}
