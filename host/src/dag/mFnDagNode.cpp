/*
 * Implements the DAG function set over the host's scene: each call turns the held MObject back
 * into a host node, then reads or edits its links, or hands the work to the scene or to MDagPath.
 * object_ names the node, while path_ remembers which instance was meant when the set was attached
 * through a path. Attaching by object or creating a node clears path_, and path queries then fall
 * back to a path looked up from the object. Counts, matrices and boxes use the node alone, so they
 * do not depend on path_.
 */
#include <maya/MFnDagNode.h>

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <maya/MGlobal.h>
#include <maya/MPoint.h>
#include <maya/MPxLocatorNode.h>

#include <algorithm>
#include <cctype>

namespace {

using host::Node;

void setStatus(MStatus* status, bool ok, MS::MStatusCode failure = MS::kFailure) {
    if (status) *status = ok ? MStatus(MS::kSuccess) : MStatus(failure);
}

std::shared_ptr<Node> nodeOf(const MObject& object) { return host::ObjectAccess::as<Node>(object); }

// The number of the name the host gave a node ("transform3" -> "3"), to name its shape alike.
std::string trailingNumber(const std::string& name) {
    // Walks back over the digits at the end, so "key12" gives "12" and "a1b" gives an empty
    // string. The cast matters because isdigit is undefined for negative char values.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    return name.substr(digits);
}

// The node's box in its own space: the shape's geometry, or its children's boxes for a
// transform. False when the node has no bounds.
bool objectBox(Node& node, MBoundingBox& box) {
    // A type with its own box function decides alone: when it answers false, the children are not
    // tried.
    if (node.type->boundingBox) return node.type->boundingBox(node, box);
    // The kind check is what makes the static cast to MPxLocatorNode valid. An unbounded locator
    // answers false, so a parent leaves it out of its union.
    if (node.behaviour && node.type->kind == host::NodeKind::PluginLocator) {
        auto* locator = static_cast<MPxLocatorNode*>(node.behaviour.get());
        if (!locator->isBounded()) return false;
        box = locator->boundingBox();
        return true;
    }
    if (!node.isTransform()) return false;
    // The first child box found replaces the caller's box instead of expanding it, so whatever the
    // box held before stays out of the union.
    bool any = false;
    for (const auto& child : node.children) {
        MBoundingBox childBox;
        if (!objectBox(*child, childBox)) continue;
        // The child's box is in the child's own space; its local matrix brings it into this node's
        // space. A box spanning x 0 to 1 under a child moved by 5 counts as 5 to 6, and a
        // grandchild's box passes through two matrices.
        childBox.transformUsing(host::localMatrix(*child));
        if (any) {
            box.expand(childBox);
        } else {
            box = childBox;
            any = true;
        }
    }
    return any;
}

}  // namespace

MFnDagNode::MFnDagNode() = default;

