#ifndef INKLINE_HOST_MAYA_MFNSINGLEINDEXEDCOMPONENT_H
#define INKLINE_HOST_MAYA_MFNSINGLEINDEXEDCOMPONENT_H

#include <maya/MFnComponent.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for components named by one index each: mesh vertices, edges or faces.
// Elements are kept ascending, each once.
class OPENMAYA_EXPORT MFnSingleIndexedComponent : public MFnComponent {
public:
    MFnSingleIndexedComponent();
    MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnSingleIndexedComponent() override;

    MFn::Type type() const override;
    // Makes an empty component of a single-indexed type (kMeshVertComponent,
    // kMeshEdgeComponent, kMeshPolygonComponent) and attaches to it.
    MObject create(MFn::Type compType, MStatus* ReturnStatus = nullptr);
    MStatus addElement(int element);
    MStatus addElements(MIntArray& elements);
    int element(int index, MStatus* ReturnStatus = nullptr);
    MStatus getElements(MIntArray& elements) const;
    // Makes the component complete over numElements elements.
    MStatus setCompleteData(int numElements);
    MStatus getCompleteData(int& numElements) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
