#include "dg/evaluation.h"

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/dataBlockState.h"
#include "dg/plugAccess.h"
#include "dg/scene.h"
#include "dg/storageOverlay.h"

#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MPxNode.h>
#include <maya/MString.h>

#include <atomic>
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

// The inherited attributes of a DAG node's type (found through its bases): what a change of
// its world matrix dirties in its children.
std::pair<const Attribute*, const Attribute*> inheritedAttributes(const Node& node) {
    for (const NodeType* type = node.type.get(); type; type = type->base)
        if (type->inheritedOutput) return {type->inheritedOutput, type->inheritedInput};
    return {nullptr, nullptr};
}

// Marks a DAG node's inherited input (its parent matrix) out of date, and queues it so that
// what depends on it is marked too.
void queueInheritedInput(const std::shared_ptr<Node>& node, std::vector<PlugRef>& pending) {
    const Attribute* input = inheritedAttributes(*node).second;
    if (!input || !node->alive) return;
    const int top = node->topLevelIndex(*input);
    if (top >= 0) markSubtreeDirty(node->data[static_cast<size_t>(top)]);
    auto attribute =
        std::static_pointer_cast<Attribute>(const_cast<Attribute*>(input)->shared_from_this());
    pending.push_back(makePlugRef(node, attribute));
}

// A new time: queues every node that follows the scene's time through an input nothing feeds.
void queueTimeFollowers(std::vector<PlugRef>& pending) {
    for (const auto& node : scene().nodes()) {
        if (!node->alive) continue;
        const Attribute* input = nullptr;
        for (const NodeType* type = node->type.get(); type && !input; type = type->base)
            input = type->timeInput;
        if (!input) continue;
        auto attribute =
            std::static_pointer_cast<Attribute>(const_cast<Attribute*>(input)->shared_from_this());
        PlugRef plug = makePlugRef(node, attribute);
        if (!node->incoming.count(plug.key())) pending.push_back(std::move(plug));
    }
}

const Attribute* topOf(const Attribute& attribute) {
    const Attribute* top = &attribute;
    while (top->parentInChain()) top = top->parentInChain();
    return top;
}

// Whether a change of the plug marks nothing at all: its node feeds no connection, and neither
// the plug's attribute nor one it is part of or holds affects another. Most writes are such
// (the settings of a node just made), and they skip the walk.
bool affectsAnother(const NodeType* type, const Attribute* attribute) {
    for (; type; type = type->base)
        if (type->affects.count(attribute)) return true;
    return false;
}

bool affectsBelow(const NodeType* type, const Attribute* attribute) {
    for (const auto& child : attribute->children)
        if (affectsAnother(type, child.get()) || affectsBelow(type, child.get())) return true;
    return false;
}

// The same attributes as collectRelated's, looked at without listing them: this runs for
// every value written.
bool changesNothingElse(const PlugRef& changed) {
    const Node& node = *changed.node;
    if (!node.outgoing.empty()) return false;
    if (node.apiType() == MFn::kTime) return false;
    const NodeType* type = node.type.get();
    for (const Attribute* current = changed.attribute.get(); current;
         current = current->parentInChain())
        if (affectsAnother(type, current)) return false;
    return !affectsBelow(type, changed.attribute.get());
}

// Walks with a list of pending plugs rather than recursion: a chain of thousands of
// connections would otherwise nest a call per link.
void propagate(const PlugRef& start) {
    if (changesNothingElse(start)) return;
    Seen seen;
    std::vector<PlugRef> pending{start};
    while (!pending.empty()) {
        const PlugRef changed = std::move(pending.back());
        pending.pop_back();
        Node& node = *changed.node;
        // A thread shading through its own copies leaves the shared nodes to the caller.
        if (!mayChangeStorage(node)) continue;
        if (!seen.emplace(&node, changed.key()).second) continue;

        // Everything this plug feeds directly.
        for (auto& [own, destination] : connectionsBelow(changed, false, true))
            pending.push_back(std::move(destination));
        for (auto parent = changed.attribute->parentAttribute(); parent;
             parent = parent->parentAttribute()) {
            PlugRef parentPlug = changed;
            parentPlug.attribute = parent;
            parentPlug.indices.resize(parentPlug.chain().size());
            for (auto& destination : destinationsOf(parentPlug))
                pending.push_back(std::move(destination));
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
                    markAttributeDirty(storageOf(node)[static_cast<size_t>(top)], chainOf(affected),
                                       0);
                    auto affectedPtr = std::static_pointer_cast<Attribute>(
                        const_cast<Attribute*>(affected)->shared_from_this());
                    PlugRef affectedPlug = makePlugRef(changed.node, affectedPtr);
                    if (!seen.emplace(&node, affectedPlug.key()).second) continue;
                    for (auto& [own, destination] : connectionsBelow(affectedPlug, false, true))
                        pending.push_back(std::move(destination));
                    if (node.isDag() && affected == inheritedAttributes(node).first)
                        for (const auto& child : node.children) queueInheritedInput(child, pending);
                }
            }
        }
        if (node.apiType() == MFn::kTime && changed.attribute->name == "outTime")
            queueTimeFollowers(pending);
    }
}

