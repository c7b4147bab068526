#include "dg/evaluation.h"

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/dataBlockState.h"
#include "dg/scene.h"
#include "dg/storageOverlay.h"

#include <maya/MPxNode.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace host {

namespace {

// Attributes whose change a change of `attribute` implies: itself, its ancestors (a changed
// child changes its parent) and its descendants (a changed parent changes its children).
void collectRelated(const Attribute* attribute, std::vector<const Attribute*>& out) {
    for (auto current = attribute; current; current = current->parentAttribute().get())
        out.push_back(current);
    std::vector<const Attribute*> pending(attribute->children.size());
    for (size_t i = 0; i < attribute->children.size(); ++i)
        pending[i] = attribute->children[i].get();
    while (!pending.empty()) {
        const Attribute* child = pending.back();
        pending.pop_back();
        out.push_back(child);
        for (const auto& grandChild : child->children) pending.push_back(grandChild.get());
    }
}

// Marks every stored instance of the attribute dirty (all elements of array ancestors).
void markAttributeDirty(PlugData& data, const std::vector<const Attribute*>& chain, size_t level) {
    const Attribute* attribute = chain[level];
    auto descend = [&](PlugData& instance) {
        if (level + 1 == chain.size())
            markSubtreeDirty(instance);
        else
            markAttributeDirty(instance.children[static_cast<size_t>(chain[level + 1]->childIndex)],
                               chain, level + 1);
    };
    if (attribute->array) {
        data.dirty = true;
        for (auto& [index, element] : data.elements) descend(element);
    } else {
        descend(data);
    }
}

std::vector<const Attribute*> chainOf(const Attribute* attribute) {
    std::vector<const Attribute*> chain;
    for (auto current = attribute; current; current = current->parentAttribute().get())
        chain.insert(chain.begin(), current);
    return chain;
}

using Seen = std::set<std::pair<const Node*, PlugKey>>;

void propagate(const PlugRef& changed, Seen& seen);

// The inherited attributes of a DAG node's type (found through its bases): what a change of
// its world matrix dirties in its children.
std::pair<const Attribute*, const Attribute*> inheritedAttributes(const Node& node) {
    for (const NodeType* type = node.type.get(); type; type = type->base)
        if (type->inheritedOutput) return {type->inheritedOutput, type->inheritedInput};
    return {nullptr, nullptr};
}

// Marks a DAG node's inherited input (its parent matrix) out of date, and what depends on it.
void dirtyInheritedInput(const std::shared_ptr<Node>& node, Seen& seen) {
    const Attribute* input = inheritedAttributes(*node).second;
    if (!input || !node->alive) return;
    const int top = node->topLevelIndex(*input);
    if (top >= 0) markSubtreeDirty(node->data[static_cast<size_t>(top)]);
    auto attribute =
        std::static_pointer_cast<Attribute>(const_cast<Attribute*>(input)->shared_from_this());
    propagate(makePlugRef(node, attribute), seen);
}

void propagateToChildren(Node& node, Seen& seen) {
    for (const auto& child : node.children) dirtyInheritedInput(child, seen);
}

// A new time dirties every node that follows the scene's time through an input nothing feeds.
void propagateTimeChange(Seen& seen) {
    for (const auto& node : scene().nodes()) {
        if (!node->alive) continue;
        const Attribute* input = nullptr;
        for (const NodeType* type = node->type.get(); type && !input; type = type->base)
            input = type->timeInput;
        if (!input) continue;
        auto attribute =
            std::static_pointer_cast<Attribute>(const_cast<Attribute*>(input)->shared_from_this());
        PlugRef plug = makePlugRef(node, attribute);
        if (!node->incoming.count(plug.key())) propagate(plug, seen);
    }
}

void propagate(const PlugRef& changed, Seen& seen) {
    Node& node = *changed.node;
    // A thread shading through its own copies leaves the shared nodes to the caller.
    if (!mayChangeStorage(node)) return;
    if (!seen.emplace(&node, changed.key()).second) return;

    // Everything this plug feeds directly.
    for (const auto& [own, destination] : connectionsBelow(changed, false, true))
        propagate(destination, seen);
    for (auto parent = changed.attribute->parentAttribute(); parent;
         parent = parent->parentAttribute()) {
        PlugRef parentPlug = changed;
        parentPlug.attribute = parent;
        parentPlug.indices.resize(parentPlug.chain().size());
        for (const auto& destination : destinationsOf(parentPlug)) propagate(destination, seen);
    }

    // The node's attributes that depend on it, and what those feed.
    std::vector<const Attribute*> related;
    collectRelated(changed.attribute.get(), related);
    for (const Attribute* attribute : related) {
        for (const NodeType* type = node.type.get(); type; type = type->base) {
            auto found = type->affects.find(attribute);
            if (found == type->affects.end()) continue;
            for (const Attribute* affected : found->second) {
                const int top = node.topLevelIndex(*affected);
                if (top < 0) continue;
                markAttributeDirty(storageOf(node)[static_cast<size_t>(top)], chainOf(affected), 0);
                auto affectedPtr = std::static_pointer_cast<Attribute>(
                    const_cast<Attribute*>(affected)->shared_from_this());
                PlugRef affectedPlug = makePlugRef(changed.node, affectedPtr);
                if (!seen.emplace(&node, affectedPlug.key()).second) continue;
                for (const auto& [own, destination] : connectionsBelow(affectedPlug, false, true))
                    propagate(destination, seen);
                if (node.isDag() && affected == inheritedAttributes(node).first)
                    propagateToChildren(node, seen);
            }
        }
    }
    if (node.apiType() == MFn::kTime && changed.attribute->name == "outTime")
        propagateTimeChange(seen);
}

// Brings the plug up to date through a connection into a plug that contains it (its compound
// parent, the array element it belongs to); false when no such connection exists.
bool pullThroughConnectedAncestor(const PlugRef& plug) {
    PlugRef ancestor = plug;
    while (auto parent = ancestor.attribute->parentAttribute()) {
        ancestor.attribute = parent;
        ancestor.indices.pop_back();
        if (ancestor.node->incoming.count(ancestor.key())) {
            evaluatePlug(ancestor);
            return true;
        }
    }
    return false;
}

bool storeValue(const PlugRef& plug, Dirtying dirtying,
                const std::function<void(PlugData&)>& write) {
    if (plug.isNull() || !plug.node->alive || !plug.isFullySpecified()) return false;
    // An array plug holds its elements, not a value of its own.
    if (plug.attribute->array && plug.indices.back() < 0) return false;
    PlugData* storage = plug.node->plugData(plug, true);
    if (!storage || storage->locked) return false;
    write(*storage);
    storage->dirty = false;
    if (dirtying == Dirtying::Propagate) propagateDirty(plug);
    return true;
}

}  // namespace

