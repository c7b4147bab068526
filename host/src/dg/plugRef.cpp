/*
 * Follows a plug's attribute up through its parents to build its chain, its key and its index
 * list. The walk goes bottom-up while indices run from the top level down, so the results are
 * reversed or the level is counted backwards. Equality rests on the key, which evens out index
 * lists of different lengths.
 */
#include "dg/plugRef.h"

#include "dg/attribute.h"

#include <algorithm>

namespace host {

AttributeChain::AttributeChain(const Attribute* attribute) {
    for (const Attribute* current = attribute; current; current = current->parentInChain()) {
        // On reaching a ninth attribute, the eight inline ones are copied over once, since reading
        // uses only deeper_ as soon as it is not empty.
        if (size_ == kInlineDepth) deeper_.assign(inline_, inline_ + kInlineDepth);
        if (size_ < kInlineDepth)
            inline_[size_] = current;
        else
            deeper_.push_back(current);
        ++size_;
    }
}

std::vector<const Attribute*> PlugRef::chain() const {
    std::vector<const Attribute*> attributes;
    for (auto current = attribute; current; current = current->parentAttribute())
        attributes.push_back(current.get());
    std::reverse(attributes.begin(), attributes.end());
    return attributes;
}

PlugKey PlugRef::key() const {
    PlugKey result;
    const AttributeChain attributes(attribute.get());
    result.reserve(attributes.size());
    // A missing index counts as -1, so an empty list and one holding only -1 give equal keys.
    for (size_t i = 0; i < attributes.size(); ++i)
        result.emplace_back(attributes[i], i < indices.size() ? indices[i] : -1);
    return result;
}

bool PlugRef::isFullySpecified() const {
    if (!attribute) return true;
    // Only the ancestors need an index: the plug itself may be a whole array.
    size_t level = attribute->chainDepth() - 1;
    // With a chainDepth of 3, level starts at 2 and drops before each check, so indices[1] is
    // tested, then indices[0].
    for (const Attribute* above = attribute->parentInChain(); above;
         above = above->parentInChain()) {
        --level;
        if (above->array && (level >= indices.size() || indices[level] < 0)) return false;
    }
    return true;
}

bool PlugRef::operator==(const PlugRef& other) const {
    return node == other.node && attribute == other.attribute && key() == other.key();
}

PlugRef makePlugRef(const std::shared_ptr<Node>& node, const std::shared_ptr<Attribute>& attribute) {
    PlugRef plug;
    plug.node = node;
    plug.attribute = attribute;
    size_t depth = 0;
    for (auto current = attribute; current; current = current->parentAttribute()) ++depth;
    plug.indices.assign(depth, -1);
    return plug;
}

}  // namespace host
