/*
 * Gives typed access to a plug's storage through a scratch value kept in the handle's slot. An
 * accessor loads the scratch from storage on first use and returns a reference into it, and the
 * numeric, vector, matrix and string setters assign through that reference. What is written that
 * way reaches the storage when the slot is committed, as setClean and child do. Object data
 * bypasses the scratch and is read and written in the storage directly. A handle without a slot
 * works on throwaway values.
 */
#include <maya/MDataHandle.h>

#include "dg/attribute.h"
#include "dg/dataBlockState.h"
#include "dg/matrixData.h"

namespace {

using host::HandleSlot;
using Scratch = host::HandleSlot::Scratch;

// Loads the storage into the slot's scratch of the requested kind, once: later calls return
// the same scratch, so a value written through a reference survives until it is stored.
HandleSlot* load(HandleSlot* slot, Scratch kind) {
    // Only one kind is current at a time. Asking for another kind loads it from storage, so a
    // value written as one kind and not yet committed is not seen through the other.
    if (!slot || slot->scratch == kind) return slot;
    slot->scratch = kind;
    const host::PlugData* data = slot->data;
    // Vector kinds take their components from the children's numbers. A missing child counts as
    // zero, so a compound of two children holding 4 and 5 loads as (4, 5, 0).
    auto child = [&](size_t i) {
        return data && i < data->children.size() ? data->children[i].number : 0.0;
    };
    // Scalars are all stored as a double and converted here: a stored 2.9 reads as 2 through Int,
    // which cuts off the fraction, and as true through Bool.
    const double number = data ? data->number : 0.0;
    switch (kind) {
        case Scratch::Bool:
            slot->scalar.b = number != 0.0;
            break;
        case Scratch::Char:
            slot->scalar.c = static_cast<char>(number);
            break;
        case Scratch::Short:
            slot->scalar.s = static_cast<short>(number);
            break;
        case Scratch::Int:
            slot->scalar.i = static_cast<int>(number);
            break;
        case Scratch::Float:
            slot->scalar.f = static_cast<float>(number);
            break;
        case Scratch::Double:
            slot->scalar.d = number;
            break;
        case Scratch::FloatVector:
            slot->floatVector = MFloatVector(static_cast<float>(child(0)),
                                             static_cast<float>(child(1)),
                                             static_cast<float>(child(2)));
            break;
        case Scratch::Vector:
            slot->vector = MVector(child(0), child(1), child(2));
            break;
        case Scratch::Float3:
            for (size_t i = 0; i < 3; ++i) slot->floats[i] = static_cast<float>(child(i));
            break;
        case Scratch::Double3:
            for (size_t i = 0; i < 3; ++i) slot->doubles[i] = child(i);
            break;
        case Scratch::String:
            slot->string = data ? MString(data->text.c_str()) : MString();
            break;
        case Scratch::Matrix: {
            // Data that is absent or of another class fails the cast and gives the default
            // MMatrix, the identity.
            auto matrix = data ? std::dynamic_pointer_cast<host::MatrixData>(data->data) : nullptr;
            slot->matrix = matrix ? matrix->matrix : MMatrix();
            break;
        }
        case Scratch::None:
            break;
    }
    return slot;
}

// Scratch values for a handle that stands for nothing (a failed look-up).
HandleSlot& nullSlot() {
    // One per thread, so that threads with failed look-ups do not write over each other's values.
    // It is reset on each call, which also clears what an earlier reference from the same thread
    // points to.
    thread_local HandleSlot slot;
    slot = HandleSlot();
    return slot;
}

// Lets the accessors return a reference in every case: without a slot they get the thread's empty
// one, freshly loaded with zero, an empty string or the identity, and writes to it reach no
// storage.
HandleSlot& slotOrNull(HandleSlot* slot, Scratch kind) {
    if (!slot) {
        HandleSlot& empty = nullSlot();
        load(&empty, kind);
        return empty;
    }
    return *load(slot, kind);
}

}  // namespace

MDataHandle::MDataHandle() = default;

// Goes by the attribute's kind, not by the stored value; enums count as numeric because they too
// are held as a number.
bool MDataHandle::isNumeric() const {
    return slot_ && slot_->plug.attribute &&
           (slot_->plug.attribute->kind == host::AttributeKind::Numeric ||
            slot_->plug.attribute->kind == host::AttributeKind::Enum);
}

#if MAYA_API_VERSION >= 20220000
bool MDataHandle::isGeneric(bool& isNumeric, bool& isNull) const {
    // Both out parameters are filled in although the answer is always false; a null handle is one
    // without a slot.
    isNumeric = this->isNumeric();
    isNull = !slot_;
    return false;
}

MObject MDataHandle::attribute() {
    // An owning reference: the slot's own may not count one.
    return slot_ && slot_->plug.attribute
               ? host::ObjectAccess::wrap(slot_->plug.attribute->shared_from_this())
               : MObject();
}
#endif

