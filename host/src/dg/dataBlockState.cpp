#include "dg/dataBlockState.h"

#include "dg/attribute.h"
#include "dg/matrixData.h"
#include "dg/plugAccess.h"

#include <maya/MPxNode.h>

namespace host {

namespace {

void writeChildren(PlugData& data, const double* values, size_t count) {
    for (size_t i = 0; i < count && i < data.children.size(); ++i) {
        data.children[i].number = values[i];
        data.children[i].dirty = false;
    }
}

}  // namespace

void HandleSlot::commit() {
    if (!data) return;
    switch (scratch) {
        case Scratch::None:
            break;
        case Scratch::Bool:
            data->number = scalar.b ? 1.0 : 0.0;
            break;
        case Scratch::Char:
            data->number = scalar.c;
            break;
        case Scratch::Short:
            data->number = scalar.s;
            break;
        case Scratch::Int:
            data->number = scalar.i;
            break;
        case Scratch::Float:
            data->number = scalar.f;
            break;
        case Scratch::Double:
            data->number = scalar.d;
            break;
        case Scratch::FloatVector: {
            const double values[3] = {floatVector.x, floatVector.y, floatVector.z};
            writeChildren(*data, values, 3);
            break;
        }
        case Scratch::Vector: {
            const double values[3] = {vector.x, vector.y, vector.z};
            writeChildren(*data, values, 3);
            break;
        }
        case Scratch::Float3: {
            const double values[3] = {floats[0], floats[1], floats[2]};
            writeChildren(*data, values, 3);
            break;
        }
        case Scratch::Double3:
            writeChildren(*data, doubles, 3);
            break;
        case Scratch::String:
            data->text = string.asChar();
            data->hasText = true;
            break;
        case Scratch::Matrix:
            data->data = std::make_shared<MatrixData>(matrix);
            break;
    }
}

namespace {

// The blocks of one thread, by nesting level of the computes using them.
struct DataBlockPool {
    std::vector<std::unique_ptr<DataBlockState>> blocks;
    size_t depth = 0;

    static DataBlockPool& ofThread() {
        thread_local DataBlockPool pool;
        return pool;
    }
};

// Whether the slot's plug is the plug or lies below it (a child, an element, a child of an
// element), with every index that the plug chooses matching.
bool isAtOrBelow(const PlugRef& slotPlug, const PlugRef& plug, size_t plugDepth) {
    const AttributeChain chain(slotPlug.attribute.get());
    // Attributes have one parent each, so equal attributes at the plug's depth mean equal
    // chains above it.
    if (chain.size() < plugDepth || chain[plugDepth - 1] != plug.attribute.get()) return false;
    for (size_t i = 0; i < plugDepth; ++i) {
        const int wanted = i < plug.indices.size() ? plug.indices[i] : -1;
        const int held = i < slotPlug.indices.size() ? slotPlug.indices[i] : -1;
        if (wanted >= 0 && wanted != held) return false;
    }
    return true;
}

}  // namespace

DataBlockState& DataBlockState::open(std::shared_ptr<Node> computingNode) {
    DataBlockPool& pool = DataBlockPool::ofThread();
    if (pool.depth == pool.blocks.size())
        pool.blocks.push_back(std::unique_ptr<DataBlockState>(new DataBlockState));
    DataBlockState& state = *pool.blocks[pool.depth++];
    state.node = std::move(computingNode);
    state.used_ = 0;
    return state;
}

void DataBlockState::close() {
    for (size_t i = 0; i < used_; ++i) {
        HandleSlot& slot = slots_[i];
        slot.plug.node.reset();
        slot.plug.attribute.reset();
        slot.data = nullptr;
    }
    used_ = 0;
    node.reset();
    PlugAccess::release(computedPlug);
    --DataBlockPool::ofThread().depth;
}

HandleSlot& DataBlockState::nextSlot(bool output) {
    if (used_ == slots_.size()) slots_.emplace_back();
    HandleSlot& slot = slots_[used_++];
    slot.block = this;
    slot.data = nullptr;
    slot.output = output;
    slot.scratch = HandleSlot::Scratch::None;
    return slot;
}

HandleSlot* DataBlockState::makeSlot(const PlugRef& plug, PlugData* data, bool output) {
    HandleSlot& slot = nextSlot(output);
    slot.plug = plug;
    slot.data = data;
    return &slot;
}

void DataBlockState::clean(const PlugRef& plug) {
    const size_t depth = plug.attribute->chainDepth();
    for (size_t i = 0; i < used_; ++i) {
        HandleSlot& slot = slots_[i];
        if (slot.output && slot.data && isAtOrBelow(slot.plug, plug, depth)) slot.commit();
    }
    if (PlugData* data = node->plugData(plug, false)) {
        data->dirty = false;
        for (auto& child : data->children) child.dirty = false;
    }
}

void DataBlockState::commitAll() {
    for (size_t i = 0; i < used_; ++i) {
        HandleSlot& slot = slots_[i];
        if (!slot.output || !slot.data) continue;
        slot.commit();
        slot.data->dirty = false;
        for (auto& child : slot.data->children) child.dirty = false;
    }
}

MStatus runCompute(const PlugRef& plug) {
    if (!plug.node || !plug.node->behaviour) return MS::kUnknownParameter;
    // The caller's plug keeps the node and the attribute alive for the whole compute, so the
    // block, its handles and the plug the compute is given refer to them without counting:
    // threads computing the same node would otherwise contend for its reference count on
    // every compute.
    DataBlockState& state =
        DataBlockState::open(std::shared_ptr<Node>(std::shared_ptr<Node>(), plug.node.get()));
    // Given back however the compute ends.
    struct Closer {
        DataBlockState& state;
        ~Closer() { state.close(); }
    } closer{state};
    PlugAccess::assignUncounted(state.computedPlug, plug);
    MDataBlock block = DataBlockAccess::make(&state);
    const MStatus status = plug.node->behaviour->compute(state.computedPlug, block);
    state.commitAll();
    return status;
}

}  // namespace host
