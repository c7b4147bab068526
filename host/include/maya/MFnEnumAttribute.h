#ifndef INKLINE_HOST_MAYA_MFNENUMATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNENUMATTRIBUTE_H

#include <maya/MFnAttribute.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for enum attributes: a short value with named fields.
class OPENMAYA_EXPORT MFnEnumAttribute : public MFnAttribute {
public:
    MFnEnumAttribute();
    MFnEnumAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnEnumAttribute() override;

    MFn::Type type() const override;

    MObject create(const MString& fullName, const MString& briefName, short defaultValue = 0,
                   MStatus* ReturnStatus = nullptr);
    MStatus addField(const MString& fieldString, short index);
    MString fieldName(short index, MStatus* ReturnStatus = nullptr) const;
    short fieldIndex(const MString& fieldString, MStatus* ReturnStatus = nullptr) const;
    MStatus getMin(short& minValue) const;
    MStatus getMax(short& maxValue) const;
#if MAYA_API_VERSION != 450
    MStatus setDefault(short index);
    MStatus setDefault(const MString& fieldString);
    MStatus getDefault(short& index) const;
#endif
    MString defaultValue(MStatus* ReturnStatus = nullptr) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
