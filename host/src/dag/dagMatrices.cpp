/*
 * Computes the matrix outputs of DAG nodes, choosing the matrix by attribute name. Local matrices
 * come from localMatrix, and per-instance ones from the DAG path at the plug's last index. The
 * result is stored in the plug's data and its dirty flag cleared.
 */
#include "dag/dagMatrices.h"

#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/matrixData.h"

#include <string>

namespace host {

namespace {

void store(Node& node, const PlugRef& plug, const MMatrix& value) {
    PlugData* storage = node.plugData(plug, true);
    if (!storage) return;
    // A new MatrixData replaces the old one, so whoever still holds the earlier pointer keeps an
    // unchanged value.
    storage->data = std::make_shared<MatrixData>(value);
    storage->dirty = false;
}

}  // namespace

bool computeDagMatrix(Node& node, const PlugRef& plug) {
    if (!node.isDag() || plug.attribute->kind != AttributeKind::Matrix) return false;
    const std::string& name = plug.attribute->name;
    if (name == "matrix" || name == "inverseMatrix" || name == "xformMatrix") {
        if (!node.isTransform()) return false;
        const MMatrix local = localMatrix(node);
        store(node, plug, name == "inverseMatrix" ? local.inverse() : local);
        return true;
    }
    const bool world = name == "worldMatrix" || name == "worldInverseMatrix";
    const bool parent = name == "parentMatrix" || name == "parentInverseMatrix";
    if (!world && !parent) return false;
    // Without an element index there is no instance to compute for, but the plug still counts as
    // handled.
    if (plug.indices.empty() || plug.indices.back() < 0) return true;
    const auto paths = allPathsTo(node.self());
    const auto instance = static_cast<size_t>(plug.indices.back());
    MMatrix value;
    if (instance < paths.size()) {
        const MDagPath path = DagPathAccess::make(paths[instance]);
        value = world ? path.inclusiveMatrix() : path.exclusiveMatrix();
    }
    const bool inverse = name == "worldInverseMatrix" || name == "parentInverseMatrix";
    store(node, plug, inverse ? value.inverse() : value);
    return true;
}

}  // namespace host
