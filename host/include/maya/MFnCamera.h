#ifndef INKLINE_HOST_MAYA_MFNCAMERA_H
#define INKLINE_HOST_MAYA_MFNCAMERA_H

#include <maya/MDagPath.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for cameras. In its own space a camera sits at the origin looking down -z with
// +y up; world space comes from the DAG path it was attached through (or the node's first
// instance). Film apertures are in inches, the focal length in millimetres.
class OPENMAYA_EXPORT MFnCamera : public MFnDagNode {
public:
    MFnCamera();
    MFnCamera(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnCamera(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnCamera() override;

    MFn::Type type() const override;

    MPoint eyePoint(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MVector viewDirection(MSpace::Space space = MSpace::kObject,
                          MStatus* ReturnStatus = nullptr) const;
    MVector upDirection(MSpace::Space space = MSpace::kObject,
                        MStatus* ReturnStatus = nullptr) const;
    MVector rightDirection(MSpace::Space space = MSpace::kObject,
                           MStatus* ReturnStatus = nullptr) const;
    MPoint centerOfInterestPoint(MSpace::Space space = MSpace::kObject,
                                 MStatus* ReturnStatus = nullptr) const;
    double centerOfInterest(MStatus* ReturnStatus = nullptr) const;

    bool isOrtho(MStatus* ReturnStatus = nullptr) const;
    double orthoWidth(MStatus* ReturnStatus = nullptr) const;
    double focalLength(MStatus* ReturnStatus = nullptr) const;
    double horizontalFilmAperture(MStatus* ReturnStatus = nullptr) const;
    double verticalFilmAperture(MStatus* ReturnStatus = nullptr) const;
    double aspectRatio(MStatus* ReturnStatus = nullptr) const;
    double nearClippingPlane(MStatus* ReturnStatus = nullptr) const;
    double farClippingPlane(MStatus* ReturnStatus = nullptr) const;
    // Full angles of view, in radians, from the film aperture and the focal length.
    double horizontalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    double verticalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    // Camera space to clip space for row vectors (p * M): x and y in -1..1 across the film
    // aperture (or the ortho width), z from -1 at the near plane to 1 at the far plane.
    MFloatMatrix projectionMatrix(MStatus* ReturnStatus = nullptr) const;

private:
    double number(const char* attributeName, MStatus* ReturnStatus) const;
    MMatrix worldMatrix(MSpace::Space space) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
