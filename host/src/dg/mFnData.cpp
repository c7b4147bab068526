/*
 * Reports the function set types of generic and numeric data.
 */
#include <maya/MFnData.h>
#include <maya/MFnNumericData.h>

MFn::Type MFnData::type() const { return MFn::kData; }

MFn::Type MFnNumericData::type() const { return MFn::kNumericData; }
