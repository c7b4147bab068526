/*
 * Turns an object or DAG path into mesh data with its matrices, and opens the cursor that mesh
 * iterators step with. Both openMeshCursor overloads go through accessMesh, then attachCursor,
 * then copy the matrices; the path overload also narrows the cursor to a component's ids. reset()
 * comes last because it picks the first element from the ids and the restricted flag.
 */
#include "shapes/meshAccess.h"

#include "dag/dagPathAccess.h"
#include "shapes/shapeGeometry.h"

namespace host {

bool accessMesh(const MObject& object, const MDagPath& path, MeshAccess& access, bool withWorld) {
    const auto& target = ObjectAccess::get(object);
    if (!target || !target->isAlive()) return false;
    auto data = meshDataOf(target);
    if (!data) return false;
    access.data = data;
    access.world = MMatrix();
    access.normalMatrix = MMatrix();
    if (!withWorld) return true;
    // Data objects are not nodes and have no place in the DAG, so they keep the identity matrices.
    if (auto node = std::dynamic_pointer_cast<Node>(target)) {
        MDagPath instance = path;
        // The path counts only if it ends at this very object; otherwise a path to the object is
        // looked up.
        if (!instance.isValid() || instance.node() != object)
            MDagPath::getAPathTo(object, instance);
        if (instance.isValid()) access.world = instance.inclusiveMatrix();
    }
    // Keeps normals perpendicular under uneven scale: a scale of 2 along x multiplies a normal's x
    // by 0.5. normalInSpace restores unit length afterwards.
    access.normalMatrix = access.world.inverse().transpose();
    return true;
}

bool accessMesh(const MDagPath& path, MeshAccess& access) {
    return path.isValid() && accessMesh(path.node(), path, access);
}

MStatus componentIds(const MObject& component, MFn::Type type, std::vector<int>& ids, int count,
                     bool& restricted) {
    restricted = false;
    ids.clear();
    if (component.isNull()) return MS::kSuccess;
    auto chosen = ObjectAccess::as<Component>(component);
    if (!chosen || chosen->type != type) return MS::kInvalidParameter;
    // Ids outside 0..count-1 are dropped, so the cursor can index the mesh with what remains.
    ids = chosen->elementsWithin(count);
    restricted = true;
    return MS::kSuccess;
}

namespace {

void attachCursor(std::shared_ptr<const MeshData> data, int (*elementCount)(const geometry::Mesh&),
                  MeshCursor& cursor) {
    // The cursor shares ownership of the data, which keeps the raw mesh pointer below usable while
    // it iterates.
    cursor.data = std::move(data);
    cursor.mesh = cursor.data ? cursor.data->mesh.get() : nullptr;
    cursor.size = cursor.mesh ? elementCount(*cursor.mesh) : 0;
}

}  // namespace

MStatus openMeshCursor(const MObject& polyObject, int (*elementCount)(const geometry::Mesh&),
                       MeshCursor& cursor) {
    MeshAccess access;
    const bool ok = accessMesh(polyObject, MDagPath(), access);
    if (ok) {
        attachCursor(access.data, elementCount, cursor);
        cursor.world = access.world;
        cursor.normalMatrix = access.normalMatrix;
    }
    cursor.reset();
    return ok ? MS::kSuccess : MS::kInvalidParameter;
}

MStatus openMeshCursor(const MDagPath& path, const MObject& component, MFn::Type componentType,
                       int (*elementCount)(const geometry::Mesh&), MeshCursor& cursor) {
    MeshAccess access;
    MStatus status = accessMesh(path, access) ? MS::kSuccess : MS::kInvalidParameter;
    if (status) {
        attachCursor(access.data, elementCount, cursor);
        cursor.world = access.world;
        cursor.normalMatrix = access.normalMatrix;
        // Needs cursor.size, so the mesh has to be attached first.
        status = componentIds(component, componentType, cursor.ids, cursor.size, cursor.restricted);
        // A component of the wrong type detaches the mesh again. Size drops to 0 and the iterator
        // starts out done instead of covering all elements.
        if (!status) attachCursor(nullptr, elementCount, cursor);
    }
    cursor.reset();
    return status;
}

}  // namespace host
