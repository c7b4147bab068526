/*
 * Implements MDagPath over nodes_, the list of nodes from the top one down to the node the path
 * names, without the world. The hierarchy can change after a path is made, so methods that rely on
 * it first ask linked() whether the chain still holds, and report failure if not. Instance numbers
 * are positions in the list from allPathsTo, which getAllPathsTo, instanceNumber and isInstanced
 * share. Methods that extend a path leave it unchanged when they fail.
 */
#include <maya/MDagPath.h>

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <maya/MDagPathArray.h>

namespace {

using host::Node;
using NodeList = std::vector<std::shared_ptr<Node>>;

// The status pointer is optional throughout the API, so null is accepted and ignored.
void setStatus(MStatus* status, bool ok, MS::MStatusCode failure = MS::kFailure) {
    if (status) *status = ok ? MStatus(MS::kSuccess) : MStatus(failure);
}

// A path holds while each node is alive, the top one has no parents, and each later one still
// lists its predecessor among its parents. Deleting or reparenting a node anywhere along the chain
// therefore breaks it, and an empty path never holds.
bool linked(const NodeList& nodes) {
    if (nodes.empty()) return false;
    if (!nodes.front()->alive || !nodes.front()->parents.empty()) return false;
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (!nodes[i]->alive) return false;
        bool found = false;
        // An expired parent locks to null, which equals no node of the path.
        for (const auto& parent : nodes[i]->parents) found = found || parent.lock() == nodes[i - 1];
        if (!found) return false;
    }
    return true;
}

bool isIntermediate(Node& node) {
    auto attribute = node.findAttribute("intermediateObject");
    if (!attribute) return false;
    // Evaluates the plug instead of reading the stored value, so a connected intermediateObject
    // counts too.
    const host::PlugData* data = host::evaluatePlug(host::makePlugRef(node.self(), attribute));
    return data && data->number != 0.0;
}

}  // namespace

MDagPath::MDagPath() = default;
// The list holds shared pointers, so a path keeps its nodes in memory even after they are deleted
// from the scene; this is why linked() checks alive.
MDagPath::MDagPath(const MDagPath& other) = default;
MDagPath& MDagPath::operator=(const MDagPath& other) = default;
MDagPath::~MDagPath() = default;

// Climbs through the first parent at each level, so for an instanced node this is the path of
// instance 0.
MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    auto target = host::ObjectAccess::as<Node>(node);
    if (!target || !target->isDag()) return MS::kInvalidParameter;
    NodeList nodes;
    for (auto current = target; current;) {
        nodes.insert(nodes.begin(), current);
        current = current->parents.empty() ? nullptr : current->parents.front().lock();
    }
    path = host::DagPathAccess::make(std::move(nodes));
    return MS::kSuccess;
}

MStatus MDagPath::getAllPathsTo(const MObject& node, MDagPathArray& paths) {
    // Cleared before the node is checked, so a failed call leaves an empty array and not old
    // paths.
    paths.clear();
    auto target = host::ObjectAccess::as<Node>(node);
    if (!target || !target->isDag()) return MS::kInvalidParameter;
    for (auto& nodes : host::allPathsTo(target))
        paths.append(host::DagPathAccess::make(std::move(nodes)));
    return MS::kSuccess;
}

// Looks just at the last node and does not ask linked(), so it still answers for a path broken by
// reparenting.
bool MDagPath::hasFn(MFn::Type type, MStatus* status) const {
    setStatus(status, !nodes_.empty());
    return !nodes_.empty() && nodes_.back()->hasFn(type);
}

MFn::Type MDagPath::apiType(MStatus* status) const {
    setStatus(status, !nodes_.empty());
    return nodes_.empty() ? MFn::kInvalid : nodes_.back()->apiType();
}

bool MDagPath::isValid(MStatus* status) const {
    // A broken path is an answer, not an error, so the status is success either way.
    setStatus(status, true);
    return linked(nodes_);
}

MObject MDagPath::node(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    return valid ? host::ObjectAccess::wrap(nodes_.back()) : MObject();
}

MObject MDagPath::transform(MStatus* status) const {
    if (!linked(nodes_)) {
        setStatus(status, false);
        return MObject();
    }
    // Searches from the bottom up: a path to a transform gives that transform, a path to a shape
    // the nearest transform above it.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if ((*it)->isTransform()) {
            setStatus(status, true);
            return host::ObjectAccess::wrap(*it);
        }
    }
    setStatus(status, false, MS::kInvalidParameter);
    return MObject();
}

unsigned int MDagPath::length(MStatus* status) const {
    setStatus(status, true);
    return static_cast<unsigned int>(nodes_.size());
}

MStatus MDagPath::extendToShape() {
    if (!linked(nodes_)) return MS::kFailure;
    // A path that already ends at a shape succeeds unchanged.
    if (nodes_.back()->type->isShape) return MS::kSuccess;
    std::shared_ptr<Node> shape;
    int shapes = 0;
    for (const auto& child : nodes_.back()->children) {
        if (child->type->isShape && !isIntermediate(*child)) {
            shape = child;
            ++shapes;
        }
    }
    // Intermediate shapes were not counted, so a transform with one visible shape and its history
    // shape extends. With no visible shape, or two, the choice is not clear and the call fails.
    if (shapes != 1) return MS::kFailure;
    nodes_.push_back(shape);
    return MS::kSuccess;
}

