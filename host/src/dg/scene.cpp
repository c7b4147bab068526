#include "dg/scene.h"

#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/pxNodeAccess.h"
#include "dg/sceneUnits.h"

#include <maya/MPxNode.h>

#include <algorithm>
#include <cctype>
#include <deque>

namespace host {

namespace {

// A child's place among its parent's children: first at either end (where a node just made
// is), then outward from where the last one was found, so deleting a run of nodes in creation
// order or in reverse finds each at once wherever the run lies.
std::deque<std::shared_ptr<Node>>::iterator findChild(Node& parent,
                                                      const std::shared_ptr<Node>& child) {
    auto& children = parent.children;
    const size_t count = children.size();
    auto at = [&](size_t place) {
        parent.lastChildPlace = place;
        return children.begin() + static_cast<std::ptrdiff_t>(place);
    };
    if (count == 0) return children.end();
    if (children.back() == child) return at(count - 1);
    if (children.front() == child) return at(0);
    const size_t hint = std::min(parent.lastChildPlace, count - 1);
    for (size_t distance = 0; distance < count; ++distance) {
        const bool below = distance <= hint;
        const bool above = hint + distance < count;
        if (!below && !above) break;
        if (below && children[hint - distance] == child) return at(hint - distance);
        if (above && children[hint + distance] == child) return at(hint + distance);
    }
    return children.end();
}

}  // namespace

bool SelectionItem::operator==(const SelectionItem& other) const {
    return isDag == other.isDag && path == other.path;
}

Scene::Scene() {
    auto worldType = std::make_shared<NodeType>();
    worldType->name = "world";
    worldType->apiType = MFn::kWorld;
    worldType->isDag = true;
    world_ = std::make_shared<Node>(worldType, "world");
}

Scene& scene() {
    static Scene* theScene = [] {
        // Lives as long as the process: plug-in modules and static objects may still hold
        // nodes while the process exits.
        auto* created = new Scene();
        registerBuiltInTypes(*created);
        createDefaultNodes(*created);
        return created;
    }();
    return *theScene;
}

MStatus Scene::registerType(std::shared_ptr<NodeType> type) {
    if (!type || type->name.empty()) return MS::kInvalidParameter;
    if (typesByName_.count(type->name)) return MS::kFailure;
    if (type->typeId != 0 && typesById_.count(type->typeId)) return MS::kFailure;
    typesByName_[type->name] = type;
    if (type->typeId != 0) typesById_[type->typeId] = type;
    return MS::kSuccess;
}

MStatus Scene::deregisterType(const std::string& typeName) {
    auto found = typesByName_.find(typeName);
    if (found == typesByName_.end()) return MS::kFailure;
    if (nodeCountOfType(typeName) > 0) return MS::kFailure;
    if (found->second->typeId != 0) typesById_.erase(found->second->typeId);
    typesByName_.erase(found);
    return MS::kSuccess;
}

std::shared_ptr<NodeType> Scene::findType(const std::string& typeName) const {
    auto found = typesByName_.find(typeName);
    return found == typesByName_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<NodeType>> Scene::types() const {
    std::vector<std::shared_ptr<NodeType>> all;
    for (const auto& [name, type] : typesByName_) all.push_back(type);
    return all;
}

std::shared_ptr<NodeType> Scene::findType(unsigned int typeId) const {
    auto found = typesById_.find(typeId);
    return found == typesById_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Node>> Scene::nodesNamed(const std::string& nodeName) const {
    std::vector<std::shared_ptr<Node>> result;
    auto range = nodesByName_.equal_range(nodeName);
    for (auto it = range.first; it != range.second; ++it)
        if (auto node = it->second.lock(); node && node->alive) result.push_back(node);
    std::sort(result.begin(), result.end(),
              [](const auto& a, const auto& b) { return a->creationNumber < b->creationNumber; });
    return result;
}

std::pair<std::string, unsigned long long> Scene::numberedName(const std::string& name) {
    // A number too long to count up stays part of the stem.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (name.size() - digits > 18) digits = name.size();
    const unsigned long long number = digits < name.size() ? std::stoull(name.substr(digits)) : 0;
    return {name.substr(0, digits), number};
}

bool Scene::nameTaken(const std::string& nodeName) const {
    auto range = nodesByName_.equal_range(nodeName);
    for (auto it = range.first; it != range.second; ++it)
        if (auto node = it->second.lock(); node && node->alive) return true;
    return false;
}

std::string Scene::uniqueName(const std::string& wanted) const {
    if (!nameTaken(wanted)) return wanted;
    // Like the host: a trailing number counts up, otherwise numbering starts at 1.
    const auto [stem, given] = numberedName(wanted);
    unsigned long long& takenBelow = takenBelow_[stem];
    const unsigned long long lowest = std::max(takenBelow, 1ULL);
    // Every number below the first one tried is known to be taken when the wanted name is the
    // stem alone, or the stem with a number no higher than the lowest that may be free.
    const bool fromLowest =
        given == 0 || (given <= lowest && wanted == stem + std::to_string(given));
    unsigned long long number = fromLowest ? std::max(given + 1, lowest) : given + 1;
    for (;; ++number) {
        const std::string candidate = stem + std::to_string(number);
        if (!nameTaken(candidate)) {
            if (fromLowest) takenBelow = number;
            return candidate;
        }
    }
}

const std::vector<std::shared_ptr<Node>>& Scene::nodes() const {
    if (emptyListed_ > 0) closeListGaps();
    return nodes_;
}

void Scene::closeListGaps() const {
    size_t kept = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]) continue;
        nodes_[kept] = std::move(nodes_[i]);
        listedNumbers_[kept] = listedNumbers_[i];
        ++kept;
    }
    nodes_.resize(kept);
    listedNumbers_.resize(kept);
    emptyListed_ = 0;
}

