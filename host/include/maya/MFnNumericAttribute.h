/*
 * Declares the function set that makes numeric attributes and edits their limits and defaults. The
 * create calls hand back the new attribute as an MObject. The limit and default calls take no
 * object argument and work on the attribute the function set is attached to.
 */
#ifndef INKLINE_HOST_MAYA_MFNNUMERICATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNNUMERICATTRIBUTE_H

#include <maya/MFnAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for numeric attributes: scalars, and compounds of two or three numbers
// (points and colours).
class OPENMAYA_EXPORT MFnNumericAttribute : public MFnAttribute {
public:
    MFnNumericAttribute();
    MFnNumericAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnNumericAttribute() override;

    MFn::Type type() const override;

    // A status pointer can be passed only after an explicit defaultValue, because a pointer does
    // not convert to double.
    MObject create(const MString& fullName, const MString& briefName,
                   MFnNumericData::Type unitType, double defaultValue = 0,
                   MStatus* ReturnStatus = nullptr);
    MObject createColor(const MString& fullName, const MString& briefName,
                        MStatus* ReturnStatus = nullptr);
    MObject createPoint(const MString& fullName, const MString& briefName,
                        MStatus* ReturnStatus = nullptr);
    // Builds a compound from child attributes that already exist. With child3 left at kNullObj it
    // has two children.
    MObject create(const MString& fullName, const MString& briefName, const MObject& child1,
                   const MObject& child2, const MObject& child3 = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);

    MFnNumericData::Type unitType(MStatus* ReturnStatus = nullptr) const;

    bool hasMin(MStatus* ReturnStatus = nullptr) const;
    bool hasMax(MStatus* ReturnStatus = nullptr) const;
    bool hasSoftMin(MStatus* ReturnStatus = nullptr) const;
    bool hasSoftMax(MStatus* ReturnStatus = nullptr) const;
    MStatus getMin(double& min1) const;
    MStatus getMax(double& max1) const;
    MStatus getSoftMin(double& min1) const;
    MStatus getSoftMax(double& max1) const;
    MStatus setMin(double min1);
    // The two- and three-value forms give one limit per component of a compound; the soft limits
    // have a single-value form only.
    MStatus setMin(double min1, double min2);
    MStatus setMin(double min1, double min2, double min3);
    MStatus setMax(double max1);
    MStatus setMax(double max1, double max2);
    MStatus setMax(double max1, double max2, double max3);
    MStatus setSoftMin(double min1);
    MStatus setSoftMax(double max1);

#if MAYA_API_VERSION != 450
    // The arguments are non-const references, so the variable's type must match an overload
    // exactly: a short cannot bind to int&.
    MStatus getDefault(bool& value);
    MStatus getDefault(int& value);
    MStatus getDefault(float& value);
    MStatus getDefault(double& value);
    MStatus getDefault(float& value1, float& value2, float& value3);
    MStatus getDefault(double& value1, double& value2, double& value3);
#endif
    MStatus setDefault(bool value);
    MStatus setDefault(char value);
#if MAYA_API_VERSION >= 20220000
    // Where this overload is not compiled in, a short argument promotes to int and setDefault(int)
    // is chosen.
    MStatus setDefault(short value);
#endif
    MStatus setDefault(int value);
    MStatus setDefault(float value);
    MStatus setDefault(double value);
    MStatus setDefault(float value1, float value2);
    MStatus setDefault(float value1, float value2, float value3);
    // Three int arguments, as in setDefault(1, 2, 3), are ambiguous between the float and double
    // forms; write 1.0 or 1.0f.
    MStatus setDefault(double value1, double value2, double value3);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
