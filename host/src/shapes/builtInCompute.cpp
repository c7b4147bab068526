/*
 * Lets built-in nodes compute through plain host functions, and gives those functions their means
 * of reading inputs and storing results. A requested plug goes first to the DAG matrix code and
 * reaches the node type's own function only if that declines it. The read helpers evaluate a plug
 * before taking its value, and writeData stores a result and clears the dirty flag.
 */
#include "shapes/builtInCompute.h"

#include "dag/dagMatrices.h"
#include "dg/evaluation.h"
#include "dg/plugAccess.h"
#include "dg/pxNodeAccess.h"

namespace host {

void BuiltInCompute::postConstructor() {
    if (Node* node = PxNodeAccess::node(*this); node && setup_) setup_(*node);
}

// A plug that neither step handles still reports success, so compute_ may be null, as it is for
// groupId nodes.
MStatus BuiltInCompute::compute(const MPlug& plug, MDataBlock&) {
    const PlugRef ref = PlugAccess::get(plug);
    if (ref.isNull()) return MS::kInvalidParameter;
    if (computeDagMatrix(*ref.node, ref)) return MS::kSuccess;
    if (compute_) compute_(*ref.node, ref);
    return MS::kSuccess;
}

std::function<MPxNode*()> builtInCompute(BuiltInCompute::Compute compute,
                                         BuiltInCompute::Setup setup) {
    return [compute, setup]() -> MPxNode* { return new BuiltInCompute(compute, setup); };
}

namespace {

const PlugData* evaluated(Node& node, const char* attributeName) {
    auto attribute = node.findAttribute(attributeName);
    return attribute ? evaluatePlug(makePlugRef(node.self(), attribute)) : nullptr;
}

}  // namespace

double readNumber(Node& node, const char* attributeName, double fallback) {
    const PlugData* data = evaluated(node, attributeName);
    return data ? data->number : fallback;
}

// A plug with fewer than three children gives the fallback too.
geometry::Vec3 readVector(Node& node, const char* attributeName, const geometry::Vec3& fallback) {
    const PlugData* data = evaluated(node, attributeName);
    if (!data || data->children.size() < 3) return fallback;
    return {data->children[0].number, data->children[1].number, data->children[2].number};
}

std::shared_ptr<Object> readData(Node& node, const char* attributeName) {
    const PlugData* data = evaluated(node, attributeName);
    return data ? data->data : nullptr;
}

bool isConnected(Node& node, const char* attributeName) {
    auto attribute = node.findAttribute(attributeName);
    return attribute && node.incoming.count(makePlugRef(node.self(), attribute).key()) > 0;
}

// Does nothing when the plug yields no storage. A null value is stored like any other.
void writeData(const PlugRef& plug, std::shared_ptr<Object> value) {
    PlugData* storage = plug.node->plugData(plug, true);
    if (!storage) return;
    storage->data = std::move(value);
    storage->dirty = false;
}

}  // namespace host