// One pull is a top-level evaluation with everything it evaluates on the way; each plug is
// brought up to date at most once in it, so a cycle of connections ends where it started.
// Shading threads pull through their own copies of the materials at the same time, so a
// pull's state is the thread's own and each pull takes a stamp no other pull has.
std::atomic<unsigned long> pullsBegun{0};
thread_local unsigned long currentPull = 0;
thread_local int pullDepth = 0;
thread_local bool cycleReported = false;
// Deeper than this, a pull first evaluates what lies upstream, deepest first, with a list of
// pending plugs instead of one nested call per link.
constexpr int deepPull = 64;
thread_local bool walkingUpstream = false;

// Stamps are handed to a thread in blocks, so that threads shading at once do not contend for
// the shared count on every sample.
constexpr unsigned long pullStampBlock = 4096;
thread_local unsigned long nextPullStamp = 0;
thread_local unsigned long pullStampsEnd = 0;

unsigned long newPullStamp() {
    if (nextPullStamp == pullStampsEnd) {
        nextPullStamp = pullsBegun.fetch_add(pullStampBlock) + 1;
        pullStampsEnd = nextPullStamp + pullStampBlock;
    }
    return nextPullStamp++;
}

class PullLevel {
public:
    PullLevel() {
        if (pullDepth++ == 0) {
            currentPull = newPullStamp();
            cycleReported = false;
        }
    }
    ~PullLevel() { --pullDepth; }
    PullLevel(const PullLevel&) = delete;
    PullLevel& operator=(const PullLevel&) = delete;
};

void reportCycle(const PlugRef& plug) {
    if (cycleReported) return;
    cycleReported = true;
    MGlobal::displayWarning(MString("cycle of connections through ") +
                            PlugAccess::wrap(plug).name() +
                            ": each plug on it is evaluated once, from the values it holds");
}

// The connected plug that contains this one (its compound parent, the array element it
// belongs to), or a null plug.
PlugRef connectedAncestor(const PlugRef& plug) {
    PlugRef ancestor = plug;
    while (auto parent = ancestor.attribute->parentAttribute()) {
        ancestor.attribute = parent;
        ancestor.indices.pop_back();
        if (ancestor.node->incoming.count(ancestor.key())) return ancestor;
    }
    return PlugRef();
}

void beginEvaluation(const PlugRef& plug) {
    if (PlugData* storage = plug.node->plugData(plug, true)) {
        storage->pull = currentPull;
        storage->evaluating = true;
    }
}

PlugData* finishEvaluation(const PlugRef& plug) {
    PlugData* storage = plug.node->plugData(plug, true);
    if (storage) storage->evaluating = false;
    return storage;
}

