#ifndef INKLINE_HOST_MAYA_MFNMESHDATA_H
#define INKLINE_HOST_MAYA_MFNMESHDATA_H

#include <maya/MFnData.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for mesh data: a geometry value that plugs hold and pass along, not a
// node. create() makes an empty one to fill through the geometry's own function set.
class OPENMAYA_EXPORT MFnMeshData : public MFnData {
public:
    MFnMeshData();
    MFnMeshData(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnMeshData() override;

    MFn::Type type() const override;
    MObject create(MStatus* ReturnStatus = nullptr);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
