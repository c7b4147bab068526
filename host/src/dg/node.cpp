/*
 * Node storage is kept in one slot per top-level attribute, with the type's attributes first and
 * the node's dynamic ones after them in the order they were added. Finding a plug's value means
 * turning its top attribute into a slot index, then descending through array elements and compound
 * children. Adding or removing a dynamic attribute must therefore change the attribute list and
 * the slots together. A separate sorted list counts the inputs under each top-level attribute, so
 * that their presence can be tested with a binary search.
 */
#include "dg/node.h"

#include "dg/packedElements.h"
#include "dg/storageOverlay.h"

#include <maya/MPxNode.h>

#include <algorithm>
#include <functional>

namespace host {

Node::Node(std::shared_ptr<NodeType> nodeType, std::string nodeName)
    : type(std::move(nodeType)), name(std::move(nodeName)) {
    // Reads the member, because the nodeType parameter has already been moved from and is empty
    // here.
    data = type->newNodeData();
}

Node::~Node() = default;

std::shared_ptr<Attribute> Node::findAttribute(const std::string& attributeName) const {
    // The type's attributes are searched first, so they win over dynamic ones of the same name.
    if (auto found = type->findAttribute(attributeName)) return found;
    for (const auto& attribute : dynamicAttributes)
        if (auto found = attribute->findDescendant(attributeName)) return found;
    return nullptr;
}

int Node::topLevelIndex(const Attribute& attribute) const {
    const Attribute* top = &attribute;
    while (top->parentInChain()) top = top->parentInChain();
    if (!top->dynamic) {
        // An attribute may belong to the node's type or to one of its bases. One owned by an
        // unrelated type gets -1, even though it carries an index of its own.
        for (const NodeType* owner = type.get(); owner; owner = owner->base)
            if (top->ownerType == owner) return top->topLevelIndex;
        return -1;
    }
    for (size_t i = 0; i < dynamicAttributes.size(); ++i)
        if (dynamicAttributes[i].get() == top) return static_cast<int>(type->attributes.size() + i);
    return -1;
}

bool Node::hasAttribute(const Attribute& attribute) const { return topLevelIndex(attribute) >= 0; }

std::vector<std::shared_ptr<Attribute>> Node::topLevelAttributes() const {
    // This order matches the slot order that topLevelIndex computes.
    std::vector<std::shared_ptr<Attribute>> all = type->attributes;
    all.insert(all.end(), dynamicAttributes.begin(), dynamicAttributes.end());
    return all;
}

bool Node::addDynamicAttribute(const std::shared_ptr<Attribute>& attribute) {
    // Only a free-standing top-level attribute is accepted, neither owned by a type nor a child of
    // a compound.
    if (!attribute || attribute->ownerType || attribute->parentAttribute()) return false;
    // Both names are looked up among all attributes and their descendants, so a clash with a
    // nested child is refused too.
    if (findAttribute(attribute->name) ||
        (!attribute->shortName.empty() && findAttribute(attribute->shortName)))
        return false;
    attribute->dynamic = true;
    dynamicAttributes.push_back(attribute);
    // The new slot goes at the end, just as the attribute does in its list, which keeps the two
    // aligned.
    data.emplace_back();
    initializePlugData(data.back(), *attribute);
    return true;
}

bool Node::removeDynamicAttribute(const std::shared_ptr<Attribute>& attribute) {
    auto found = std::find(dynamicAttributes.begin(), dynamicAttributes.end(), attribute);
    if (found == dynamicAttributes.end()) return false;
    // Computed before the erase, which invalidates the iterator. Later dynamic attributes then
    // move down one slot along with their data, and a plug still naming the removed attribute no
    // longer resolves.
    const size_t index = type->attributes.size() +
                         static_cast<size_t>(found - dynamicAttributes.begin());
    dynamicAttributes.erase(found);
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

namespace {

auto inputsOf(const std::vector<std::pair<const Attribute*, unsigned int>>& inputs,
              const Attribute* top) {
    return std::lower_bound(inputs.begin(), inputs.end(), top,
                            [](const auto& entry, const Attribute* wanted) {
                                // std::less gives a total order even for pointers to unrelated
                                // objects, which the built-in comparison does not promise.
                                return std::less<const Attribute*>()(entry.first, wanted);
                            });
}

}  // namespace

bool Node::hasInputsIn(const Attribute* top) const {
    const auto found = inputsOf(inputsByTop, top);
    // The lower bound may land on the next larger pointer, so equality has to be checked as well.
    // Entries are erased at zero, so being present means having at least one input.
    return found != inputsByTop.end() && found->first == top;
}

void Node::noteInput(const PlugKey& key) {
    if (key.empty()) return;
    const Attribute* top = key.front().first;
    const auto found = inputsOf(inputsByTop, top);
    if (found != inputsByTop.end() && found->first == top)
        ++inputsByTop[static_cast<size_t>(found - inputsByTop.begin())].second;
    else
        inputsByTop.insert(found, {top, 1});
}

void Node::forgetInput(const PlugKey& key) {
    if (key.empty()) return;
    const Attribute* top = key.front().first;
    const auto found = inputsOf(inputsByTop, top);
    if (found == inputsByTop.end() || found->first != top) return;
    const size_t place = static_cast<size_t>(found - inputsByTop.begin());
    // Two inputs under one attribute give a count of 2: the first call leaves 1 and the entry
    // stays, the second reaches 0 and removes it.
    if (--inputsByTop[place].second == 0)
        inputsByTop.erase(inputsByTop.begin() + static_cast<std::ptrdiff_t>(place));
}

// Returns null for an attribute the node lacks, for an array element above the last level with no
// index chosen, and for a missing element unless create is set. Even without create, a lookup can
// change storage by expanding packed elements.
PlugData* Node::plugData(const PlugRef& plug, bool create) {
    if (!plug.attribute) return nullptr;
    // A plain top-level attribute is its own storage: most reads of a compute.
    if (!plug.attribute->parentInChain() && !plug.attribute->array) {
        const int top = topLevelIndex(*plug.attribute);
        return top < 0 ? nullptr : &storageOf(*this)[static_cast<size_t>(top)];
    }
    const AttributeChain attributes(plug.attribute.get());
    const int top = topLevelIndex(*attributes.front());
    if (top < 0) return nullptr;
    PlugData* current = &storageOf(*this)[static_cast<size_t>(top)];
    for (size_t level = 0; level < attributes.size(); ++level) {
        const Attribute* attribute = attributes[level];
        // At this point current is the parent's storage, or the chosen element's if the parent is
        // an array. For a[2].b, level 0 moves to element 2 and level 1 to its child b.
        if (level > 0) current = &current->children[static_cast<size_t>(attribute->childIndex)];
        // Plugs see ordinary elements: a packed run turns into them on first reach.
        if (attribute->array && current->data) expandPackedElements(*current, *attribute);
        // A missing index counts as -1, meaning not chosen. At the last level that yields the
        // array's own storage instead of an element's.
        const int index = level < plug.indices.size() ? plug.indices[level] : -1;
        if (attribute->array && index >= 0) {
            auto element = current->elements.find(static_cast<unsigned int>(index));
            if (element == current->elements.end()) {
                // Elements are sparse, so a read of an index never written returns null and does
                // not add it to the array.
                if (!create) return nullptr;
                element = current->elements.emplace(static_cast<unsigned int>(index), PlugData())
                              .first;
                initializePlugData(element->second, *attribute, true);
                // A new element of an out-of-date computed array is out of date too.
                if (current->dirty) markSubtreeDirty(element->second);
            }
            current = &element->second;
        } else if (attribute->array && level + 1 < attributes.size()) {
            // A child of an array element whose index is not chosen has no storage.
            return nullptr;
        }
    }
    return current;
}

}  // namespace host