bool& MDataHandle::asBool() const { return slotOrNull(slot_, Scratch::Bool).scalar.b; }
char& MDataHandle::asChar() const { return slotOrNull(slot_, Scratch::Char).scalar.c; }
short& MDataHandle::asShort() const { return slotOrNull(slot_, Scratch::Short).scalar.s; }
int& MDataHandle::asInt() const { return slotOrNull(slot_, Scratch::Int).scalar.i; }
float& MDataHandle::asFloat() const { return slotOrNull(slot_, Scratch::Float).scalar.f; }
double& MDataHandle::asDouble() const { return slotOrNull(slot_, Scratch::Double).scalar.d; }
MFloatVector& MDataHandle::asFloatVector() const {
    return slotOrNull(slot_, Scratch::FloatVector).floatVector;
}
MVector& MDataHandle::asVector() const { return slotOrNull(slot_, Scratch::Vector).vector; }
float2& MDataHandle::asFloat2() const {
    // Shares the three-float scratch and exposes its first two components, so a value written here
    // is also seen through asFloat3.
    return reinterpret_cast<float2&>(slotOrNull(slot_, Scratch::Float3).floats);
}
float3& MDataHandle::asFloat3() const { return slotOrNull(slot_, Scratch::Float3).floats; }
double3& MDataHandle::asDouble3() const { return slotOrNull(slot_, Scratch::Double3).doubles; }
MString& MDataHandle::asString() const { return slotOrNull(slot_, Scratch::String).string; }
MMatrix& MDataHandle::asMatrix() const { return slotOrNull(slot_, Scratch::Matrix).matrix; }

// Reads the storage itself, not the scratch: a matrix or string just set through this handle does
// not show here until it is committed.
MObject MDataHandle::data() const {
    return slot_ && slot_->data && slot_->data->data ? host::ObjectAccess::wrap(slot_->data->data)
                                                     : MObject();
}
MObject MDataHandle::asMesh() const { return data(); }
MObject MDataHandle::asNurbsCurve() const { return data(); }
MObject MDataHandle::asNurbsSurface() const { return data(); }

// Each of these fills the scratch of its own type, so the overload chosen decides the kind: set(1)
// writes an int, set(1.0) a double.
void MDataHandle::set(bool value) { asBool() = value; }
void MDataHandle::set(char value) { asChar() = value; }
void MDataHandle::set(short value) { asShort() = value; }
void MDataHandle::set(int value) { asInt() = value; }
void MDataHandle::set(float value) { asFloat() = value; }
void MDataHandle::set(double value) { asDouble() = value; }
void MDataHandle::set(const MMatrix& value) { asMatrix() = value; }
void MDataHandle::set(const MFloatVector& value) { asFloatVector() = value; }
void MDataHandle::set(const MVector& value) { asVector() = value; }
void MDataHandle::set(const MString& value) { asString() = value; }

MStatus MDataHandle::set(const MObject& value) {
    if (!slot_ || !slot_->data) return MS::kInvalidParameter;
    // Takes effect at once, without a commit, and leaves the dirty flag as it is.
    slot_->data->data = host::ObjectAccess::get(value);
    return MS::kSuccess;
}

void MDataHandle::set(float x, float y) {
    float3& values = asFloat3();
    values[0] = x;
    values[1] = y;
    // The scratch has three components even when two are set, so the third is taken again from
    // storage: over stored children (1, 2, 3), set(5, 6) leaves (5, 6, 3). With fewer than three
    // children it is zero.
    values[2] = slot_ && slot_->data && slot_->data->children.size() > 2
                    ? static_cast<float>(slot_->data->children[2].number)
                    : 0.0f;
}

void MDataHandle::set(float x, float y, float z) {
    float3& values = asFloat3();
    values[0] = x;
    values[1] = y;
    values[2] = z;
}

void MDataHandle::set(double x, double y, double z) {
    double3& values = asDouble3();
    values[0] = x;
    values[1] = y;
    values[2] = z;
}

void MDataHandle::setClean() {
    if (!slot_ || !slot_->data) return;
    // The scratch is written back before the flags are cleared, so that storage marked up to date
    // holds the value just set. The direct children are cleared along with it, since a compound's
    // components live in them.
    slot_->commit();
    slot_->data->dirty = false;
    for (auto& child : slot_->data->children) child.dirty = false;
}

// Returns a handle onto one child of a compound, sharing the parent's storage instead of copying
// it. The attribute must be a direct child of this handle's own; a grandchild or an unrelated
// attribute gives a null handle.
MDataHandle MDataHandle::child(const MObject& attribute) {
    auto childAttribute = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!slot_ || !slot_->data || !childAttribute ||
        childAttribute->parentAttribute() != slot_->plug.attribute)
        return MDataHandle();
    // Pending writes of the parent must reach the storage before a child handle reads it.
    if (slot_->output) slot_->commit();
    const auto index = static_cast<size_t>(childAttribute->childIndex);
    if (index >= slot_->data->children.size()) return MDataHandle();
    host::PlugRef childPlug = slot_->plug;
    childPlug.attribute = childAttribute;
    // A plug reference keeps one index per level of its attribute chain, so going down a level
    // adds one; -1 means that no array element is chosen there.
    childPlug.indices.push_back(-1);
    // The child's slot comes from the same block, points into the parent's children and is an
    // output exactly when the parent is.
    return host::DataHandleAccess::make(
        slot_->block->makeSlot(childPlug, &slot_->data->children[index], slot_->output));
}

#if MAYA_API_VERSION >= 20220000
void MDataHandle::set2Float(float x, float y) { set(x, y); }
void MDataHandle::set3Float(float x, float y, float z) { set(x, y, z); }
void MDataHandle::set3Double(double x, double y, double z) { set(x, y, z); }
#endif
