/*
 * Typed attributes are built and queried here, with two enum mappings translating between the
 * API's data types and the object types stored in host attributes. Creation stores the object type
 * and leaves the function set attached to the new attribute, so the query and default-value calls
 * work on it straight away. Those calls go through one lookup that accepts only attributes of the
 * Typed kind and fail when it yields nothing.
 */
#include <maya/MFnTypedAttribute.h>

#include "dg/attribute.h"

namespace {

// The data object type each typed-attribute data type holds.
MFn::Type dataObjectType(MFnData::Type type) {
    // A data type without a case here is stored as kInvalid and cannot be mapped back. A type
    // added here becomes reversible without touching dataTypeOf, which searches this switch.
    switch (type) {
        case MFnData::kString:
            return MFn::kStringData;
        case MFnData::kMatrix:
            return MFn::kMatrixData;
        case MFnData::kStringArray:
            return MFn::kStringArrayData;
        case MFnData::kDoubleArray:
            return MFn::kDoubleArrayData;
        case MFnData::kIntArray:
            return MFn::kIntArrayData;
        case MFnData::kPointArray:
            return MFn::kPointArrayData;
        case MFnData::kVectorArray:
            return MFn::kVectorArrayData;
        case MFnData::kComponentList:
            return MFn::kComponentListData;
        case MFnData::kMesh:
            return MFn::kMeshData;
        case MFnData::kNurbsCurve:
            return MFn::kNurbsCurveData;
        case MFnData::kNurbsSurface:
            return MFn::kNurbsSurfaceData;
        case MFnData::kSubdSurface:
            return MFn::kSubdivData;
        default:
            return MFn::kInvalid;
    }
}

MFnData::Type dataTypeOf(MFn::Type objectType) {
    // Inverts dataObjectType by trying each data type in turn, so the two directions cannot drift
    // apart. For kMatrixData the loop stops at kMatrix. The kInvalid test is needed because every
    // unlisted data type also maps to kInvalid, and the first of those would otherwise be taken as
    // a match.
    for (int type = MFnData::kInvalid; type < MFnData::kLast; ++type)
        if (dataObjectType(static_cast<MFnData::Type>(type)) == objectType && objectType != MFn::kInvalid)
            return static_cast<MFnData::Type>(type);
    return MFnData::kInvalid;
}

std::shared_ptr<host::Attribute> typedOf(const MObject& object) {
    auto attribute = host::ObjectAccess::as<host::Attribute>(object);
    // The result is null both for an object that is no attribute and for an attribute of another
    // kind, so callers need only one check.
    return attribute && attribute->kind == host::AttributeKind::Typed ? attribute : nullptr;
}

}  // namespace

MFnTypedAttribute::MFnTypedAttribute() = default;

MFnTypedAttribute::MFnTypedAttribute(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnTypedAttribute::~MFnTypedAttribute() = default;

MFn::Type MFnTypedAttribute::type() const { return MFn::kTypedAttribute; }

MObject MFnTypedAttribute::create(const MString& fullName, const MString& briefName,
                                  MFnData::Type type, MObject defaultData, MStatus* ReturnStatus) {
    auto attribute = std::make_shared<host::Attribute>();
    attribute->name = fullName.asChar();
    attribute->shortName = briefName.asChar();
    // typedOf tests this kind, so without it the other methods would refuse the attribute made
    // here.
    attribute->kind = host::AttributeKind::Typed;
    attribute->dataType = dataObjectType(type);
    attribute->defaultData = defaultData;
    // Replaces whatever object the function set was attached to before.
    object_ = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}

MFnData::Type MFnTypedAttribute::attrType(MStatus* ReturnStatus) const {
    auto attribute = typedOf(object_);
    if (ReturnStatus) *ReturnStatus = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? dataTypeOf(attribute->dataType) : MFnData::kInvalid;
}

#if MAYA_API_VERSION != 450
MStatus MFnTypedAttribute::getDefault(MObject& defaultData) {
    auto attribute = typedOf(object_);
    // On failure the caller's object is left as it was.
    if (!attribute) return MS::kFailure;
    defaultData = attribute->defaultData;
    return MS::kSuccess;
}
#endif

MStatus MFnTypedAttribute::setDefault(const MObject& defaultData) {
    auto attribute = typedOf(object_);
    if (!attribute) return MS::kFailure;
    attribute->defaultData = defaultData;
    return MS::kSuccess;
}
