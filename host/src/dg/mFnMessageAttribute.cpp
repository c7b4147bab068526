/*
 * Creates message attributes, which get names and a kind but no default value, and keeps the new
 * attribute in object_ for later calls on the same function set.
 */
#include <maya/MFnMessageAttribute.h>

#include "dg/attribute.h"

MFnMessageAttribute::MFnMessageAttribute() = default;

MFnMessageAttribute::MFnMessageAttribute(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnMessageAttribute::~MFnMessageAttribute() = default;

MFn::Type MFnMessageAttribute::type() const { return MFn::kMessageAttribute; }

MObject MFnMessageAttribute::create(const MString& fullName, const MString& briefName,
                                    MStatus* ReturnStatus) {
    auto attribute = std::make_shared<host::Attribute>();
    attribute->name = fullName.asChar();
    attribute->shortName = briefName.asChar();
    // This kind is what makes plugs refuse to read a value from the attribute.
    attribute->kind = host::AttributeKind::Message;
    object_ = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}
