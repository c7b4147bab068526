/*
 * Edits and queries the membership of a set node, which is held as connections into its
 * dagSetMembers and dnSetMembers arrays. Whole instances connect from instObjGroups, face
 * selections from objectGroups, and nodes outside the DAG from their message plug. memberSources
 * reads those connections back, and the query, removal and clearing methods all start from it.
 * Adding to a shading engine goes through assignShadingEngine instead of a plain connection. The
 * methods work on object_, so a set must be attached first.
 */
#include <maya/MFnSet.h>

#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "shading/shadingAssignment.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <maya/MGlobal.h>

#include <algorithm>

namespace {

using host::Node;
using host::PlugRef;

void setStatus(MStatus* status, MStatus value) {
    if (status) *status = value;
}

std::shared_ptr<Node> nodeOf(const MObject& object) { return host::ObjectAccess::as<Node>(object); }

int faceCountOf(const std::shared_ptr<Node>& shape) {
    auto data = host::meshDataOf(shape);
    return data ? data->faceCount() : 0;
}

// The faces a component names, or false when it is not a face component.
bool facesOf(const MObject& component, const std::shared_ptr<Node>& shape,
             std::vector<int>& faces) {
    // A null component gives no Component here, so callers decide beforehand what null means to
    // them.
    auto chosen = host::ObjectAccess::as<host::Component>(component);
    if (!chosen || chosen->type != MFn::kMeshPolygonComponent) return false;
    faces = chosen->elementsWithin(faceCountOf(shape));
    return true;
}

// An instance number past the last path gives a default path, which getMembers detects with
// isValid and skips.
MDagPath instancePath(const std::shared_ptr<Node>& node, unsigned int instance) {
    const auto paths = host::allPathsTo(node);
    return instance < paths.size() ? host::DagPathAccess::make(paths[instance]) : MDagPath();
}

// What feeds the set's member lists: (source plug, whether it came through dagSetMembers).
std::vector<std::pair<PlugRef, bool>> memberSources(const std::shared_ptr<Node>& set) {
    std::vector<std::pair<PlugRef, bool>> sources;
    for (const auto& [key, connection] : set->incoming) {
        if (key.empty()) continue;
        // The front of the key is the top attribute, whatever index follows it: a connection into
        // dagSetMembers[3] is seen here as "dagSetMembers".
        const std::string& list = key.front().first->name;
        if (list == "dagSetMembers" || list == "dnSetMembers")
            sources.emplace_back(connection.other, list == "dagSetMembers");
    }
    return sources;
}

bool isInstancePlug(const PlugRef& plug) {
    return plug.attribute->name == "instObjGroups" && !plug.indices.empty();
}

// A face group needs two indices, the instance and then the group: {0, 2} is group 2 of instance
// 0.
bool isObjectGroupPlug(const PlugRef& plug) {
    return plug.attribute->name == "objectGroups" && plug.indices.size() >= 2;
}

// The message is shown only on failure, and only if there is one.
MStatus fromBool(bool ok, const std::string& error) {
    if (!ok && !error.empty()) MGlobal::displayError(MString(error.c_str()));
    return ok ? MS::kSuccess : MS::kFailure;
}

}  // namespace

MFnSet::MFnSet() = default;
MFnSet::MFnSet(MObject& object, MStatus* ReturnStatus) { setStatus(ReturnStatus, attach(object)); }
MFnSet::~MFnSet() = default;

MFn::Type MFnSet::type() const { return MFn::kSet; }

MObject MFnSet::create(const MSelectionList& members, Restriction restriction,
                       MStatus* ReturnStatus) {
    std::string error;
    auto set = host::scene().createNode("objectSet", "", nullptr, &error);
    if (!set) {
        setStatus(ReturnStatus, fromBool(false, error));
        return MObject();
    }
    MObject object = host::ObjectAccess::wrap(set);
    // Attaching must come first, because findPlug and addMembers work on the attached node.
    attach(object);
    if (restriction == kVerticesOnly) findPlug("verticesOnlySet").setValue(true);
    // If a member cannot be added, the status tells so but the new set is still returned, with the
    // members added before the failure.
    setStatus(ReturnStatus, addMembers(members));
    return object;
}

