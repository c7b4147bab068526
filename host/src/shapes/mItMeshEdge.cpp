#include <maya/MItMeshEdge.h>

#include "shapes/meshAccess.h"

#include <utility>

using host::fillIds;
using host::setStatus;

MItMeshEdge::MItMeshEdge(const MObject& polyObject, MStatus* ReturnStatus) {
    host::MeshAccess access;
    const bool ok = host::accessMesh(polyObject, MDagPath(), access);
    if (ok) {
        attach(access.data);
        world_ = access.world;
    }
    reset();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
}

MItMeshEdge::MItMeshEdge(const MDagPath& polyObject, MObject component, MStatus* ReturnStatus) {
    host::MeshAccess access;
    MStatus status = host::accessMesh(polyObject, access) ? MS::kSuccess : MS::kInvalidParameter;
    if (status) {
        attach(access.data);
        world_ = access.world;
        status = host::componentIds(component, MFn::kMeshEdgeComponent, ids_, size_, restricted_);
        if (!status) attach(nullptr);
    }
    reset();
    setStatus(ReturnStatus, status);
}

MItMeshEdge::~MItMeshEdge() = default;

void MItMeshEdge::attach(std::shared_ptr<const host::MeshData> data) {
    data_ = std::move(data);
    mesh_ = data_ ? data_->mesh.get() : nullptr;
    size_ = mesh_ ? mesh_->edgeCount() : 0;
}

bool MItMeshEdge::valid() const { return current_ >= 0 && current_ < size_; }

bool MItMeshEdge::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return restricted_ ? position_ >= static_cast<int>(ids_.size()) : !valid();
}

MStatus MItMeshEdge::reset() {
    position_ = 0;
    current_ = restricted_ ? (ids_.empty() ? -1 : ids_[0]) : 0;
    return MS::kSuccess;
}

int MItMeshEdge::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, data_ ? MS::kSuccess : MS::kFailure);
    return restricted_ ? static_cast<int>(ids_.size()) : size_;
}

int MItMeshEdge::index(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return current_;
}

int MItMeshEdge::index(int vertexId, MStatus* ReturnStatus) const {
    const bool ok = valid() && (vertexId == 0 || vertexId == 1);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    if (!ok) return -1;
    const auto& edge = mesh_->edge(current_);
    return vertexId == 0 ? edge.v0 : edge.v1;
}

MStatus MItMeshEdge::setIndex(int index, int& prevIndex) {
    prevIndex = current_;
    if (index < 0 || index >= size_) return MS::kInvalidParameter;
    current_ = index;
    if (!restricted_) position_ = index;
    return MS::kSuccess;
}

MPoint MItMeshEdge::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    MStatus status;
    const int vertex = this->index(index, &status);
    setStatus(ReturnStatus, status);
    if (!status) return MPoint();
    return host::pointInSpace(mesh_->point(vertex), space, world_);
}

MPoint MItMeshEdge::center(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return MPoint();
    const auto& edge = mesh_->edge(current_);
    const auto& mesh = *mesh_;
    return host::pointInSpace((mesh.point(edge.v0) + mesh.point(edge.v1)) * 0.5, space, world_);
}

MStatus MItMeshEdge::getLength(double& length, MSpace::Space space) {
    if (!valid()) return MS::kFailure;
    length = point(0, space).distanceTo(point(1, space));
    return MS::kSuccess;
}

bool MItMeshEdge::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return valid() && mesh_->onBoundary(current_);
}

bool MItMeshEdge::isSmooth(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return valid() && mesh_->edge(current_).smooth;
}

int MItMeshEdge::getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) {
        faceList.clear();
        return 0;
    }
    fillIds(faceList, mesh_->edgeFaces(current_));
    return static_cast<int>(faceList.length());
}

int MItMeshEdge::getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus) const {
    edgeList.clear();
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return 0;
    const auto& mesh = *mesh_;
    const auto& edge = mesh.edge(current_);
    for (int vertex : {edge.v0, edge.v1}) {
        for (int other : mesh.vertexEdges(vertex)) {
            bool listed = other == current_;
            for (unsigned int i = 0; i < edgeList.length() && !listed; ++i)
                listed = edgeList[i] == other;
            if (!listed) edgeList.append(other);
        }
        if (edge.v0 == edge.v1) break;
    }
    return static_cast<int>(edgeList.length());
}

bool MItMeshEdge::connectedToFace(int index, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return false;
    for (int face : mesh_->edgeFaces(current_))
        if (face == index) return true;
    return false;
}