size_t Scene::nodeCountOfType(const std::string& typeName) const {
    const auto& listed = nodes();
    return static_cast<size_t>(std::count_if(listed.begin(), listed.end(), [&](const auto& node) {
        return node->alive && node->type->name == typeName;
    }));
}

std::shared_ptr<Node> Scene::createNode(const std::string& typeName, const std::string& name,
                                        const std::shared_ptr<Node>& parent, std::string* error) {
    auto setError = [&](const std::string& text) {
        if (error) *error = text;
        return nullptr;
    };
    auto type = findType(typeName);
    if (!type) return setError("Unknown object type: " + typeName);
    if (type->isAbstract) return setError("Cannot create a node of abstract type " + typeName);
    if (parent && (!type->isDag || !parent->alive || !parent->isDag()))
        return setError("Cannot parent a " + typeName + " under " + parent->name);

    std::unique_ptr<MPxNode> behaviour;
    if (type->creator) {
        behaviour.reset(type->creator());
        if (!behaviour)
            return setError("The creator of node type " + typeName + " refused to create a node");
    }
    auto node = std::make_shared<Node>(type, uniqueName(name.empty() ? typeName + "1" : name));
    node->creationNumber = nextCreationNumber_++;
    node->behaviour = std::move(behaviour);
    if (node->behaviour) PxNodeAccess::attach(*node->behaviour, node.get());

    nodes_.push_back(node);
    listedNumbers_.push_back(node->creationNumber);
    nodesByName_.emplace(node->name, node);
    if (type->isDag) placeNewNode(node, parent);
    if (node->behaviour) node->behaviour->postConstructor();
    return node;
}

// By value: callers pass elements of the node list, which this changes.
void Scene::deleteNode(std::shared_ptr<Node> node) {
    if (!node || !node->alive || node == world_) return;
    // Children with no other parent go with the node, the deepest first: a list rather than a
    // call per level, as nesting may be thousands deep.
    std::vector<std::shared_ptr<Node>> doomed{std::move(node)};
    for (size_t i = 0; i < doomed.size(); ++i)
        for (const auto& child : doomed[i]->children)
            if (child->parents.size() <= 1) doomed.push_back(child);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) deleteOne(*it);
}

void Scene::deleteOne(const std::shared_ptr<Node>& node) {
    if (!node->alive) return;
    // Only a node without parents is among the world's children.
    const bool underWorld = node->isDag() && node->parents.empty();
    // Instanced children only lose this parent; one left with no other parent goes too.
    const auto children = node->children;
    for (const auto& child : children) {
        if (child->parents.size() <= 1)
            deleteNode(child);
        else
            removeParent(child, node);
    }
    // With its children gone, only what the node feeds could see its placement change.
    const bool placementSeen = !node->outgoing.empty();
    const auto parents = node->parents;
    for (const auto& parentRef : parents)
        if (auto parent = parentRef.lock()) detachFromParent(node, parent, placementSeen);
    if (underWorld) detachFromParent(node, world_, placementSeen);
    disconnectAll(*node);

    activeSelection.erase(std::remove_if(activeSelection.begin(), activeSelection.end(),
                                         [&](const SelectionItem& item) {
                                             return std::find(item.path.begin(), item.path.end(),
                                                              node) != item.path.end();
                                         }),
                          activeSelection.end());

    node->alive = false;
    // The behaviour object's code may live in a plug-in module that is unloaded later, so it
    // goes now, not when the last handle to the node does.
    node->behaviour.reset();
    removeFromNameIndex(node);
    // The list is in creation order, so the number finds the node's place.
    auto listed =
        std::lower_bound(listedNumbers_.begin(), listedNumbers_.end(), node->creationNumber);
    if (listed != listedNumbers_.end() && *listed == node->creationNumber) {
        nodes_[static_cast<size_t>(listed - listedNumbers_.begin())].reset();
        if (++emptyListed_ * 2 > nodes_.size()) closeListGaps();
    }
}

