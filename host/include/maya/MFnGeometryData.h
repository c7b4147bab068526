#ifndef INKLINE_HOST_MAYA_MFNGEOMETRYDATA_H
#define INKLINE_HOST_MAYA_MFNGEOMETRYDATA_H

#include <maya/MFnData.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Base of the function sets for geometry held as data (curves, surfaces) rather than as nodes.
class OPENMAYA_EXPORT MFnGeometryData : public MFnData {};

INKLINE_API_NAMESPACE_CLOSE

#endif
