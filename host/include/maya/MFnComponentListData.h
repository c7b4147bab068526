#ifndef INKLINE_HOST_MAYA_MFNCOMPONENTLISTDATA_H
#define INKLINE_HOST_MAYA_MFNCOMPONENTLISTDATA_H

#include <maya/MFnData.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for component list data: the components that an object group or a
// groupParts node holds.
class OPENMAYA_EXPORT MFnComponentListData : public MFnData {
public:
    MFnComponentListData();
    MFnComponentListData(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnComponentListData() override;

    MFn::Type type() const override;
    MObject create(MStatus* ReturnStatus = nullptr);
    unsigned int length(MStatus* ReturnStatus = nullptr) const;
    MObject operator[](unsigned int index) const;
    MStatus add(MObject& component);
    bool has(const MObject& component) const;
    MStatus remove(const MObject& component);
    MStatus remove(unsigned int index);
    MStatus clear();
};

INKLINE_API_NAMESPACE_CLOSE

#endif