// A DAG node joins through a path, as one instance. Other nodes have no instances and connect
// their message plug to the next free dnSetMembers element.
MStatus MFnSet::addMember(const MObject& object) {
    auto set = nodeOf(object_);
    auto member = nodeOf(object);
    if (!set) return MS::kFailure;
    if (!member) return MS::kInvalidParameter;
    if (member->isDag()) {
        MDagPath path;
        if (!MDagPath::getAPathTo(object, path)) return MS::kInvalidParameter;
        return addMember(path);
    }
    std::string error;
    const bool ok = host::connectPlugs(host::makePlugRef(member, member->findAttribute("message")),
                                       host::nextMemberPlug(set, "dnSetMembers"), false, &error);
    return fromBool(ok, error);
}

// A null component means the whole instance. One that does not name faces is refused before
// anything is connected.
MStatus MFnSet::addMember(const MDagPath& object, const MObject& component) {
    auto set = nodeOf(object_);
    auto member = nodeOf(object.node());
    if (!set) return MS::kFailure;
    if (!member) return MS::kInvalidParameter;
    std::vector<int> faces;
    const bool withFaces = !component.isNull();
    if (withFaces && !facesOf(component, member, faces)) return MS::kInvalidParameter;
    std::string error;
    // Shading engines share their members out: joining one leaves the others.
    if (set->type->isA("shadingEngine"))
        return fromBool(host::assignShadingEngine(set, member, object.instanceNumber(),
                                                  withFaces ? &faces : nullptr, &error),
                        error);
    const bool ok = withFaces
                        ? host::addFaceGroup(set, member, object.instanceNumber(), faces, &error)
                        : host::addInstanceMember(set, member, object.instanceNumber(), &error);
    return fromBool(ok, error);
}

MStatus MFnSet::addMembers(const MSelectionList& list) {
    for (unsigned int i = 0; i < list.length(); ++i) {
        MDagPath path;
        MObject component;
        MStatus status;
        // Entries without a usable path fall through to their node. For a plug entry that is the
        // node owning the plug.
        if (list.getDagPath(i, path, component) && path.isValid()) {
            status = addMember(path, component);
        } else {
            MObject node;
            list.getDependNode(i, node);
            status = addMember(node);
        }
        // The first failure ends the loop, and members added before it stay in the set.
        if (!status) return status;
    }
    return MS::kSuccess;
}

// The instance is not compared, so a DAG node loses its membership for all instances, face groups
// included.
MStatus MFnSet::removeMember(const MObject& object) {
    auto set = nodeOf(object_);
    auto member = nodeOf(object);
    if (!set || !member) return MS::kInvalidParameter;
    bool removed = false;
    for (const auto& [source, dag] : memberSources(set)) {
        if (source.node != member) continue;
        // One source plug can feed several sets, so only the connections that end at this set are
        // cut.
        for (const PlugRef& destination : host::destinationsOf(source))
            if (destination.node == set) removed = host::disconnectPlugs(source, destination);
    }
    return removed ? MS::kSuccess : MS::kInvalidParameter;
}

// Only sources of the path's own instance are considered. A message plug has no indices and is
// skipped. For a face group, indices[0] is the instance as well, so one test serves both kinds.
MStatus MFnSet::removeMember(const MDagPath& object, const MObject& component) {
    auto set = nodeOf(object_);
    auto member = nodeOf(object.node());
    if (!set || !member) return MS::kInvalidParameter;
    const unsigned int instance = object.instanceNumber();
    bool removed = false;
    for (const auto& [source, dag] : memberSources(set)) {
        if (source.node != member || source.indices.empty() ||
            source.indices[0] != static_cast<int>(instance))
            continue;
        // With a component given, a membership of the whole instance is left alone and only face
        // groups are disconnected.
        if (!component.isNull() && !isObjectGroupPlug(source)) continue;
        for (const PlugRef& destination : host::destinationsOf(source))
            if (destination.node == set) removed = host::disconnectPlugs(source, destination);
    }
    return removed ? MS::kSuccess : MS::kInvalidParameter;
}

MStatus MFnSet::clear() {
    auto set = nodeOf(object_);
    if (!set) return MS::kFailure;
    for (const auto& [source, dag] : memberSources(set))
        for (const PlugRef& destination : host::destinationsOf(source))
            if (destination.node == set) host::disconnectPlugs(source, destination);
    return MS::kSuccess;
}

