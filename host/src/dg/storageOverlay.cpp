/*
 * Redirects access to node values through a per-thread overlay pointer. ScopedStorageOverlay sets
 * that pointer, and storageOf and mayChangeStorage consult it on each call. Values changed in a
 * copy reach the node only through writeBack.
 */
#include "dg/storageOverlay.h"

#include "dg/node.h"

namespace host {

namespace {

StorageOverlay*& installedOverlay() {
    thread_local StorageOverlay* overlay = nullptr;
    return overlay;
}

}  // namespace

void StorageOverlay::add(const std::shared_ptr<Node>& node) {
    // find returns the first match, so a second copy of the same node could never be reached.
    if (!node || holds(*node)) return;
    copies_.emplace_back(node, node->data);
}

// The pointer leads into copies_, so a later add may invalidate it.
std::vector<PlugData>* StorageOverlay::find(const Node& node) {
    for (auto& [held, copy] : copies_)
        if (held.get() == &node) return &copy;
    return nullptr;
}

const std::vector<PlugData>* StorageOverlay::find(const Node& node) const {
    for (const auto& [held, copy] : copies_)
        if (held.get() == &node) return &copy;
    return nullptr;
}

void StorageOverlay::writeBack(Node& node) const {
    if (const std::vector<PlugData>* copy = find(node)) node.data = *copy;
}

ScopedStorageOverlay::ScopedStorageOverlay(StorageOverlay* overlay)
    : previous_(installedOverlay()) {
    installedOverlay() = overlay;
}

// Nested scopes must end in reverse order for the right overlay to return.
ScopedStorageOverlay::~ScopedStorageOverlay() { installedOverlay() = previous_; }

std::vector<PlugData>& storageOf(Node& node) {
    if (StorageOverlay* overlay = installedOverlay())
        if (std::vector<PlugData>* copy = overlay->find(node)) return *copy;
    return node.data;
}

bool mayChangeStorage(const Node& node) {
    const StorageOverlay* overlay = installedOverlay();
    return !overlay || overlay->holds(node);
}

}  // namespace host
