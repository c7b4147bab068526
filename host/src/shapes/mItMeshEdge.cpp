/*
 * Walks over the edges of a mesh, or over those of an edge component, and answers questions about
 * the edge it stands on. The position, the mesh and the world matrix live in one host cursor,
 * which the constructors open and next(), reset() and setIndex() move. Queries about the current
 * edge test the cursor's valid() before they touch the mesh, so asking after the last edge gives a
 * failure status and not a bad read.
 */
#include <maya/MItMeshEdge.h>

#include "shapes/meshAccess.h"

#include <memory>
#include <utility>

using host::fillIds;
using host::setStatus;

namespace {

// Passed to openMeshCursor() as the count of elements to walk, which is what makes the general
// cursor run over edges.
int edgeCount(const host::geometry::Mesh& mesh) { return mesh.edgeCount(); }

}  // namespace

// The cursor is allocated before it is opened, so the methods can use cursor_ even when opening
// fails.
MItMeshEdge::MItMeshEdge(const MObject& polyObject, MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, edgeCount, *cursor_));
}

MItMeshEdge::MItMeshEdge(const MDagPath& polyObject, MObject& component, MStatus* ReturnStatus)
    : cursor_(std::make_unique<host::MeshCursor>()) {
    setStatus(ReturnStatus, host::openMeshCursor(polyObject, component, MFn::kMeshEdgeComponent,
                                                 edgeCount, *cursor_));
}

MItMeshEdge::~MItMeshEdge() = default;

MStatus MItMeshEdge::next() {
    cursor_->next();
    return MS::kSuccess;
}

bool MItMeshEdge::isDone(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MS::kSuccess);
    return cursor_->done();
}

MStatus MItMeshEdge::reset() {
    cursor_->reset();
    return MS::kSuccess;
}

// Tests for mesh data and not for valid(), so the count can still be asked once the walk has
// ended.
int MItMeshEdge::count(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->data ? MS::kSuccess : MS::kFailure);
    return cursor_->count();
}

int MItMeshEdge::index(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->current;
}

// Despite its name, vertexId picks an end of the edge, 0 or 1; the result is the mesh's id for
// that vertex, or -1.
int MItMeshEdge::index(int vertexId, MStatus* ReturnStatus) const {
    const bool ok = cursor_->valid() && (vertexId == 0 || vertexId == 1);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    if (!ok) return -1;
    const auto& edge = cursor_->mesh->edge(cursor_->current);
    return vertexId == 0 ? edge.v0 : edge.v1;
}

MStatus MItMeshEdge::setIndex(int index, int& prevIndex) {
    return cursor_->moveTo(index, prevIndex);
}

MPoint MItMeshEdge::point(int index, MSpace::Space space, MStatus* ReturnStatus) {
    MStatus status;
    // The parameter hides the method of the same name, hence the explicit this. Its status covers
    // both a bad end number and an invalid cursor.
    const int vertex = this->index(index, &status);
    setStatus(ReturnStatus, status);
    if (!status) return MPoint();
    return host::pointInSpace(cursor_->mesh->point(vertex), space, cursor_->world);
}

MPoint MItMeshEdge::center(MSpace::Space space, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return MPoint();
    const auto& edge = cursor_->mesh->edge(cursor_->current);
    const auto& mesh = *cursor_->mesh;
    // Averaged in object space and transformed once, which gives the same point as averaging the
    // transformed ends.
    return host::pointInSpace((mesh.point(edge.v0) + mesh.point(edge.v1)) * 0.5, space,
                              cursor_->world);
}

MStatus MItMeshEdge::getLength(double& length, MSpace::Space space) {
    if (!cursor_->valid()) return MS::kFailure;
    // Both ends are transformed before measuring, so scale counts: an edge of length 1 under a
    // uniform scale of 3 measures 3 in kWorld.
    length = point(0, space).distanceTo(point(1, space));
    return MS::kSuccess;
}

bool MItMeshEdge::onBoundary(MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->valid() && cursor_->mesh->onBoundary(cursor_->current);
}

bool MItMeshEdge::isSmooth(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    return cursor_->valid() && cursor_->mesh->edge(cursor_->current).smooth;
}

int MItMeshEdge::getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) {
        faceList.clear();
        return 0;
    }
    fillIds(faceList, cursor_->mesh->edgeFaces(cursor_->current));
    return static_cast<int>(faceList.length());
}

// Lists the edges that share either end vertex, those at v0 first, without the current edge and
// without repeats.
int MItMeshEdge::getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus) const {
    edgeList.clear();
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return 0;
    const auto& mesh = *cursor_->mesh;
    const auto& edge = mesh.edge(cursor_->current);
    for (int vertex : {edge.v0, edge.v1}) {
        for (int other : mesh.vertexEdges(vertex)) {
            // Starting as true for the current edge skips the search and leaves it out. The search
            // catches an edge already met at v0, as when two edges join the same pair of vertices.
            bool listed = other == cursor_->current;
            for (unsigned int i = 0; i < edgeList.length() && !listed; ++i)
                listed = edgeList[i] == other;
            if (!listed) edgeList.append(other);
        }
        // When both ends are the same vertex, a second pass would only meet edges already listed.
        if (edge.v0 == edge.v1) break;
    }
    return static_cast<int>(edgeList.length());
}

// A face number that the mesh does not have is no error: it matches nothing and gives false with
// success.
bool MItMeshEdge::connectedToFace(int index, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, cursor_->valid() ? MS::kSuccess : MS::kFailure);
    if (!cursor_->valid()) return false;
    for (int face : cursor_->mesh->edgeFaces(cursor_->current))
        if (face == index) return true;
    return false;
}
