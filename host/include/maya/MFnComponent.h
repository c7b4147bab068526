#ifndef INKLINE_HOST_MAYA_MFNCOMPONENT_H
#define INKLINE_HOST_MAYA_MFNCOMPONENT_H

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Base function set for components: parts (vertices, edges, faces) of a shape.
class OPENMAYA_EXPORT MFnComponent : public MFnBase {
public:
    MFnComponent();
    MFnComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnComponent() override;

    MFn::Type type() const override;
    int elementCount(MStatus* ReturnStatus = nullptr);
    MFn::Type componentType(MStatus* ReturnStatus = nullptr);
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    // A complete component stands for every element of its shape.
    bool isComplete(MStatus* ReturnStatus = nullptr) const;
    MStatus setComplete(bool complete);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
