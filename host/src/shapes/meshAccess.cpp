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
    if (auto node = std::dynamic_pointer_cast<Node>(target)) {
        MDagPath instance = path;
        if (!instance.isValid() || instance.node() != object)
            MDagPath::getAPathTo(object, instance);
        if (instance.isValid()) access.world = instance.inclusiveMatrix();
    }
    access.normalMatrix = access.world.inverse().transpose();
    return true;
}

bool accessMesh(const MDagPath& path, MeshAccess& access) {
    return path.isValid() && accessMesh(path.node(), path, access);
}

MPoint pointInSpace(const geometry::Vec3& p, MSpace::Space space, const MMatrix& world) {
    const MPoint point(p.x, p.y, p.z);
    return space == MSpace::kWorld ? point * world : point;
}

MVector normalInSpace(const geometry::Vec3& n, MSpace::Space space, const MMatrix& normalMatrix) {
    const MVector normal(n.x, n.y, n.z);
    if (space != MSpace::kWorld) return normal;
    MVector moved = normal * normalMatrix;
    const double len = moved.length();
    return len > 0.0 ? moved / len : moved;
}

MStatus componentIds(const MObject& component, MFn::Type type, std::vector<int>& ids, int count,
                     bool& restricted) {
    restricted = false;
    ids.clear();
    if (component.isNull()) return MS::kSuccess;
    auto chosen = ObjectAccess::as<Component>(component);
    if (!chosen || chosen->type != type) return MS::kInvalidParameter;
    ids = chosen->elementsWithin(count);
    restricted = true;
    return MS::kSuccess;
}

void setStatus(MStatus* status, MStatus value) {
    if (status) *status = value;
}

}  // namespace host
