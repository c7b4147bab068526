#include <maya/MFnAttribute.h>

#include "dg/attribute.h"

namespace {

// Null when the object is not an attribute, which each caller has to test before use.
std::shared_ptr<host::Attribute> attributeOf(const MObject& object) {
    return host::ObjectAccess::as<host::Attribute>(object);
}

// False can mean a cleared flag or a missing attribute, and the status is what tells them apart.
// The callable runs just in the case where an attribute exists, so it needs no null test.
template <class Read>
bool query(const MObject& object, MStatus* status, Read read) {
    auto attribute = attributeOf(object);
    if (status) *status = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? read(*attribute) : false;
}

// The callable runs before this returns, which is why the setters' lambdas may capture their
// argument by reference.
template <class Write>
MStatus change(const MObject& object, Write write) {
    auto attribute = attributeOf(object);
    if (!attribute) return MS::kFailure;
    write(*attribute);
    return MS::kSuccess;
}

}  // namespace

MFnAttribute::MFnAttribute() = default;

MFnAttribute::MFnAttribute(MObject& object, MStatus* ReturnStatus) {
    // During construction the virtual type() is the one of this class, so the object is checked
    // against kAttribute.
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnAttribute::~MFnAttribute() = default;

MFn::Type MFnAttribute::type() const { return MFn::kAttribute; }

MString MFnAttribute::name(MStatus* ReturnStatus) const {
    auto attribute = attributeOf(object_);
    // The status separates an attribute with an empty name from an object that is no attribute.
    if (ReturnStatus) *ReturnStatus = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? MString(attribute->name.c_str()) : MString();
}

MString MFnAttribute::shortName(MStatus* ReturnStatus) const {
    auto attribute = attributeOf(object_);
    if (ReturnStatus) *ReturnStatus = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? MString(attribute->shortName.c_str()) : MString();
}

MObject MFnAttribute::parent(MStatus* ReturnStatus) const {
    auto attribute = attributeOf(object_);
    auto parent = attribute ? attribute->parentAttribute() : nullptr;
    // An attribute without a parent is reported as kFailure too, so for a top-level attribute that
    // status is the normal answer.
    if (ReturnStatus) *ReturnStatus = parent ? MS::kSuccess : MS::kFailure;
    return parent ? host::ObjectAccess::wrap(parent) : MObject();
}

bool MFnAttribute::isReadable(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.readable; });
}
bool MFnAttribute::isWritable(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.writable; });
}
bool MFnAttribute::isConnectable(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.connectable; });
}
bool MFnAttribute::isStorable(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.storable; });
}
bool MFnAttribute::isCached(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.cached; });
}
bool MFnAttribute::isArray(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.array; });
}
bool MFnAttribute::indexMatters(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.indexMatters; });
}
bool MFnAttribute::isKeyable(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.keyable; });
}
bool MFnAttribute::isChannelBoxFlagSet(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.channelBox; });
}
bool MFnAttribute::isHidden(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.hidden; });
}
bool MFnAttribute::isUsedAsColor(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.usedAsColor; });
}
// This flag has no setter here. It is one of the two marks by which setArray recognises an
// attribute in use.
bool MFnAttribute::isDynamic(MStatus* s) const {
    return query(object_, s, [](auto& a) { return a.dynamic; });
}

MStatus MFnAttribute::setReadable(bool state) {
    return change(object_, [&](auto& a) { a.readable = state; });
}
MStatus MFnAttribute::setWritable(bool state) {
    return change(object_, [&](auto& a) { a.writable = state; });
}
MStatus MFnAttribute::setConnectable(bool state) {
    return change(object_, [&](auto& a) { a.connectable = state; });
}
MStatus MFnAttribute::setStorable(bool state) {
    return change(object_, [&](auto& a) { a.storable = state; });
}
MStatus MFnAttribute::setCached(bool state) {
    return change(object_, [&](auto& a) { a.cached = state; });
}
MStatus MFnAttribute::setArray(bool state) {
    // Changing the layout of an attribute already in use would corrupt the nodes' storage.
    auto attribute = attributeOf(object_);
    if (!attribute || attribute->ownerType || attribute->dynamic) return MS::kFailure;
    attribute->array = state;
    return MS::kSuccess;
}
MStatus MFnAttribute::setIndexMatters(bool state) {
    return change(object_, [&](auto& a) { a.indexMatters = state; });
}
MStatus MFnAttribute::setKeyable(bool state) {
    return change(object_, [&](auto& a) { a.keyable = state; });
}
#if MAYA_API_VERSION >= 20220000
MStatus MFnAttribute::setChannelBox(bool state) {
    return change(object_, [&](auto& a) { a.channelBox = state; });
}
#endif
MStatus MFnAttribute::setHidden(bool state) {
    return change(object_, [&](auto& a) { a.hidden = state; });
}
MStatus MFnAttribute::setUsedAsColor(bool state) {
    return change(object_, [&](auto& a) { a.usedAsColor = state; });
}
