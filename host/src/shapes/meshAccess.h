#ifndef INKLINE_HOST_SHAPES_MESHACCESS_H
#define INKLINE_HOST_SHAPES_MESHACCESS_H

#include "geometry/geometryTypes.h"
#include "shapes/meshCursor.h"
#include "shapes/shapeData.h"

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <memory>
#include <vector>

namespace host {

// What the mesh function set and iterators work on: the mesh data and its world matrix.
struct MeshAccess {
    std::shared_ptr<const MeshData> data;
    MMatrix world;         // object to world space; identity for data objects
    MMatrix normalMatrix;  // the inverse transpose of world, for normals
};

// The mesh of a mesh node or mesh data object. A valid path gives the instance's world
// matrix, otherwise a node's first instance does; without `withWorld` the matrices are left
// as identity. False for anything that is not a mesh.
bool accessMesh(const MObject& object, const MDagPath& path, MeshAccess& access,
                bool withWorld = true);
// The same for the node a path ends at.
bool accessMesh(const MDagPath& path, MeshAccess& access);

// A mesh point or normal in the requested space (world, or object for any other space).
// Inline, as iterators call them once per element.
// Each branch builds its result in place: a shared local copied out on one branch made the
// compiler pass it through the stack in pieces and stall reading it back.
inline MPoint pointInSpace(const geometry::Vec3& p, MSpace::Space space, const MMatrix& world) {
    if (space == MSpace::kWorld) return MPoint(p.x, p.y, p.z) * world;
    return MPoint(p.x, p.y, p.z);
}

inline MVector normalInSpace(const geometry::Vec3& n, MSpace::Space space,
                             const MMatrix& normalMatrix) {
    if (space != MSpace::kWorld) return MVector(n.x, n.y, n.z);
    MVector moved = MVector(n.x, n.y, n.z) * normalMatrix;
    const double len = moved.length();
    return len > 0.0 ? moved / len : moved;
}

// The ids a component of the given type selects, or false when it is null (select all).
// Fails for a component of another type.
MStatus componentIds(const MObject& component, MFn::Type type, std::vector<int>& ids, int count,
                     bool& restricted);

// Inline, as every iterator query reports through it.
inline void setStatus(MStatus* status, MStatus value) {
    if (status) *status = value;
}

// Points an iterator's cursor at a mesh node or mesh data object, over all of its elements
// (`elementCount` counts them), at the first one. Failure for anything that is not a mesh.
MStatus openMeshCursor(const MObject& polyObject, int (*elementCount)(const geometry::Mesh&),
                       MeshCursor& cursor);
// The same for the mesh a path ends at, over the elements of a component of `componentType`
// (all of them for a null component).
MStatus openMeshCursor(const MDagPath& path, const MObject& component, MFn::Type componentType,
                       int (*elementCount)(const geometry::Mesh&), MeshCursor& cursor);

// Makes the list hold exactly the given ids, reusing its storage. Inline, as the iterators
// fill a list once per element.
inline void fillIds(MIntArray& list, geometry::IndexSpan ids) {
    const auto length = static_cast<unsigned int>(ids.size());
    if (list.length() != length) list.setLength(length);
    for (unsigned int i = 0; i < length; ++i) list[i] = ids[i];
}

}  // namespace host

#endif
