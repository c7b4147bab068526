/*
 * Keeps a node type's attribute list and the record of which attributes affect which. Adding an
 * attribute checks names against the whole list, then stamps the attribute tree with its owner and
 * index, which nodes later use to find their storage. Dependencies are stored per type, so isA and
 * isAffected follow the base chain to include inherited ones.
 */
#include "dg/nodeType.h"

#include <algorithm>

namespace host {

namespace {

// Children share their top-level ancestor's index: if a compound lands at 3, its children carry 3
// too.
void claim(Attribute& attribute, const NodeType* owner, int topLevelIndex) {
    attribute.ownerType = owner;
    attribute.topLevelIndex = topLevelIndex;
    for (const auto& child : attribute.children) claim(*child, owner, topLevelIndex);
}

// Compares every attribute of one tree with every attribute of the other, long and short names
// alike, so a child may not reuse a name from anywhere in the type. Empty names never clash.
bool nameClashes(const Attribute& existing, const Attribute& added) {
    auto clashesWith = [&](const std::string& name) {
        return !name.empty() && (existing.name == name || existing.shortName == name);
    };
    if (clashesWith(added.name) || clashesWith(added.shortName)) return true;
    for (const auto& child : added.children)
        if (nameClashes(existing, *child)) return true;
    for (const auto& child : existing.children)
        if (nameClashes(*child, added)) return true;
    return false;
}

}  // namespace

MStatus NodeType::addAttribute(const std::shared_ptr<Attribute>& attribute) {
    if (!attribute || attribute->ownerType || attribute->parentAttribute())
        return MS::kInvalidParameter;
    for (const auto& existing : attributes)
        if (nameClashes(*existing, *attribute)) return MS::kInvalidParameter;
    // The size before the push is the position the attribute is about to take.
    claim(*attribute, this, static_cast<int>(attributes.size()));
    attributes.push_back(attribute);
    return MS::kSuccess;
}

MStatus NodeType::addAffects(const Attribute* from, const Attribute* to) {
    if (!from || !to) return MS::kInvalidParameter;
    // Repeating a pair changes nothing, and an output with several inputs enters
    // computedAttributes once.
    auto& list = affects[from];
    if (std::find(list.begin(), list.end(), to) == list.end()) list.push_back(to);
    if (std::find(computedAttributes.begin(), computedAttributes.end(), to) ==
        computedAttributes.end())
        computedAttributes.push_back(to);
    return MS::kSuccess;
}

std::shared_ptr<Attribute> NodeType::findAttribute(const std::string& attributeName) const {
    for (const auto& attribute : attributes)
        if (auto found = attribute->findDescendant(attributeName)) return found;
    return nullptr;
}

bool NodeType::isA(const std::string& typeName) const {
    for (const NodeType* type = this; type; type = type->base)
        if (type->name == typeName) return true;
    return false;
}

bool NodeType::isAffected(const Attribute* attribute) const {
    // Each type lists only the dependencies recorded on it, so an attribute computed by a base is
    // found further up.
    for (const NodeType* type = this; type; type = type->base) {
        const auto& list = type->computedAttributes;
        if (std::find(list.begin(), list.end(), attribute) != list.end()) return true;
    }
    return false;
}

}  // namespace host
