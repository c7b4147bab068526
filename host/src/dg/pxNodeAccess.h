#ifndef INKLINE_HOST_DG_PXNODEACCESS_H
#define INKLINE_HOST_DG_PXNODEACCESS_H

#include <maya/MPxNode.h>

namespace host {

class Node;

// Links a behaviour object to the node it belongs to.
struct PxNodeAccess {
    static void attach(MPxNode& behaviour, Node* node) { behaviour.node_ = node; }
    static Node* node(const MPxNode& behaviour) { return behaviour.node_; }
};

}  // namespace host

#endif
