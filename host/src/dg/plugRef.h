#ifndef INKLINE_HOST_DG_PLUGREF_H
#define INKLINE_HOST_DG_PLUGREF_H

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

// Makes a plug for an attribute of a node with no indices chosen.
PlugRef makePlugRef(const std::shared_ptr<Node>& node, const std::shared_ptr<Attribute>& attribute);

}  // namespace host

#endif