MFnDagNode::MFnDagNode(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnDagNode::MFnDagNode(const MDagPath& path, MStatus* ReturnStatus) {
    MStatus status = setObject(path);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnDagNode::~MFnDagNode() = default;

MFn::Type MFnDagNode::type() const { return MFn::kDagNode; }

MStatus MFnDagNode::setObject(const MDagPath& path) {
    MStatus status;
    MObject node = path.node(&status);
    // A failed call drops the old path too, so findPath cannot go on answering with the previous
    // instance.
    if (!status) {
        object_ = MObject();
        path_ = MDagPath();
        return MS::kInvalidParameter;
    }
    status = attach(node);
    path_ = status ? path : MDagPath();
    return status;
}

MStatus MFnDagNode::setObject(MObject& object) {
    // Cleared before attaching, so a path to the earlier object cannot answer for the new one,
    // even if attach fails.
    path_ = MDagPath();
    return attach(object);
}

MStatus MFnDagNode::setObject(const MObject& object) {
    path_ = MDagPath();
    return attach(object);
}

MObject MFnDagNode::create(const MTypeId& typeId, MObject& parent, MStatus* ReturnStatus) {
    return create(typeId, MString(), parent, ReturnStatus);
}

MObject MFnDagNode::create(const MTypeId& typeId, const MString& name, MObject& parent,
                           MStatus* ReturnStatus) {
    // The id is turned into the registered type's name, and the string overload does the checks
    // and the creation. An unknown id is reported through the status alone and leaves the set
    // attached as it was.
    auto type = host::scene().findType(typeId.id());
    if (!type) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MObject();
    }
    return create(MString(type->name.c_str()), name, parent, ReturnStatus);
}

MObject MFnDagNode::create(const MString& type, MObject& parent, MStatus* ReturnStatus) {
    return create(type, MString(), parent, ReturnStatus);
}

MObject MFnDagNode::create(const MString& type, const MString& name, MObject& parent,
                           MStatus* ReturnStatus) {
    host::Scene& scene = host::scene();
    auto nodeType = scene.findType(type.asChar());
    auto parentNode = nodeOf(parent);
    // Shared exit for refused requests: besides reporting the error it detaches the set, so after
    // a failed create it no longer holds the node it had before.
    auto fail = [&](const std::string& error) {
        MGlobal::displayError(MString(error.c_str()));
        setStatus(ReturnStatus, false);
        object_ = MObject();
        path_ = MDagPath();
        return MObject();
    };
    if (!nodeType) return fail("Unknown object type: " + std::string(type.asChar()));
    if (!nodeType->isDag) return fail(std::string(type.asChar()) + " is not a DAG node type");
    // A null parent is allowed. A parent that is given must resolve to a transform, and this is
    // tested before anything is created.
    if (!parent.isNull() && (!parentNode || !parentNode->isTransform()))
        return fail("The parent of a new DAG node must be a transform");

    std::string error;
    MObject result;
    // In this branch the new node itself is returned: either a transform type, with or without a
    // parent, or a shape placed directly under the given transform.
    if (nodeType->isA("transform") || parentNode) {
        auto node = scene.createNode(type.asChar(), name.asChar(), parentNode, &error);
        if (!node) return fail(error);
        result = host::ObjectAccess::wrap(node);
    } else {
        // A shape needs a transform: the host makes one and hands that back.
        auto transform = scene.createNode("transform", type.asChar() + std::string("1"), nullptr,
                                          &error);
        if (!transform) return fail(error);
        // The number comes from the name the transform really got. If type "foo" asked for foo1
        // and the scene gave foo2, an unnamed shape asks for fooShape2. A name given by the caller
        // goes to the shape, not to the transform.
        const std::string shapeName = name.length() > 0
                                          ? std::string(name.asChar())
                                          : type.asChar() + std::string("Shape") +
                                                trailingNumber(transform->name);
        auto shape = scene.createNode(type.asChar(), shapeName, transform, &error);
        if (!shape) {
            // The transform was made only to hold the shape, so it goes when the shape cannot be
            // made.
            scene.deleteNode(transform);
            return fail(error);
        }
        result = host::ObjectAccess::wrap(transform);
    }
    // For a shape without a parent the set is now attached to the transform, as the returned
    // object is; the shape is reached as its child.
    object_ = result;
    path_ = MDagPath();
    setStatus(ReturnStatus, true);
    return result;
}

unsigned int MFnDagNode::parentCount(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? static_cast<unsigned int>(host::dagParents(*node).size()) : 0;
}

MObject MFnDagNode::parent(unsigned int index, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    const auto parents = node ? host::dagParents(*node) : std::vector<std::shared_ptr<Node>>();
    // An object that is not a node gives an empty list, so any index fails here with
    // kInvalidParameter.
    setStatus(ReturnStatus, index < parents.size(), MS::kInvalidParameter);
    return index < parents.size() ? host::ObjectAccess::wrap(parents[index]) : MObject();
}

namespace {

// Puts the child under the node at the position; keeping its parents makes it an instance.
MStatus addChildTo(const MObject& object, MObject& child, unsigned int index,
                   bool keepExistingParents) {
    auto node = nodeOf(object);
    auto childNode = nodeOf(child);
    if (!node || !childNode || !childNode->isDag()) return MS::kInvalidParameter;
    host::Scene& scene = host::scene();
    // Read before any link is cut, because a refused move restores the parents from this list.
    const auto oldParents = host::dagParents(*childNode);
    // Cutting the old links first lets a child move to another position under the parent it
    // already has, which addParent would otherwise refuse as a second link.
    if (!keepExistingParents)
        for (const auto& parent : oldParents) scene.removeParent(childNode, parent);
    MStatus status = scene.addParent(childNode, node);
    if (!status) {
        // A refused move (a cycle, a second link to the same parent) leaves the child in place.
        if (!keepExistingParents)
            for (const auto& parent : oldParents) scene.addParent(childNode, parent);
        return status;
    }
    // The list already contains the child here. With A, B, C and a new D at index 1, erasing D and
    // inserting before B gives A, D, B, C. As index is below the size that includes the child, it
    // is still a valid insert position after the erase. An index past the end leaves the child
    // where addParent put it.
    if (index != MFnDagNode::kNextPos && index < node->children.size()) {
        auto& children = node->children;
        children.erase(std::find(children.begin(), children.end(), childNode));
        children.insert(children.begin() + index, childNode);
    }
    return MS::kSuccess;
}

}  // namespace

#if MAYA_API_VERSION >= 20220000
MStatus MFnDagNode::addChild(MObject& child, unsigned int index, bool keepExistingParents) {
    return addChildTo(object_, child, index, keepExistingParents);
}
#else
// This form has no flag for keeping parents, so it moves the child and does not instance it.
MStatus MFnDagNode::addChild(MObject& child, unsigned int index) {
    return addChildTo(object_, child, index, false);
}
#endif

MStatus MFnDagNode::removeChild(MObject& child) {
    auto node = nodeOf(object_);
    auto childNode = nodeOf(child);
    if (!node || !childNode) return MS::kInvalidParameter;
    MStatus status = host::scene().removeParent(childNode, node);
    // A child that lost its last parent goes under the world, so it stays in the DAG. One still
    // instanced elsewhere keeps just its remaining links.
    if (status && childNode->parents.empty()) host::scene().addParent(childNode, host::scene().world());
    return status;
}

unsigned int MFnDagNode::childCount(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? static_cast<unsigned int>(node->children.size()) : 0;
}

MObject MFnDagNode::child(unsigned int index, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    const bool valid = node && index < node->children.size();
    setStatus(ReturnStatus, valid, MS::kInvalidParameter);
    return valid ? host::ObjectAccess::wrap(node->children[index]) : MObject();
}

bool MFnDagNode::hasParent(const MObject& node, MStatus* ReturnStatus) const {
    auto self = nodeOf(object_);
    auto other = nodeOf(node);
    // An argument that is not a node gives false with a success status; the status tells only
    // whether this set holds a node.
    setStatus(ReturnStatus, self != nullptr);
    if (!self || !other) return false;
    const auto parents = host::dagParents(*self);
    return std::find(parents.begin(), parents.end(), other) != parents.end();
}

bool MFnDagNode::hasChild(const MObject& node, MStatus* ReturnStatus) const {
    auto self = nodeOf(object_);
    auto other = nodeOf(node);
    setStatus(ReturnStatus, self != nullptr);
    if (!self || !other) return false;
    // Compares node identity among direct children, so a grandchild gives false.
    return std::find(self->children.begin(), self->children.end(), other) != self->children.end();
}

bool MFnDagNode::isChildOf(const MObject& node, MStatus* ReturnStatus) const {
    return hasParent(node, ReturnStatus);
}

bool MFnDagNode::isParentOf(const MObject& node, MStatus* ReturnStatus) const {
    return hasChild(node, ReturnStatus);
}

bool MFnDagNode::isInstanced(bool indirect, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    if (!node) return false;
    // A shape with one parent that itself sits under two groups is not instanced directly, but it
    // is indirectly, since two paths reach it.
    return indirect ? host::allPathsTo(node).size() > 1 : node->parents.size() > 1;
}

unsigned int MFnDagNode::instanceCount(bool total, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    if (!node) return 0;
    // For a node with two parents, one of them instanced twice, total gives 3 and the direct count
    // gives 2.
    return total ? static_cast<unsigned int>(host::allPathsTo(node).size())
                 : static_cast<unsigned int>(host::dagParents(*node).size());
}

bool MFnDagNode::isIntermediateObject(MStatus* ReturnStatus) const {
    MStatus status;
    MPlug plug = findPlug("intermediateObject", &status);
    // The status tells whether an object is attached, so a node lacking the attribute gives false
    // with success.
    setStatus(ReturnStatus, !object_.isNull());
    bool intermediate = false;
    return status && plug.getValue(intermediate) && intermediate;
}

MStatus MFnDagNode::setIntermediateObject(bool isIntermediate) {
    MStatus status;
    MPlug plug = findPlug("intermediateObject", &status);
    return status ? plug.setValue(isIntermediate) : status;
}

MStatus MFnDagNode::getPath(MDagPath& path) { return findPath(path); }

MStatus MFnDagNode::findPath(MDagPath& path) const {
    if (object_.isNull()) return MS::kFailure;
    // The remembered path wins, so a set attached to one instance returns that instance and not
    // another path to the same node.
    if (path_.isValid()) {
        path = path_;
        return MS::kSuccess;
    }
    return MDagPath::getAPathTo(object_, path);
}

MStatus MFnDagNode::getAllPaths(MDagPathArray& paths) {
    return MDagPath::getAllPathsTo(object_, paths);
}

MDagPath MFnDagNode::dagPath(MStatus* ReturnStatus) const {
    MDagPath path;
    MStatus status = findPath(path);
    if (ReturnStatus) *ReturnStatus = status;
    return path;
}

MString MFnDagNode::fullPathName(MStatus* ReturnStatus) {
    return dagPath(ReturnStatus).fullPathName();
}

MString MFnDagNode::partialPathName(MStatus* ReturnStatus) const {
    return dagPath(ReturnStatus).partialPathName();
}

MMatrix MFnDagNode::transformationMatrix(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    // Relative to the parent, so it is the same for each instance; on failure the result is an
    // identity matrix.
    return node ? host::localMatrix(*node) : MMatrix();
}

MBoundingBox MFnDagNode::boundingBox(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    MBoundingBox box;
    // The node's own matrix is not applied, only those of its descendants. A node without bounds
    // reports failure, like an object that is not a node.
    const bool found = node && objectBox(*node, box);
    setStatus(ReturnStatus, found);
    return box;
}
