#ifndef INKLINE_HOST_MAYA_M3DVIEW_H
#define INKLINE_HOST_MAYA_M3DVIEW_H

#include <maya/MDagPath.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// As in the host, drawing code inside beginGL/endGL calls OpenGL 1.x immediate mode directly;
// this header brings the GL declarations with it.
#include <maya/MGLImmediate.h>

INKLINE_API_NAMESPACE_OPEN

// A 3D viewport of the host: its camera and its GL drawing context.
class OPENMAYA_EXPORT M3dView {
public:
    enum DisplayStyle { kBoundingBox, kFlatShaded, kGouraudShaded, kWireFrame, kPoints };
    enum DisplayStatus {
        kActive,
        kLive,
        kDormant,
        kInvisible,
        kHilite,
        kTemplate,
        kActiveTemplate,
        kActiveComponent,
        kLead,
        kIntermediateObject,
        kActiveAffected,
        kNoStatus
    };

    M3dView();
    virtual ~M3dView();

    static M3dView active3dView(MStatus* ReturnStatus = nullptr);
    static unsigned int numberOf3dViews();
    static MStatus get3dView(unsigned int index, M3dView& view);

    MStatus getCamera(MDagPath& camera);
    MStatus setCamera(MDagPath& camera);
    INKLINE_API_DEPRECATED("draw through the viewport's draw override instead")
    MStatus beginGL();
    INKLINE_API_DEPRECATED("draw through the viewport's draw override instead")
    MStatus endGL();
    MStatus refresh(bool all = false, bool force = false);
    int portWidth(MStatus* ReturnStatus = nullptr);
    int portHeight(MStatus* ReturnStatus = nullptr);
    DisplayStyle displayStyle(MStatus* ReturnStatus = nullptr) const;

private:
    int viewIndex_ = -1;  // the host's view this object stands for; -1 when none
};

INKLINE_API_NAMESPACE_CLOSE

#endif
