#include <maya/MItMeshVertex.h>

#include "shapes/meshAccess.h"

using host::setStatus;

namespace {

const host::geometry::Mesh* meshOf(const std::shared_ptr<const host::MeshData>& data) {
    return data ? data->mesh.get() : nullptr;
}

int vertexCount(const std::shared_ptr<const host::MeshData>& data) {
    return meshOf(data) ? meshOf(data)->vertexCount() : 0;
}

void fill(MIntArray& list, host::geometry::IndexSpan ids) {
    list.setLength(static_cast<unsigned int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) list[static_cast<unsigned int>(i)] = ids[i];
}

}  // namespace

MItMeshVertex::MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus) {
    host::MeshAccess access;
    const bool ok = host::accessMesh(polyObject, MDagPath(), access);
    if (ok) {
        data_ = access.data;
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
        data_ = access.data;
        world_ = access.world;
        normalMatrix_ = access.normalMatrix;
        status = host::componentIds(component, MFn::kMeshVertComponent, ids_, vertexCount(data_),
                                    restricted_);
        if (!status) data_.reset();
    }
    reset();
    setStatus(ReturnStatus, status);
}

MItMeshVertex::~MItMeshVertex() = default;

bool MItMeshVertex::valid() const { return current_ >= 0 && current_ < vertexCount(data_); }

bool MItMeshVertex::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return restricted_ ? position_ >= static_cast<int>(ids_.size()) : !valid();
}

MStatus MItMeshVertex::next() {
    ++position_;
    current_ = restricted_ ? (position_ < static_cast<int>(ids_.size()) ? ids_[position_] : -1)
                           : position_;
    return MS::kSuccess;
}

MStatus MItMeshVertex::reset() {
    position_ = 0;
    current_ = restricted_ ? (ids_.empty() ? -1 : ids_[0]) : 0;
    return MS::kSuccess;
}

int MItMeshVertex::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, data_ ? MS::kSuccess : MS::kFailure);
    return restricted_ ? static_cast<int>(ids_.size()) : vertexCount(data_);
}

int MItMeshVertex::index(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return current_;
}

MStatus MItMeshVertex::setIndex(int index, int& prevIndex) {
    prevIndex = current_;
    if (index < 0 || index >= vertexCount(data_)) return MS::kInvalidParameter;
    current_ = index;
    if (!restricted_) position_ = index;
    return MS::kSuccess;
}

MPoint MItMeshVertex::position(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    return valid() ? host::pointInSpace(meshOf(data_)->point(current_), space, world_) : MPoint();
}

MStatus MItMeshVertex::getNormal(MVector& normal, MSpace::Space space) {
    if (!valid()) return MS::kFailure;
    normal = host::normalInSpace(meshOf(data_)->vertexNormal(current_), space, normalMatrix_);
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    vertexList.clear();
    if (!valid()) return MS::kFailure;
    fill(vertexList, meshOf(data_)->vertexNeighbours(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    edgeList.clear();
    if (!valid()) return MS::kFailure;
    fill(edgeList, meshOf(data_)->vertexEdges(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    faceList.clear();
    if (!valid()) return MS::kFailure;
    fill(faceList, meshOf(data_)->vertexFaces(current_));
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    if (!valid()) return MS::kFailure;
    edgeCount = static_cast<int>(meshOf(data_)->vertexEdges(current_).size());
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    if (!valid()) return MS::kFailure;
    faceCount = static_cast<int>(meshOf(data_)->vertexFaces(current_).size());
    return MS::kSuccess;
}

bool MItMeshVertex::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, valid() ? MS::kSuccess : MS::kFailure);
    if (!valid()) return false;
    for (int edge : meshOf(data_)->vertexEdges(current_))
        if (meshOf(data_)->onBoundary(edge)) return true;
    return false;
}
