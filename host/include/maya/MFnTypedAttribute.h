/*
 * Declares the function set that makes attributes holding a block of data, whose kind is named by
 * an MFnData::Type.
 */
#ifndef INKLINE_HOST_MAYA_MFNTYPEDATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNTYPEDATTRIBUTE_H

#include <maya/MFnAttribute.h>
#include <maya/MFnData.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for typed attributes: strings, matrices, geometry and other data blocks.
class OPENMAYA_EXPORT MFnTypedAttribute : public MFnAttribute {
public:
    MFnTypedAttribute();
    MFnTypedAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnTypedAttribute() override;

    MFn::Type type() const override;

    // The default is a data object, not a plain value, so a string default must first be wrapped
    // in string data. Passing a status pointer means writing defaultData out, even as kNullObj.
    MObject create(const MString& fullName, const MString& briefName, MFnData::Type type,
                   MObject defaultData = MObject::kNullObj, MStatus* ReturnStatus = nullptr);
    MFnData::Type attrType(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION != 450
    MStatus getDefault(MObject& defaultData);
#endif
    MStatus setDefault(const MObject& defaultData);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