std::string Scene::renameNode(const std::shared_ptr<Node>& node, const std::string& newName) {
    if (!node || !node->alive || newName.empty()) return node ? node->name : std::string();
    if (newName == node->name) return node->name;
    removeFromNameIndex(node);
    node->name = uniqueName(newName);
    nodesByName_.emplace(node->name, node);
    return node->name;
}

void Scene::removeFromNameIndex(const std::shared_ptr<Node>& node) {
    // The name is free again: numbering may have to come back to it.
    const auto [stem, number] = numberedName(node->name);
    auto hint = takenBelow_.find(stem);
    if (hint != takenBelow_.end() && number > 0 && number < hint->second) hint->second = number;
    auto range = nodesByName_.equal_range(node->name);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.lock() == node) {
            nodesByName_.erase(it);
            return;
        }
    }
}

MStatus Scene::addParent(const std::shared_ptr<Node>& child, const std::shared_ptr<Node>& parent) {
    if (!child || !parent || !child->isDag() || !parent->isDag()) return MS::kInvalidParameter;
    if (parent != world_ && !parent->isTransform()) return MS::kInvalidParameter;
    for (const auto& existing : child->parents)
        if (existing.lock() == parent) return MS::kInvalidParameter;
    // No cycles: the parent must not be below the child (which a childless node, such as
    // one just made, cannot have).
    std::vector<Node*> pending;
    if (parent == child) return MS::kInvalidParameter;
    if (!child->children.empty()) pending.push_back(parent.get());
    while (!pending.empty()) {
        Node* current = pending.back();
        pending.pop_back();
        if (current == child.get()) return MS::kInvalidParameter;
        for (const auto& up : current->parents)
            if (auto locked = up.lock()) pending.push_back(locked.get());
    }
    if (parent == world_) {
        if (!child->parents.empty()) return MS::kInvalidParameter;
    } else if (child->parents.empty()) {
        auto& topLevel = world_->children;
        auto found = findChild(*world_, child);
        if (found != topLevel.end()) topLevel.erase(found);
    }
    if (parent != world_) child->parents.push_back(parent);
    parent->children.push_back(child);
    dirtyPlacement(child);
    return MS::kSuccess;
}

void Scene::placeNewNode(const std::shared_ptr<Node>& node, const std::shared_ptr<Node>& parent) {
    // Only a transform takes children; under anything else the node stays under the world.
    if (parent && parent->isTransform()) {
        node->parents.push_back(parent);
        parent->children.push_back(node);
    } else {
        world_->children.push_back(node);
    }
    // Nothing reads from a node just made and everything it computes is out of date already:
    // only its parent matrix has to be marked, not followed through the graph.
    markPlacementOutOfDate(node);
}

MStatus Scene::removeParent(const std::shared_ptr<Node>& child,
                            const std::shared_ptr<Node>& parent) {
    return detachFromParent(child, parent, true);
}

MStatus Scene::detachFromParent(const std::shared_ptr<Node>& child,
                                const std::shared_ptr<Node>& parent, bool dirty) {
    if (!child || !parent) return MS::kInvalidParameter;
    auto& siblings = parent->children;
    auto found = findChild(*parent, child);
    if (found == siblings.end()) return MS::kInvalidParameter;
    siblings.erase(found);
    child->parents.erase(std::remove_if(child->parents.begin(), child->parents.end(),
                                        [&](const auto& ref) { return ref.lock() == parent; }),
                         child->parents.end());
    if (dirty) dirtyPlacement(child);
    return MS::kSuccess;
}

void Scene::reset() {
    // The newest first, each with its children, as deleting them one by one would.
    const std::vector<std::shared_ptr<Node>> all = nodes();
    for (auto it = all.rbegin(); it != all.rend(); ++it) deleteNode(*it);
    closeListGaps();
    takenBelow_.clear();
    world_->children.clear();
    activeSelection.clear();
    resetSceneUnits();
    createDefaultNodes(*this);
}

}  // namespace host
