/*
 * Declares the type codes that describe a numeric attribute's value: its element type and
 * component count.
 */
#ifndef INKLINE_HOST_MAYA_MFNNUMERICDATA_H
#define INKLINE_HOST_MAYA_MFNNUMERICDATA_H

#include <maya/MFnData.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Numeric data types of numeric attributes.
class OPENMAYA_EXPORT MFnNumericData : public MFnData {
public:
    enum Type {
        kInvalid,
        kBoolean,
        kByte,
        kChar,
        kShort,
        k2Short,
        k3Short,
        kInt,
        // Shares the value 7 with kInt, so a switch cannot have a case for both; k2Int then
        // continues at 8.
        kLong = kInt,
        k2Int,
        k2Long = k2Int,
        k3Int,
        k3Long = k3Int,
        kFloat,
        k2Float,
        k3Float,
        kDouble,
        k2Double,
        k3Double,
        k4Double,
        kAddr,
        kLast
    };

    MFn::Type type() const override;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
