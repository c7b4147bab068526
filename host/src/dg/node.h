#ifndef INKLINE_HOST_DG_NODE_H
#define INKLINE_HOST_DG_NODE_H

#include "core/object.h"
#include "dg/nodeType.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

// One node of the scene: its type, name, stored attribute values, connections, behaviour
// object and, for DAG nodes, parents and children.
class Node : public Object {
public:
    Node(std::shared_ptr<NodeType> nodeType, std::string nodeName);
    ~Node() override;

    MFn::Type apiType() const override { return type->apiType; }
    bool isAlive() const override { return alive; }

    std::shared_ptr<NodeType> type;
    std::string name;
    bool alive = true;
    unsigned long creationNumber = 0;

    // The behaviour object: compute and the other virtual operations. Plug-in nodes get theirs
    // from the registered creator; built-in nodes may have one.
    std::unique_ptr<MPxNode> behaviour;

    std::vector<PlugData> data;  // by top-level attribute index: static, then dynamic
    std::vector<std::shared_ptr<Attribute>> dynamicAttributes;

    // One end of a connection: this node's plug is the key, `other` the far end. The serial
    // number orders connections by when they were made.
    struct Connection {
        PlugRef plug;
        PlugRef other;
        unsigned long serial = 0;
    };
    std::map<PlugKey, Connection> incoming;       // destination plug of this node -> its source
    // Source plug of this node and the connection's serial -> its destination: one of the
    // thousands of connections from a single plug (a brush's strokes) is found at once.
    std::map<std::pair<PlugKey, unsigned long>, Connection> outgoing;
    // How many of the incoming connections lie in each top-level attribute's tree, by
    // attribute: kept with `incoming` (noteInput, forgetInput), so that a read of a plug
    // whose tree nothing feeds, most reads of a shading sample, looks up no connection.
    std::vector<std::pair<const Attribute*, unsigned int>> inputsByTop;

    std::vector<std::weak_ptr<Node>> parents;  // DAG parents in order; empty under the world
    std::deque<std::shared_ptr<Node>> children;
    // Where the last child looked for was among the children: the next is usually near it.
    size_t lastChildPlace = 0;

    bool isDag() const { return type->isDag; }
    bool isTransform() const { return apiType() == MFn::kTransform || type->isA("transform"); }

    std::shared_ptr<Node> self() { return std::static_pointer_cast<Node>(shared_from_this()); }

    // Attribute by long or short name: static ones, then dynamic ones. Also finds children.
    std::shared_ptr<Attribute> findAttribute(const std::string& attributeName) const;
    // Position of a top-level attribute in `data`, or -1 if the node does not have it.
    int topLevelIndex(const Attribute& attribute) const;
    // Whether the attribute (or its top-level ancestor) belongs to this node.
    bool hasAttribute(const Attribute& attribute) const;
    // All top-level attributes: static then dynamic.
    std::vector<std::shared_ptr<Attribute>> topLevelAttributes() const;
    // Adds a dynamic attribute; fails if the name is taken.
    bool addDynamicAttribute(const std::shared_ptr<Attribute>& attribute);
    // Removes a dynamic attribute and its data and connections.
    bool removeDynamicAttribute(const std::shared_ptr<Attribute>& attribute);

    // Whether an incoming connection reaches the top-level attribute or anything in its tree.
    bool hasInputsIn(const Attribute* top) const;
    // Counts a connection into `incoming` under its key, and takes one away.
    void noteInput(const PlugKey& key);
    void forgetInput(const PlugKey& key);

    // The stored data of a plug; creates missing array elements when `create` is true,
    // otherwise returns null for an element that does not exist.
    PlugData* plugData(const PlugRef& plug, bool create);
};

}  // namespace host

#endif