void copyPlugData(const PlugData& from, PlugData& to) {
    to.number = from.number;
    to.text = from.text;
    to.hasText = from.hasText;
    to.data = from.data;
    to.dirty = false;
    if (to.children.size() == from.children.size())
        for (size_t i = 0; i < from.children.size(); ++i)
            copyPlugData(from.children[i], to.children[i]);
    for (const auto& [index, element] : from.elements) copyPlugData(element, to.elements[index]);
}

PlugData* evaluatePlug(const PlugRef& plug) {
    if (plug.isNull() || !plug.node->alive) return nullptr;
    Node& node = *plug.node;
    if (!plug.isFullySpecified()) return nullptr;

    // Nothing feeds the node: the value is its own, computed when out of date. This is most
    // of a renderer's shading reads, so the connection look-ups are skipped.
    if (node.incoming.empty()) {
        PlugData* storage = node.plugData(plug, true);
        if (storage && storage->dirty) {
            storage->dirty = false;
            if (node.behaviour) runCompute(plug);
            return node.plugData(plug, true);
        }
        return storage;
    }

    auto incoming = node.incoming.find(plug.key());
    if (incoming != node.incoming.end()) {
        PlugData* sourceData = evaluatePlug(incoming->second.other);
        PlugData* storage = node.plugData(plug, true);
        if (sourceData && storage) copyPlugData(*sourceData, *storage);
        return storage;
    }

    if (pullThroughConnectedAncestor(plug)) return node.plugData(plug, true);

    PlugData* storage = node.plugData(plug, true);
    if (!storage) return nullptr;

    // Parts of the plug may be connected on their own (a child, an element).
    const PlugKey prefix = plug.key();
    for (const auto& [ownPlug, source] : connectionsBelow(plug, true, false))
        if (ownPlug.key() != prefix) evaluatePlug(ownPlug);

    if (storage->dirty) {
        storage->dirty = false;
        if (node.behaviour) runCompute(plug);
    }
    return node.plugData(plug, true);
}

void dirtyPlacement(const std::shared_ptr<Node>& node) {
    if (!node || !node->isDag()) return;
    Seen seen;
    dirtyInheritedInput(node, seen);
}

void propagateDirty(const PlugRef& changed) {
    if (changed.isNull()) return;
    Seen seen;
    propagate(changed, seen);
}

bool setPlugNumber(const PlugRef& plug, double value, Dirtying dirtying) {
    const Attribute& attribute = *plug.attribute;
    if (attribute.isCompoundLike() || attribute.kind == AttributeKind::Message ||
        attribute.kind == AttributeKind::Typed)
        return false;
    const double stored = storedNumber(attribute, value);
    return storeValue(plug, dirtying, [&](PlugData& data) { data.number = stored; });
}

double storedNumber(const Attribute& attribute, double value) {
    const double clamped = attribute.clamp(value);
    if (attribute.numericType == NumericType::Boolean) return clamped != 0.0 ? 1.0 : 0.0;
    if (attribute.kind == AttributeKind::Enum || numericIsIntegral(attribute.numericType))
        return std::round(clamped);
    return clamped;
}

bool setPlugText(const PlugRef& plug, const std::string& value, Dirtying dirtying) {
    if (plug.attribute->kind != AttributeKind::Typed) return false;
    return storeValue(plug, dirtying, [&](PlugData& data) {
        data.text = value;
        data.hasText = true;
    });
}

bool setPlugData(const PlugRef& plug, const std::shared_ptr<Object>& value, Dirtying dirtying) {
    if (plug.attribute->kind != AttributeKind::Typed && plug.attribute->kind != AttributeKind::Matrix)
        return false;
    return storeValue(plug, dirtying, [&](PlugData& data) { data.data = value; });
}

}  // namespace host
