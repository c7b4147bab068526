/*
 * Walks the vertices of a mesh, or those a vertex component selects, by forwarding to a
 * host::MeshCursor that the constructors create and open. Stepping changes the cursor alone, and
 * queries then read the mesh at cursor_->current once cursor_->valid() has held. When opening
 * fails the cursor keeps a size of 0, so valid() is false, isDone() is true at once and queries
 * fail without touching the null mesh pointer.
 */
#include <maya/MItMeshVertex.h>

#include "shapes/meshAccess.h"

#include <memory>
#include <utility>

using host::fillIds;
using host::setStatus;

namespace {

// A free function, because openMeshCursor takes a plain function pointer to learn how many
// elements the cursor may range over.
int vertexCount(const host::geometry::Mesh& mesh) { return mesh.vertexCount(); }

}  // namespace

MItMeshVertex::MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, vertexCount, *cursor_));
}

MItMeshVertex::MItMeshVertex(const MDagPath& polyObject, MObject& component,
                             MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, component, MFn::kMeshVertComponent,
                                                 vertexCount, *cursor_));
}

MItMeshVertex::~MItMeshVertex() = default;

MStatus MItMeshVertex::next() {
    cursor_->next();
    return MS::kSuccess;
}

bool MItMeshVertex::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return cursor_->done();
}

MStatus MItMeshVertex::reset() {
    cursor_->reset();
    return MS::kSuccess;
}

// Counts the component's vertices when one was given, otherwise the mesh's. An empty component
// still succeeds with 0, since the status depends on having mesh data and not on the current
// position.
int MItMeshVertex::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->data ? MS::kSuccess : MS::kFailure);
    return cursor_->count();
}

// Past the end the status is kFailure and the value differs by mode: on a mesh of 8 vertices it is
// 8, with a component it is -1.
int MItMeshVertex::index(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->current;
}

// The id is checked against the whole mesh, not the component. With a component the place in its
// list is kept: on the first of 2, 5, 9, setIndex(7) visits 7 and the following next() goes to 5.
MStatus MItMeshVertex::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

MPoint MItMeshVertex::position(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->valid()
               ? host::pointInSpace(cursor_->mesh->point(cursor_->current), space, cursor_->world)
               : MPoint();
}

// On failure normal keeps its old value, unlike the connected lists below, which are cleared.
MStatus MItMeshVertex::getNormal(MVector& normal, MSpace::Space space) {
    if (!cursor_->valid()) return MS::kFailure;
    normal = host::normalInSpace(cursor_->mesh->vertexNormal(cursor_->current), space,
                                 cursor_->normalMatrix);
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    if (!cursor_->valid()) {
        vertexList.clear();
        return MS::kFailure;
    }
    fillIds(vertexList, cursor_->mesh->vertexNeighbours(cursor_->current));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    if (!cursor_->valid()) {
        edgeList.clear();
        return MS::kFailure;
    }
    fillIds(edgeList, cursor_->mesh->vertexEdges(cursor_->current));
    return MS::kSuccess;
}

MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    if (!cursor_->valid()) {
        faceList.clear();
        return MS::kFailure;
    }
    fillIds(faceList, cursor_->mesh->vertexFaces(cursor_->current));
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    if (!cursor_->valid()) return MS::kFailure;
    edgeCount = static_cast<int>(cursor_->mesh->vertexEdges(cursor_->current).size());
    return MS::kSuccess;
}

MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    if (!cursor_->valid()) return MS::kFailure;
    faceCount = static_cast<int>(cursor_->mesh->vertexFaces(cursor_->current).size());
    return MS::kSuccess;
}

bool MItMeshVertex::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return false;
    // One boundary edge is enough, so a vertex without edges gives false.
    for (int edge : cursor_->mesh->vertexEdges(cursor_->current))
        if (cursor_->mesh->onBoundary(edge)) return true;
    return false;
}
