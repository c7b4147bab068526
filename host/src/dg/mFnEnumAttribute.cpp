#include <maya/MFnEnumAttribute.h>

#include "dg/attribute.h"

#include <algorithm>

namespace {

// Gives null both for a handle that is no attribute and for an attribute of another kind, so
// callers need one test.
std::shared_ptr<host::Attribute> enumOf(const MObject& object) {
    auto attribute = host::ObjectAccess::as<host::Attribute>(object);
    return attribute && attribute->kind == host::AttributeKind::Enum ? attribute : nullptr;
}

}  // namespace

MFnEnumAttribute::MFnEnumAttribute() = default;

MFnEnumAttribute::MFnEnumAttribute(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnEnumAttribute::~MFnEnumAttribute() = default;

MFn::Type MFnEnumAttribute::type() const { return MFn::kEnumAttribute; }

MObject MFnEnumAttribute::create(const MString& fullName, const MString& briefName,
                                 short defaultValue, MStatus* ReturnStatus) {
    auto attribute = std::make_shared<host::Attribute>();
    attribute->name = fullName.asChar();
    attribute->shortName = briefName.asChar();
    attribute->kind = host::AttributeKind::Enum;
    attribute->numericType = host::NumericType::Short;
    attribute->defaultValue = defaultValue;
    object_ = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}

// Names and values must both be unique so that lookups work in either direction. With ("Low", 0)
// present, ("Low", 1) is refused by the name test and ("High", 0) by the value test. Empty names
// are refused because an empty string from enumName() is what marks a value without a field.
MStatus MFnEnumAttribute::addField(const MString& fieldString, short index) {
    auto attribute = enumOf(object_);
    if (!attribute || fieldString.length() == 0) return MS::kInvalidParameter;
    short existing = 0;
    if (attribute->enumValue(fieldString.asChar(), existing)) return MS::kInvalidParameter;
    if (!attribute->enumName(index).empty()) return MS::kInvalidParameter;
    attribute->enumFields.emplace_back(fieldString.asChar(), index);
    return MS::kSuccess;
}

MString MFnEnumAttribute::fieldName(short index, MStatus* ReturnStatus) const {
    auto attribute = enumOf(object_);
    const std::string name = attribute ? attribute->enumName(index) : std::string();
    if (ReturnStatus) *ReturnStatus = name.empty() ? MS::kInvalidParameter : MS::kSuccess;
    return MString(name.c_str());
}

// 0 can be a real field value, so only the status tells a missing field from a field at 0.
short MFnEnumAttribute::fieldIndex(const MString& fieldString, MStatus* ReturnStatus) const {
    auto attribute = enumOf(object_);
    short value = 0;
    const bool found = attribute && attribute->enumValue(fieldString.asChar(), value);
    if (ReturnStatus) *ReturnStatus = found ? MS::kSuccess : MS::kInvalidParameter;
    return value;
}

// Fields stay in the order they were added, so the whole list is searched: values 0, 10 and -5
// give -5. With no fields, minValue is left untouched.
MStatus MFnEnumAttribute::getMin(short& minValue) const {
    auto attribute = enumOf(object_);
    if (!attribute || attribute->enumFields.empty()) return MS::kFailure;
    minValue = std::min_element(attribute->enumFields.begin(), attribute->enumFields.end(),
                                [](auto& a, auto& b) { return a.second < b.second; })
                   ->second;
    return MS::kSuccess;
}

MStatus MFnEnumAttribute::getMax(short& maxValue) const {
    auto attribute = enumOf(object_);
    if (!attribute || attribute->enumFields.empty()) return MS::kFailure;
    maxValue = std::max_element(attribute->enumFields.begin(), attribute->enumFields.end(),
                                [](auto& a, auto& b) { return a.second < b.second; })
                   ->second;
    return MS::kSuccess;
}

#if MAYA_API_VERSION != 450
MStatus MFnEnumAttribute::setDefault(short index) {
    auto attribute = enumOf(object_);
    if (!attribute) return MS::kFailure;
    attribute->defaultValue = index;
    return MS::kSuccess;
}

MStatus MFnEnumAttribute::setDefault(const MString& fieldString) {
    auto attribute = enumOf(object_);
    short value = 0;
    if (!attribute || !attribute->enumValue(fieldString.asChar(), value))
        return MS::kInvalidParameter;
    attribute->defaultValue = value;
    return MS::kSuccess;
}

MStatus MFnEnumAttribute::getDefault(short& index) const {
    auto attribute = enumOf(object_);
    if (!attribute) return MS::kFailure;
    index = static_cast<short>(attribute->defaultValue);
    return MS::kSuccess;
}
#endif

// Success means only that an enum is attached; a default that matches no field still gives an
// empty name.
MString MFnEnumAttribute::defaultValue(MStatus* ReturnStatus) const {
    auto attribute = enumOf(object_);
    if (ReturnStatus) *ReturnStatus = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? MString(attribute->enumName(static_cast<short>(attribute->defaultValue)).c_str())
                     : MString();
}
