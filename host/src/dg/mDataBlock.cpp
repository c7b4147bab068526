/*
 * Gives a compute access to the data of its node's plugs. A request by attribute or by plug takes
 * a slot from the block's state, fills the slot's plug in place, looks up the data for it and
 * wraps the slot in a handle. Inputs get their data through evaluatePlug, while outputs ask the
 * node for the plug's storage directly. The clean calls build a plug reference of their own and
 * take no slot. In both paths a plug that belongs to another node is refused.
 */
#include <maya/MDataBlock.h>

#include "dg/attribute.h"
#include "dg/dataBlockState.h"
#include "dg/evaluation.h"
#include "dg/plugAccess.h"

#include <typeinfo>

namespace {

using host::DataBlockState;
using host::PlugRef;

// An absent state, an object that is not an attribute and an attribute the node does not have all
// end in the empty reference, so callers need a single isNull test.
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

// Fills a handle's plug in place, so that a read reuses the slot's index list: the attribute
// of the computing node with no index chosen, or the given plug when it is of that node.
bool fillPlug(DataBlockState& state, const MObject& attribute, PlugRef& plug) {
    const auto& object = host::ObjectAccess::get(attribute);
    // Attribute is final, so comparing the exact type stands in for a dynamic_cast.
    if (!object) return false;
    const host::Object& target = *object;
    if (typeid(target) != typeid(host::Attribute)) return false;
    auto* attributeObject = static_cast<host::Attribute*>(object.get());
    if (!attributeObject->isAlive() || !state.node->hasAttribute(*attributeObject)) return false;
    plug.node = state.node;
    // A static attribute lives as long as the computing node's type, which the block holds for
    // the whole compute: the slot refers to it without counting a reference.
    if (attributeObject->ownerType)
        plug.attribute = std::shared_ptr<host::Attribute>(std::shared_ptr<host::Attribute>(),
                                                          attributeObject);
    else
        plug.attribute = std::static_pointer_cast<host::Attribute>(object);
    // One entry for each level of the attribute's chain, with -1 for no index chosen: a depth of 2
    // gives {-1, -1}.
    plug.indices.assign(attributeObject->chainDepth(), -1);
    return true;
}

// The slot's plug is overwritten before the node is compared, so after a false result it may name
// another node's plug and must not be used.
bool fillPlug(DataBlockState& state, const MPlug& source, PlugRef& plug) {
    host::PlugAccess::assign(plug, source);
    return plug.node == state.node;
}

template <class Source>
MDataHandle handleFor(DataBlockState* state, const Source& source, bool output,
                      MStatus* ReturnStatus) {
    // The slot is taken before anything is known to be valid, because the plug is built inside it.
    host::HandleSlot* slot = state ? &state->nextSlot(output) : nullptr;
    host::PlugData* data = nullptr;
    if (slot && fillPlug(*state, source, slot->plug) && !slot->plug.isNull())
        data = output ? slot->plug.node->plugData(slot->plug, true)
                      : host::evaluatePlug(slot->plug);
    if (ReturnStatus) *ReturnStatus = data ? MS::kSuccess : MS::kInvalidParameter;
    // A failed look-up gives back the slot taken above. The handle returned then has no slot,
    // which its accessors allow for.
    if (!data) {
        if (slot) state->dropLastSlot();
        return MDataHandle();
    }
    slot->data = data;
    return host::DataHandleAccess::make(slot);
}

}  // namespace

MDataHandle MDataBlock::inputValue(const MPlug& plug, MStatus* ReturnStatus) {
    return handleFor(state_, plug, false, ReturnStatus);
}

MDataHandle MDataBlock::inputValue(const MObject& attribute, MStatus* ReturnStatus) {
    return handleFor(state_, attribute, false, ReturnStatus);
}

MDataHandle MDataBlock::outputValue(const MPlug& plug, MStatus* ReturnStatus) {
    return handleFor(state_, plug, true, ReturnStatus);
}

MDataHandle MDataBlock::outputValue(const MObject& attribute, MStatus* ReturnStatus) {
    return handleFor(state_, attribute, true, ReturnStatus);
}

// The status comes from inputValue. After a failure the array handle is built around a handle with
// no slot.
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
    // A non-null reference also proves that state_ is set, since plugOf returns the empty one
    // without a state.
    state_->clean(ref);
    return MS::kSuccess;
}

MStatus MDataBlock::setClean(const MObject& attribute) {
    PlugRef ref = plugOf(state_, attribute);
    if (ref.isNull()) return MS::kInvalidParameter;
    state_->clean(ref);
    return MS::kSuccess;
}

// False has several causes: dirty data, no data for the plug, a plug of another node, or no state.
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
    // Succeeds even without a state, as the answer is the same constant for each block.
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return MDGContext::fsNormal;
}
