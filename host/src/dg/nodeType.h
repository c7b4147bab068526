#ifndef INKLINE_HOST_DG_NODETYPE_H
#define INKLINE_HOST_DG_NODETYPE_H

#include "dg/attribute.h"

#include <maya/MBoundingBox.h>
#include <maya/MFn.h>
#include <maya/MMatrix.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

struct PlugData;
class PluginRecord;
class Node;

// Where a type comes from and what its nodes are.
enum class NodeKind { BuiltIn, PluginDepend, PluginLocator };

// A registered node type: names, ids, attributes in the order they were added (base type's
// first), attribute dependencies, and how to make the node's behaviour object.
class NodeType {
public:
    std::string name;
    unsigned int typeId = 0;
    MFn::Type apiType = MFn::kDependencyNode;
    NodeKind kind = NodeKind::BuiltIn;
    bool isDag = false;
    bool isShape = false;
    bool isAbstract = false;  // a base type only, no nodes of its own
    std::string classification;
    const NodeType* base = nullptr;
    PluginRecord* plugin = nullptr;  // registering plug-in; null for built-ins

    // Makes the behaviour object (MPxNode) of a new node; may return null to refuse.
    std::function<MPxNode*()> creator;
    // The object-space bounding box of a node of this type (shapes with geometry); false when
    // it has none.
    std::function<bool(Node&, MBoundingBox&)> boundingBox;
    // The local matrix of a DAG node of this type, where it is not a transform's (a joint's);
    // unset for the transform's own.
    std::function<MMatrix(Node&)> localMatrix;

    // An input that follows the scene's time (time1.outTime) while nothing feeds it, as an
    // animation curve does: a time change dirties what it affects.
    const Attribute* timeInput = nullptr;
    // For DAG types: a change of `inheritedOutput` (the world matrix) dirties
    // `inheritedInput` (the parent matrix) of every DAG child. Found through the bases.
    const Attribute* inheritedOutput = nullptr;
    const Attribute* inheritedInput = nullptr;

    // Top-level attributes, the base type's first. An attribute's topLevelIndex is its position.
    std::vector<std::shared_ptr<Attribute>> attributes;
    // attribute -> attributes it affects (both static to this type or its bases)
    std::map<const Attribute*, std::vector<const Attribute*>> affects;

    // Adds a top-level attribute (and its children) to the type. Fails on a name that is
    // already used or an attribute that belongs elsewhere.
    MStatus addAttribute(const std::shared_ptr<Attribute>& attribute);
    // Records that changing `from` dirties `to`.
    MStatus addAffects(const Attribute* from, const Attribute* to);

    // Finds a top-level or child attribute by long or short name.
    std::shared_ptr<Attribute> findAttribute(const std::string& attributeName) const;
    // Whether the type is, or derives from, the named type.
    bool isA(const std::string& typeName) const;
    // Whether any attribute affects the given one (so it is computed).
    bool isAffected(const Attribute* attribute) const;

    std::vector<const Attribute*> computedAttributes;  // cached list of affected attributes

    // The storage a new node of the type starts with: every attribute at its default, the
    // computed ones out of date. Made once and copied, as thousands of nodes of one type
    // (the strokes of a frame) are made at a time.
    std::vector<PlugData> newNodeData() const;

private:
    // Attributes by long and short name, the first in findAttribute's order winning, for the
    // first `namedCount_` top-level attributes; extended when attributes were added since.
    mutable std::mutex namesMutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<Attribute>> byName_;
    mutable std::atomic<size_t> namedCount_{0};
    mutable std::mutex newDataMutex_;
    mutable std::shared_ptr<const std::vector<PlugData>> newData_;
    mutable unsigned long newDataEdit_ = 0;
    mutable size_t newDataAttributes_ = 0;
};

}  // namespace host

#endif