// Brought up to date in this pull, or being brought up to date further up the pull.
bool settledInPull(const PlugData* storage) {
    return storage && storage->pull == currentPull && (storage->evaluating || !storage->dirty);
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

namespace {

// The plug's own evaluation, its source, ancestor or parts already marked as in this pull.
void evaluateMarked(const PlugRef& plug) {
    Node& node = *plug.node;
    auto incoming = node.incoming.find(plug.key());
    if (incoming != node.incoming.end()) {
        PlugData* sourceData = evaluatePlug(incoming->second.other);
        PlugData* storage = node.plugData(plug, true);
        if (sourceData && storage && sourceData != storage) copyPlugData(*sourceData, *storage);
        return;
    }

    const PlugRef ancestor = connectedAncestor(plug);
    if (!ancestor.isNull()) {
        evaluatePlug(ancestor);
        return;
    }

    PlugData* storage = node.plugData(plug, true);
    if (!storage) return;

    // Parts of the plug may be connected on their own (a child, an element).
    const PlugKey prefix = plug.key();
    for (const auto& [ownPlug, source] : connectionsBelow(plug, true, false))
        if (ownPlug.key() != prefix) evaluatePlug(ownPlug);

    storage = node.plugData(plug, true);
    if (storage && storage->dirty) {
        storage->dirty = false;
        if (node.behaviour) runCompute(plug);
    }
}

// What a plug's evaluation reads from other plugs: its source, the connected plug containing
// it, its connected parts and, when it is to be computed, the node's connected inputs.
std::vector<PlugRef> upstreamOf(const PlugRef& plug) {
    Node& node = *plug.node;
    auto incoming = node.incoming.find(plug.key());
    if (incoming != node.incoming.end()) return {incoming->second.other};
    PlugRef ancestor = connectedAncestor(plug);
    if (!ancestor.isNull()) return {std::move(ancestor)};
    std::vector<PlugRef> result;
    const PlugKey prefix = plug.key();
    for (auto& [ownPlug, source] : connectionsBelow(plug, true, false))
        if (ownPlug.key() != prefix) result.push_back(std::move(ownPlug));
    const PlugData* storage = node.plugData(plug, false);
    if (node.behaviour && storage && storage->dirty)
        for (const auto& [key, connection] : node.incoming) result.push_back(connection.plug);
    return result;
}

// Evaluates the plug and everything upstream of it, deepest first, so that each evaluation
// finds what it reads already up to date and nests a level or two only.
PlugData* evaluateUpstream(const PlugRef& root) {
    struct Walking {
        Walking() { walkingUpstream = true; }
        ~Walking() { walkingUpstream = false; }
    } walking;
    struct Step {
        PlugRef plug;
        bool inputsDone;
    };
    std::vector<Step> steps{{root, false}};
    while (!steps.empty()) {
        Step step = std::move(steps.back());
        steps.pop_back();
        if (step.inputsDone) {
            evaluateMarked(step.plug);
            finishEvaluation(step.plug);
            continue;
        }
        const PlugRef& plug = step.plug;
        if (plug.isNull() || !plug.node->alive || !plug.isFullySpecified()) continue;
        if (settledInPull(plug.node->plugData(plug, false))) continue;
        beginEvaluation(plug);
        std::vector<PlugRef> inputs = upstreamOf(plug);
        steps.push_back({std::move(step.plug), true});
        for (PlugRef& input : inputs) steps.push_back({std::move(input), false});
    }
    return root.node->plugData(root, true);
}

}  // namespace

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

    PullLevel level;
    PlugData* storage = node.plugData(plug, true);
    if (settledInPull(storage)) {
        if (storage->evaluating) reportCycle(plug);
        return storage;
    }
    if (pullDepth > deepPull && !walkingUpstream) return evaluateUpstream(plug);
    if (!node.hasInputsIn(topOf(*plug.attribute))) {
        // Nothing feeds the plug, its ancestors or its parts (a shader's inputs and outputs
        // beside its connected pen): its value is its own, as when nothing feeds the node.
        if (!storage || !storage->dirty) return storage;
        storage->pull = currentPull;
        storage->evaluating = true;
        storage->dirty = false;
        if (node.behaviour) runCompute(plug);
        return finishEvaluation(plug);
    }
    beginEvaluation(plug);
    evaluateMarked(plug);
    return finishEvaluation(plug);
}

void dirtyPlacement(const std::shared_ptr<Node>& node) {
    if (!node || !node->isDag()) return;
    std::vector<PlugRef> pending;
    queueInheritedInput(node, pending);
    for (const PlugRef& plug : pending) propagate(plug);
}

void markPlacementOutOfDate(const std::shared_ptr<Node>& node) {
    if (!node || !node->isDag()) return;
    std::vector<PlugRef> ignored;
    queueInheritedInput(node, ignored);
}

void propagateDirty(const PlugRef& changed) {
    if (changed.isNull()) return;
    propagate(changed);
}

bool setPlugNumber(const PlugRef& plug, double value, Dirtying dirtying) {
    const Attribute& attribute = *plug.attribute;
    if (attribute.isCompoundLike() || attribute.kind == AttributeKind::Message ||
        attribute.kind == AttributeKind::Typed || !attribute.holds(value))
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
