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

HandleSlot* DataBlockState::makeSlot(const PlugRef& plug, PlugData* data, bool output) {
    slots.emplace_back();
    HandleSlot& slot = slots.back();
    slot.block = this;
    slot.plug = plug;
    slot.data = data;
    slot.output = output;
    return &slot;
}

void DataBlockState::clean(const PlugRef& plug) {
    const PlugKey key = plug.key();
    for (HandleSlot& slot : slots) {
        if (!slot.output || !slot.data) continue;
        const PlugKey slotKey = slot.plug.key();
        if (slotKey.size() < key.size()) continue;
        bool below = true;
        for (size_t i = 0; i < key.size() && below; ++i)
            below = slotKey[i].first == key[i].first &&
                    (key[i].second < 0 || key[i].second == slotKey[i].second);
        if (below) slot.commit();
    }
    if (PlugData* data = node->plugData(plug, false)) {
        data->dirty = false;
        for (auto& child : data->children) child.dirty = false;
    }
}

void DataBlockState::commitAll() {
    for (HandleSlot& slot : slots) {
        if (!slot.output || !slot.data) continue;
        slot.commit();
        slot.data->dirty = false;
        for (auto& child : slot.data->children) child.dirty = false;
    }
}

MStatus runCompute(const PlugRef& plug) {
    if (!plug.node || !plug.node->behaviour) return MS::kUnknownParameter;
    DataBlockState state(plug.node);
    MDataBlock block = DataBlockAccess::make(&state);
    const MStatus status = plug.node->behaviour->compute(PlugAccess::wrap(plug), block);
    state.commitAll();
    return status;
}

}  // namespace host
