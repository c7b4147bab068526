#ifndef INKLINE_HOST_DG_STORAGEOVERLAY_H
#define INKLINE_HOST_DG_STORAGEOVERLAY_H

#include "dg/plugData.h"

#include <memory>
#include <utility>
#include <vector>

namespace host {

class Node;

// A thread's own copy of the stored values of a few nodes, so that several threads can
// evaluate the same small network (a material and what feeds it) at once: while a thread has
// an overlay installed, every read and write of those nodes' values goes to its copies, and
// dirty marking leaves the nodes outside it alone (the caller tells them afterwards, from one
// thread). The nodes' attributes and connections must not change while an overlay of them is
// in use.
class StorageOverlay {
public:
    // Copies the node's values as they are now; a node already held is left as it is.
    void add(const std::shared_ptr<Node>& node);
    bool holds(const Node& node) const { return find(node) != nullptr; }
    std::vector<PlugData>* find(const Node& node);
    const std::vector<PlugData>* find(const Node& node) const;
    // Makes the copy the node's own values again; nothing for a node it does not hold.
    void writeBack(Node& node) const;

private:
    // Few nodes each: a list searched in order beats a map.
    std::vector<std::pair<std::shared_ptr<Node>, std::vector<PlugData>>> copies_;
};

// Installs an overlay for the calling thread for the life of the object (null: none); the one
// installed before comes back afterwards.
class ScopedStorageOverlay {
public:
    explicit ScopedStorageOverlay(StorageOverlay* overlay);
    ~ScopedStorageOverlay();
    ScopedStorageOverlay(const ScopedStorageOverlay&) = delete;
    ScopedStorageOverlay& operator=(const ScopedStorageOverlay&) = delete;

private:
    StorageOverlay* previous_;
};

// The node's stored values as the calling thread sees them: its overlay's copy when it holds
// the node, otherwise the node's own.
std::vector<PlugData>& storageOf(Node& node);

// Whether the calling thread may change the node's values: always without an overlay, only for
// the nodes it holds with one.
bool mayChangeStorage(const Node& node);

}  // namespace host

#endif
