#include <maya/MDataBlock.h>

#include "dg/attribute.h"
#include "dg/dataBlockState.h"
#include "dg/evaluation.h"
#include "dg/plugAccess.h"

namespace {

using host::DataBlockState;
using host::PlugRef;

PlugRef plugOf(DataBlockState* state, const MObject& attribute) {
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!state || !attributeObject || !state->node->hasAttribute(*attributeObject)) return PlugRef();
    return host::makePlugRef(state->node, attributeObject);
}

PlugRef plugOf(DataBlockState* state, const MPlug& plug) {
    PlugRef ref = host::PlugAccess::get(plug);
    if (!state || ref.node != state->node) return PlugRef();
    return ref;
}

MDataHandle handleFor(DataBlockState* state, const PlugRef& plug, bool output,
                      MStatus* ReturnStatus) {
    host::PlugData* data = nullptr;
    if (!plug.isNull()) data = output ? plug.node->plugData(plug, true) : host::evaluatePlug(plug);
    if (ReturnStatus) *ReturnStatus = data ? MS::kSuccess : MS::kInvalidParameter;
    if (!data) return MDataHandle();
    return host::DataHandleAccess::make(state->makeSlot(plug, data, output));
}

}  // namespace

MDataHandle MDataBlock::inputValue(const MPlug& plug, MStatus* ReturnStatus) {
    return handleFor(state_, plugOf(state_, plug), false, ReturnStatus);
}

MDataHandle MDataBlock::inputValue(const MObject& attribute, MStatus* ReturnStatus) {
    return handleFor(state_, plugOf(state_, attribute), false, ReturnStatus);
}

MDataHandle MDataBlock::outputValue(const MPlug& plug, MStatus* ReturnStatus) {
    return handleFor(state_, plugOf(state_, plug), true, ReturnStatus);
}

MDataHandle MDataBlock::outputValue(const MObject& attribute, MStatus* ReturnStatus) {
    return handleFor(state_, plugOf(state_, attribute), true, ReturnStatus);
}

MArrayDataHandle MDataBlock::inputArrayValue(const MPlug& plug, MStatus* ReturnStatus) {
    return MArrayDataHandle(inputValue(plug, ReturnStatus));
}

MArrayDataHandle MDataBlock::inputArrayValue(const MObject& attribute, MStatus* ReturnStatus) {
    return MArrayDataHandle(inputValue(attribute, ReturnStatus));
}

MArrayDataHandle MDataBlock::outputArrayValue(const MPlug& plug, MStatus* ReturnStatus) {
    return MArrayDataHandle(outputValue(plug, ReturnStatus));
}

MArrayDataHandle MDataBlock::outputArrayValue(const MObject& attribute, MStatus* ReturnStatus) {
    return MArrayDataHandle(outputValue(attribute, ReturnStatus));
}

MStatus MDataBlock::setClean(const MPlug& plug) {
    PlugRef ref = plugOf(state_, plug);
    if (ref.isNull()) return MS::kInvalidParameter;
    state_->clean(ref);
    return MS::kSuccess;
}

MStatus MDataBlock::setClean(const MObject& attribute) {
    PlugRef ref = plugOf(state_, attribute);
    if (ref.isNull()) return MS::kInvalidParameter;
    state_->clean(ref);
    return MS::kSuccess;
}

bool MDataBlock::isClean(const MPlug& plug) {
    PlugRef ref = plugOf(state_, plug);
    host::PlugData* data = ref.isNull() ? nullptr : ref.node->plugData(ref, false);
    return data && !data->dirty;
}

bool MDataBlock::isClean(const MObject& attribute) {
    PlugRef ref = plugOf(state_, attribute);
    host::PlugData* data = ref.isNull() ? nullptr : ref.node->plugData(ref, false);
    return data && !data->dirty;
}

MDGContext MDataBlock::context(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return MDGContext::fsNormal;
}
