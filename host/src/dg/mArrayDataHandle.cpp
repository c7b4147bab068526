/*
 * Steps through the elements stored for an array attribute in a data block. The handle owns no
 * data: it keeps a pointer to the slot of the MDataHandle it was made from, or null if that wasn't
 * a whole array, and each method tests this first. A single physical position is the shared
 * cursor, moved by next and the two jumps and read by the value and index methods.
 */
#include <maya/MArrayDataHandle.h>

#include "dg/attribute.h"
#include "dg/dataBlockState.h"

#include <iterator>

namespace {

// The element at a physical position, or the end.
std::map<unsigned int, host::PlugData>::iterator elementAt(host::HandleSlot* slot,
                                                           unsigned int position) {
    // The map is ordered by logical index, so with elements 2, 5 and 9 position 1 is element 5.
    // The bound is tested first because stepping an iterator past the end is undefined.
    auto& elements = slot->data->elements;
    if (position >= elements.size()) return elements.end();
    return std::next(elements.begin(), static_cast<std::ptrdiff_t>(position));
}

// A negative last index means no element has been chosen; a plug on one element has the same array
// attribute but isn't an array handle.
bool isArrayHandle(const host::HandleSlot* slot) {
    return slot && slot->data && slot->plug.attribute && slot->plug.attribute->array &&
           slot->plug.indices.back() < 0;
}

}  // namespace

MArrayDataHandle::MArrayDataHandle(const MDataHandle& in, MStatus* ReturnStatus)
    : slot_(host::DataHandleAccess::slot(in)) {
    if (!isArrayHandle(slot_)) slot_ = nullptr;
    if (ReturnStatus) *ReturnStatus = slot_ ? MS::kSuccess : MS::kInvalidParameter;
}

MDataHandle MArrayDataHandle::inputValue(MStatus* ReturnStatus) {
    return outputValue(ReturnStatus);
}

MDataHandle MArrayDataHandle::outputValue(MStatus* ReturnStatus) {
    if (!slot_) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        return MDataHandle();
    }
    auto element = elementAt(slot_, position_);
    if (element == slot_->data->elements.end()) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        return MDataHandle();
    }
    // The element's plug is the array's with the logical index filled in, while the new slot
    // points straight at the stored element, so writes through the handle land in the array.
    host::PlugRef elementPlug = slot_->plug;
    elementPlug.indices.back() = static_cast<int>(element->first);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return host::DataHandleAccess::make(
        slot_->block->makeSlot(elementPlug, &element->second, slot_->output));
}

// With three elements, two calls succeed and the third fails, leaving the position at 3, where
// outputValue fails as well.
MStatus MArrayDataHandle::next() {
    if (!slot_ || position_ >= slot_->data->elements.size()) return MS::kFailure;
    ++position_;
    return position_ < slot_->data->elements.size() ? MS::kSuccess : MS::kFailure;
}

unsigned int MArrayDataHandle::elementCount(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = slot_ ? MS::kSuccess : MS::kInvalidParameter;
    return slot_ ? static_cast<unsigned int>(slot_->data->elements.size()) : 0;
}

// Zero is also a valid index, so only the status tells a failure apart.
unsigned int MArrayDataHandle::elementIndex(MStatus* ReturnStatus) {
    if (slot_) {
        auto element = elementAt(slot_, position_);
        if (element != slot_->data->elements.end()) {
            if (ReturnStatus) *ReturnStatus = MS::kSuccess;
            return element->first;
        }
    }
    if (ReturnStatus) *ReturnStatus = MS::kFailure;
    return 0;
}

// Takes a logical index and stores its rank: for elements 2, 5 and 9, index 9 gives position 2. A
// failed jump leaves the position alone.
MStatus MArrayDataHandle::jumpToElement(unsigned int index) {
    if (!slot_) return MS::kInvalidParameter;
    auto& elements = slot_->data->elements;
    auto found = elements.find(index);
    if (found == elements.end()) return MS::kInvalidParameter;
    position_ = static_cast<unsigned int>(std::distance(elements.begin(), found));
    return MS::kSuccess;
}

MStatus MArrayDataHandle::jumpToArrayElement(unsigned int position) {
    if (!slot_ || position >= slot_->data->elements.size()) return MS::kInvalidParameter;
    position_ = position;
    return MS::kSuccess;
}

MStatus MArrayDataHandle::setClean() {
    if (!slot_) return MS::kInvalidParameter;
    // Clears the array's own flag only; elements keep theirs.
    slot_->data->dirty = false;
    return MS::kSuccess;
}
