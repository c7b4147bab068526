#ifndef INKLINE_HOST_MAYA_MFNCOMPOUNDATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNCOMPOUNDATTRIBUTE_H

#include <maya/MFnAttribute.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for compound attributes: a group of child attributes.
class OPENMAYA_EXPORT MFnCompoundAttribute : public MFnAttribute {
public:
    MFnCompoundAttribute();
    MFnCompoundAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnCompoundAttribute() override;

    MFn::Type type() const override;

    MObject create(const MString& fullName, const MString& briefName,
                   MStatus* ReturnStatus = nullptr);
    // Takes a const reference, so the object returned by another function set's create can be
    // passed directly.
    MStatus addChild(const MObject& child);
    MStatus removeChild(const MObject& child);
    unsigned int numChildren(MStatus* ReturnStatus = nullptr) const;
    // Returns a plain MObject; attach an MFnAttribute to it to read the child's flags.
    MObject child(unsigned int index, MStatus* ReturnStatus = nullptr) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
