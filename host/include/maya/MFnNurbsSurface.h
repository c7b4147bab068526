/*
 * Declares a query interface for NURBS surfaces: counts, degrees, forms and knots for each
 * direction, and points found by index or by parameter. Apart from attaching through a constructor
 * or setObject, its members are const.
 */
#ifndef INKLINE_HOST_MAYA_MFNNURBSSURFACE_H
#define INKLINE_HOST_MAYA_MFNNURBSSURFACE_H

#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for NURBS surfaces: a nurbsSurface shape node or NURBS surface data.
class OPENMAYA_EXPORT MFnNurbsSurface : public MFnDagNode {
public:
    // U and V each report their own form, so a tube can be periodic around and open along its
    // length.
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };

    MFnNurbsSurface();
    MFnNurbsSurface(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnNurbsSurface(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnNurbsSurface() override;

    MFn::Type type() const override;
    // Declaring setObject here hides the base class overloads of that name, so the
    // using-declaration below is needed to keep the others callable.
    MStatus setObject(MObject& object) override;
    MStatus setObject(const MObject& object) override;
    using MFnDagNode::setObject;

    int numCVsInU(MStatus* ReturnStatus = nullptr) const;
    int numCVsInV(MStatus* ReturnStatus = nullptr) const;
    int numSpansInU(MStatus* ReturnStatus = nullptr) const;
    int numSpansInV(MStatus* ReturnStatus = nullptr) const;
    int degreeU(MStatus* ReturnStatus = nullptr) const;
    int degreeV(MStatus* ReturnStatus = nullptr) const;
    Form formInU(MStatus* ReturnStatus = nullptr) const;
    Form formInV(MStatus* ReturnStatus = nullptr) const;
    MStatus getKnotsInU(MDoubleArray& knots) const;
    MStatus getKnotsInV(MDoubleArray& knots) const;
    MStatus getCV(int indexU, int indexV, MPoint& pnt, MSpace::Space space = MSpace::kObject) const;
    MStatus getPointAtParam(double paramU, double paramV, MPoint& point,
                            MSpace::Space space = MSpace::kObject) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
