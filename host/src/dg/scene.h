#ifndef INKLINE_HOST_DG_SCENE_H
#define INKLINE_HOST_DG_SCENE_H

#include "dg/node.h"
#include "dg/nodeType.h"

#include <maya/MStatus.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

// One entry of the active selection: a DAG path (nodes from the top down) or a DG node.
struct SelectionItem {
    std::vector<std::shared_ptr<Node>> path;  // DAG path, or the single DG node
    bool isDag = false;
    bool operator==(const SelectionItem& other) const;
};

// The host's one scene: registered node types, every node in creation order, the world, and
// the active selection.
class Scene {
public:
    Scene();

    // --- types
    MStatus registerType(std::shared_ptr<NodeType> type);
    MStatus deregisterType(const std::string& typeName);
    std::shared_ptr<NodeType> findType(const std::string& typeName) const;
    std::shared_ptr<NodeType> findType(unsigned int typeId) const;
    // Every registered type, by name.
    std::vector<std::shared_ptr<NodeType>> types() const;
    // The type whose attributes `addAttribute` and `attributeAffects` are building now.
    NodeType* initializingType = nullptr;

    // --- nodes
    // Creates a node of a registered, non-abstract type. The name is made unique; an empty
    // name gives the type's default name. A DAG node is put under `parent` (the world if null).
    // Fails, with `error` set, for an unknown or abstract type or a creator that refuses.
    std::shared_ptr<Node> createNode(const std::string& typeName, const std::string& name,
                                     const std::shared_ptr<Node>& parent, std::string* error);
    // Deletes a node: its connections, its DAG children that have no other parent, its data.
    void deleteNode(std::shared_ptr<Node> node);
    // Renames a node; the name is made unique. Returns the name given.
    std::string renameNode(const std::shared_ptr<Node>& node, const std::string& newName);

    // The live nodes in creation order. Called where scene edits are made (never from a
    // shading thread): it drops the list's deleted nodes.
    const std::vector<std::shared_ptr<Node>>& nodes() const;
    std::shared_ptr<Node> world() const { return world_; }
    // Nodes of the given name, in creation order.
    std::vector<std::shared_ptr<Node>> nodesNamed(const std::string& nodeName) const;
    // Whether a live node has the name.
    bool nameTaken(const std::string& nodeName) const;
    // A name not used by any node, made from `wanted` the way the host numbers names.
    std::string uniqueName(const std::string& wanted) const;
    // Number of live nodes whose type is the given one.
    size_t nodeCountOfType(const std::string& typeName) const;

    // --- DAG
    // Adds `parent` as a parent of `child` (an instance when the child already has parents).
    MStatus addParent(const std::shared_ptr<Node>& child, const std::shared_ptr<Node>& parent);
    MStatus removeParent(const std::shared_ptr<Node>& child, const std::shared_ptr<Node>& parent);

    // --- selection
    std::vector<SelectionItem> activeSelection;

    // Deletes every node and restores the new-scene state (world and default nodes).
    void reset();

private:
    // Puts a DAG node just made under `parent`, or the world when that is null or no
    // transform.
    void placeNewNode(const std::shared_ptr<Node>& node, const std::shared_ptr<Node>& parent);
    // Deletes one node whose single-parent children are already gone.
    void deleteOne(const std::shared_ptr<Node>& node);
    void removeFromNameIndex(const std::shared_ptr<Node>& node);
    // removeParent, marking what the child's placement feeds out of date when `dirty` is set.
    MStatus detachFromParent(const std::shared_ptr<Node>& child,
                             const std::shared_ptr<Node>& parent, bool dirty);
    // Closes the empty places of the node list, keeping the order of the nodes.
    void closeListGaps() const;
    // Splits a name into its stem and trailing number (0 when it has none, or one too long to
    // count up).
    static std::pair<std::string, unsigned long long> numberedName(const std::string& name);

    std::map<std::string, std::shared_ptr<NodeType>> typesByName_;
    std::map<unsigned int, std::shared_ptr<NodeType>> typesById_;
    // Every node in creation order, beside its creation number. A deleted node leaves an empty
    // place, found by its number, that goes when the list is next read or holds more empty
    // places than nodes: deleting thousands costs no list search or shift each.
    mutable std::vector<std::shared_ptr<Node>> nodes_;
    mutable std::vector<unsigned long> listedNumbers_;
    mutable size_t emptyListed_ = 0;
    std::unordered_multimap<std::string, std::weak_ptr<Node>> nodesByName_;
    // Per name stem, a number below which every numbered name of the stem is taken, so that
    // numbering the thousandth node of a kind does not try every number below it.
    mutable std::unordered_map<std::string, unsigned long long> takenBelow_;
    std::shared_ptr<Node> world_;
    unsigned long nextCreationNumber_ = 1;
};

Scene& scene();

}  // namespace host

#endif
