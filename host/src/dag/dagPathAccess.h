#ifndef INKLINE_HOST_DAG_DAGPATHACCESS_H
#define INKLINE_HOST_DAG_DAGPATHACCESS_H

#include "dg/node.h"

#include <maya/MDagPath.h>

#include <array>
#include <memory>
#include <vector>

namespace host {

// Builds and reads MDagPath's node list (top node first, the world not included).
struct DagPathAccess {
    static MDagPath make(std::vector<std::shared_ptr<Node>> nodes) {
        MDagPath path;
        path.nodes_ = std::move(nodes);
        return path;
    }
    static const std::vector<std::shared_ptr<Node>>& nodes(const MDagPath& path) {
        return path.nodes_;
    }
};

// Every path from the world down to the node, in instance order: the paths through the node's
// first parent first, each parent's own paths in their instance order.
std::vector<std::vector<std::shared_ptr<Node>>> allPathsTo(const std::shared_ptr<Node>& node);
// Whether the node has more than one such path (it or a node above it is instanced), found
// without listing them.
bool hasSeveralPaths(const Node& node);

// The rotation matrix (row-vector) of Euler angles in radians, applied in the rotate order
// (0 xyz ... 5 zyx, the order's first axis first).
MMatrix eulerRotation(const std::array<double, 3>& radians, int rotateOrder);

// The local transformation matrix of a transform node (identity for other nodes), from its
// translate, rotate (the scene's angular unit), scale and pivot attributes, as a row-vector
// matrix; the type's own matrix where it has one (a joint's).
MMatrix localMatrix(Node& node);

// The DAG parents of a node as the API presents them: the world for a node directly under it.
std::vector<std::shared_ptr<Node>> dagParents(const Node& node);

}  // namespace host

#endif
