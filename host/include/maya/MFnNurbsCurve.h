#ifndef INKLINE_HOST_MAYA_MFNNURBSCURVE_H
#define INKLINE_HOST_MAYA_MFNNURBSCURVE_H

#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for NURBS curves: a nurbsCurve shape node or NURBS curve data. Knots follow
// the host's convention of numCVs + degree - 1 values.
class OPENMAYA_EXPORT MFnNurbsCurve : public MFnDagNode {
public:
    enum Form { kInvalid = 0, kOpen, kClosed, kPeriodic, kLast };

    MFnNurbsCurve();
    MFnNurbsCurve(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnNurbsCurve(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnNurbsCurve() override;

    MFn::Type type() const override;
    MStatus setObject(MObject& object) override;
    MStatus setObject(const MObject& object) override;
    using MFnDagNode::setObject;

    // Creates a curve. With NURBS curve data as parentOrOwner the data receives the curve and
    // is returned; with a transform a nurbsCurve shape is made under it and returned; with a
    // null owner a transform and shape are made and the transform is returned. Fails, making
    // nothing, for a degree outside 1..7, too few CVs, a knot count other than
    // numCVs + degree - 1 or decreasing knots.
    MObject create(const MPointArray& controlVertices, const MDoubleArray& knotSequences,
                   unsigned int degree, Form form, bool create2D, bool createRational,
#if MAYA_API_VERSION >= 20220000
                   const MObject& parentOrOwner = MObject::kNullObj,
#else
                   MObject& parentOrOwner = MObject::kNullObj,
#endif
                   MStatus* ReturnStatus = nullptr);

    int numCVs(MStatus* ReturnStatus = nullptr) const;
    int numKnots(MStatus* ReturnStatus = nullptr) const;
    int numSpans(MStatus* ReturnStatus = nullptr) const;
    int degree(MStatus* ReturnStatus = nullptr) const;
    Form form(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    bool isRational(MStatus* ReturnStatus = nullptr) const;
#endif
    MStatus getCVs(MPointArray& array, MSpace::Space space = MSpace::kObject) const;
    MStatus getCV(unsigned int index, MPoint& pt, MSpace::Space space = MSpace::kObject) const;
    MStatus getKnots(MDoubleArray& array) const;
    double knot(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MStatus getKnotDomain(double& start, double& end) const;
    MStatus getPointAtParam(double param, MPoint& point,
                            MSpace::Space space = MSpace::kObject) const;
    double length(double tolerance = 1.0e-3, MStatus* ReturnStatus = nullptr) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