#if MAYA_API_VERSION >= 600
MStatus MDagPath::extendToShapeDirectlyBelow(unsigned int index) {
    if (!linked(nodes_) || !nodes_.back()->isTransform()) return MS::kFailure;
    unsigned int count = 0;
    for (const auto& child : nodes_.back()->children) {
        if (!child->type->isShape) continue;
        // Counts all shapes in child order, intermediate ones included. For the children
        // transform, shapeA, shapeB and index 1, the transform is skipped, shapeA is compared as 0
        // and shapeB as 1, which is appended.
        if (count++ == index) {
            nodes_.push_back(child);
            return MS::kSuccess;
        }
    }
    return MS::kInvalidParameter;
}
#endif

unsigned int MDagPath::childCount(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    return valid ? static_cast<unsigned int>(nodes_.back()->children.size()) : 0;
}

MObject MDagPath::child(unsigned int index, MStatus* status) const {
    // The link test comes first because back() must not be called on an empty list.
    const bool valid = linked(nodes_) && index < nodes_.back()->children.size();
    setStatus(status, valid, MS::kInvalidParameter);
    return valid ? host::ObjectAccess::wrap(nodes_.back()->children[index]) : MObject();
}

MStatus MDagPath::push(const MObject& child) {
    auto target = host::ObjectAccess::as<Node>(child);
    if (!target || !linked(nodes_)) return MS::kInvalidParameter;
    // Only a direct child of the last node is accepted, so the chain stays linked.
    for (const auto& existing : nodes_.back()->children) {
        if (existing == target) {
            nodes_.push_back(target);
            return MS::kSuccess;
        }
    }
    return MS::kInvalidParameter;
}

MStatus MDagPath::pop(unsigned int count) {
    // Removing all nodes is allowed and leaves an empty path, which linked() then rejects.
    if (count > nodes_.size()) return MS::kInvalidParameter;
    nodes_.resize(nodes_.size() - count);
    return MS::kSuccess;
}

unsigned int MDagPath::instanceNumber(MStatus* status) const {
    if (!linked(nodes_)) {
        setStatus(status, false);
        return 0;
    }
    const auto paths = host::allPathsTo(nodes_.back());
    for (size_t i = 0; i < paths.size(); ++i) {
        // Compares whole node lists: for a shape S under A and B, the path {A, S} is instance 0
        // and {B, S} is instance 1.
        if (paths[i] == nodes_) {
            setStatus(status, true);
            return static_cast<unsigned int>(i);
        }
    }
    setStatus(status, false);
    return 0;
}

bool MDagPath::isInstanced(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    // Also true for a node with a single parent when something above it is instanced, since that
    // multiplies its paths.
    return valid && host::allPathsTo(nodes_.back()).size() > 1;
}

MMatrix MDagPath::inclusiveMatrix(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    MMatrix result;
    if (!valid) return result;
    // Matrices are row-vector, so each lower node multiplies on the left: for A|B the result goes
    // from identity to A, then to B * A. A broken path yields the identity.
    for (const auto& node : nodes_) result = host::localMatrix(*node) * result;
    return result;
}

MMatrix MDagPath::exclusiveMatrix(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    MMatrix result;
    if (!valid) return result;
    // Leaves out the last node, so a path of one node gives the identity.
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) result = host::localMatrix(*nodes_[i]) * result;
    return result;
}

MMatrix MDagPath::inclusiveMatrixInverse(MStatus* status) const {
    return inclusiveMatrix(status).inverse();
}

MMatrix MDagPath::exclusiveMatrixInverse(MStatus* status) const {
    return exclusiveMatrix(status).inverse();
}

MString MDagPath::fullPathName(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    std::string name;
    if (valid)
        for (const auto& node : nodes_) name += "|" + node->name;
    // Each name is preceded by a bar, as in |A|S; a broken path gives an empty string and a
    // failure status.
    return MString(name.c_str());
}

MString MDagPath::partialPathName(MStatus* status) const {
    const bool valid = linked(nodes_);
    setStatus(status, valid);
    if (!valid) return MString();
    // The shortest tail of the full path that names only this node.
    std::string name = nodes_.back()->name;
    // Lengthens the tail by one parent at a time until it is unique. With |A|S and |B|S, the tail
    // S matches twice, then A|S matches once and is returned.
    for (size_t start = nodes_.size() - 1;; --start) {
        int matches = 0;
        for (const auto& candidate : host::scene().nodesNamed(nodes_.back()->name)) {
            // Counts paths and not nodes, so an instanced node matches once for each of its paths
            // and its name grows to tell them apart.
            for (const auto& path : host::allPathsTo(candidate)) {
                // A path shorter than the tail cannot end with it, and skipping it keeps the
                // subtraction below from wrapping.
                if (path.size() < nodes_.size() - start) continue;
                bool same = true;
                for (size_t i = start, j = path.size() - (nodes_.size() - start); i < nodes_.size();
                     ++i, ++j)
                    same = same && path[j]->name == nodes_[i]->name;
                if (same) ++matches;
            }
        }
        // Stopping at 0 keeps start - 1 within the list.
        if (matches <= 1 || start == 0) break;
        name = nodes_[start - 1]->name + "|" + name;
    }
    return MString(name.c_str());
}

// Compares the nodes themselves, so two instances of one node are different paths, while two empty
// paths are equal.
bool MDagPath::operator==(const MDagPath& other) const { return nodes_ == other.nodes_; }

#if MAYA_API_VERSION >= 20220000
bool MDagPath::operator!=(const MDagPath& other) const { return !(*this == other); }
#endif
