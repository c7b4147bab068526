/*
 * Declares the function set that makes message attributes. create() takes just two names and a
 * status pointer, since such an attribute has no value, default or range to describe; shared
 * attribute behaviour comes from MFnAttribute.
 */
#ifndef INKLINE_HOST_MAYA_MFNMESSAGEATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNMESSAGEATTRIBUTE_H

#include <maya/MFnAttribute.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for message attributes: value-less attributes that only connect.
class OPENMAYA_EXPORT MFnMessageAttribute : public MFnAttribute {
public:
    MFnMessageAttribute();
    MFnMessageAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnMessageAttribute() override;

    MFn::Type type() const override;

    MObject create(const MString& fullName, const MString& briefName,
                   MStatus* ReturnStatus = nullptr);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
