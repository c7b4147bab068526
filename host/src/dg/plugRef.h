#ifndef INKLINE_HOST_DG_PLUGREF_H
#define INKLINE_HOST_DG_PLUGREF_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace host {

class Attribute;
class Node;

// Identifies a plug within its node: the attribute chain from the top-level attribute down to
// the plug's attribute, each with its logical index (-1 where none is chosen or not an array).
using PlugKey = std::vector<std::pair<const Attribute*, int>>;

// A plug: a node, an attribute of it, and the logical indices of the array attributes on the
// way down from the top-level attribute (parallel to the chain, -1 where none).
struct PlugRef {
    std::shared_ptr<Node> node;
    std::shared_ptr<Attribute> attribute;
    std::vector<int> indices;

    bool isNull() const { return !node || !attribute; }
    // The attribute chain from the top-level attribute down to `attribute`.
    std::vector<const Attribute*> chain() const;
    PlugKey key() const;
    // True when every array attribute on the chain, except possibly the last, has an index.
    bool isFullySpecified() const;
    bool operator==(const PlugRef& other) const;
};

// The attribute chain of a plug, top-level attribute first, held without a heap allocation
// for the usual depths: for the paths that walk a plug on every read.
class AttributeChain {
public:
    explicit AttributeChain(const Attribute* attribute);

    size_t size() const { return size_; }
    // Level 0 is the top-level attribute.
    const Attribute* operator[](size_t level) const {
        return deeper_.empty() ? inline_[size_ - 1 - level] : deeper_[size_ - 1 - level];
    }
    const Attribute* front() const { return (*this)[0]; }

private:
    static constexpr size_t kInlineDepth = 8;
    // Bottom-up: the attribute itself first.
    const Attribute* inline_[kInlineDepth] = {};
    std::vector<const Attribute*> deeper_;  // used instead when the chain is deeper
    size_t size_ = 0;
};

// Makes a plug for an attribute of a node with no indices chosen.
PlugRef makePlugRef(const std::shared_ptr<Node>& node, const std::shared_ptr<Attribute>& attribute);

}  // namespace host

#endif