// Members are added to whatever the caller's list already holds, as it is not cleared.
MStatus MFnSet::getMembers(MSelectionList& members, bool) const {
    auto set = nodeOf(object_);
    if (!set) return MS::kFailure;
    // A node or instance reached through several of the set's plugs is listed once.
    auto addOnce = [&members](auto&&... item) {
        MSelectionList single;
        single.add(item...);
        members.merge(single);
    };
    for (const auto& [source, dag] : memberSources(set)) {
        if (!source.node->alive) continue;
        if (!dag || !source.node->isDag()) {
            addOnce(host::ObjectAccess::wrap(source.node));
            continue;
        }
        // A negative index is raised to 0 before the cast, since -1 would turn into a huge
        // unsigned instance number.
        const unsigned int instance = static_cast<unsigned int>(std::max(source.indices[0], 0));
        const MDagPath path = instancePath(source.node, instance);
        if (!path.isValid()) continue;
        if (isInstancePlug(source) && !isObjectGroupPlug(source)) {
            addOnce(path);
        } else if (isObjectGroupPlug(source)) {
            // Without mesh data the face count is 0, so the component comes out empty.
            auto data = host::meshDataOf(source.node);
            auto component = std::make_shared<host::Component>(MFn::kMeshPolygonComponent);
            component->assign(host::objectGroupFaces(
                source.node, instance, static_cast<unsigned int>(source.indices[1]), data.get(),
                data ? data->faceCount() : 0));
            members.add(path, host::ObjectAccess::wrap(component));
        }
    }
    return MS::kSuccess;
}

// Membership of the whole instance answers for any component. Otherwise the faces of all this
// set's groups are pooled and must cover every wanted face. If the groups hold {0, 1} and {4},
// then {1, 4} is a member and {1, 2} is not. Asked without faces, an instance that joined only
// through face groups is not a member.
bool MFnSet::isMember(const MDagPath& object, const MObject& component,
                      MStatus* ReturnStatus) const {
    auto set = nodeOf(object_);
    auto member = nodeOf(object.node());
    setStatus(ReturnStatus, set && member ? MS::kSuccess : MS::kInvalidParameter);
    if (!set || !member) return false;
    const unsigned int instance = object.instanceNumber();
    std::vector<int> wanted;
    const bool withFaces = !component.isNull() && facesOf(component, member, wanted);
    std::vector<int> held;
    auto data = host::meshDataOf(member);
    for (const auto& [source, dag] : memberSources(set)) {
        if (source.node != member || source.indices.empty() ||
            source.indices[0] != static_cast<int>(instance))
            continue;
        if (!isObjectGroupPlug(source)) return true;
        if (!withFaces) continue;
        const auto faces = host::objectGroupFaces(member, instance,
                                                  static_cast<unsigned int>(source.indices[1]),
                                                  data.get(), data ? data->faceCount() : 0);
        held.insert(held.end(), faces.begin(), faces.end());
    }
    if (!withFaces || wanted.empty()) return false;
    // The pool is joined from several groups and may be out of order, while std::includes needs
    // sorted ranges.
    std::sort(held.begin(), held.end());
    return std::includes(held.begin(), held.end(), wanted.begin(), wanted.end());
}

// For a DAG node just the instance of the path that getAPathTo picks is tested, and as a whole.
bool MFnSet::isMember(const MObject& object, MStatus* ReturnStatus) const {
    auto member = nodeOf(object);
    if (member && member->isDag()) {
        MDagPath path;
        MDagPath::getAPathTo(object, path);
        return isMember(path, MObject::kNullObj, ReturnStatus);
    }
    auto set = nodeOf(object_);
    setStatus(ReturnStatus, set && member ? MS::kSuccess : MS::kInvalidParameter);
    if (!set || !member) return false;
    for (const auto& [source, dag] : memberSources(set))
        if (source.node == member) return true;
    return false;
}

MFnSet::Restriction MFnSet::restriction(MStatus* ReturnStatus) const {
    MStatus status;
    MPlug vertices = findPlug("verticesOnlySet", &status);
    setStatus(ReturnStatus, status);
    bool verticesOnly = false;
    // The stored flag is looked at first, so it wins over the type. A shading engine without it
    // counts as renderable only.
    if (status && vertices.getValue(verticesOnly) && verticesOnly) return kVerticesOnly;
    auto set = nodeOf(object_);
    if (set && set->type->isA("shadingEngine")) return kRenderableOnly;
    return kNone;
}
