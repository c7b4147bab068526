#ifndef INKLINE_HOST_MAYA_MFNNURBSCURVEDATA_H
#define INKLINE_HOST_MAYA_MFNNURBSCURVEDATA_H

#include <maya/MFnGeometryData.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for NURBS curve data: a geometry value that plugs hold and pass along, not a
// node. create() makes an empty one to fill through the geometry's own function set.
class OPENMAYA_EXPORT MFnNurbsCurveData : public MFnGeometryData {
public:
    MFnNurbsCurveData();
    MFnNurbsCurveData(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnNurbsCurveData() override;

    MFn::Type type() const override;
    MObject create(MStatus* ReturnStatus = nullptr);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
