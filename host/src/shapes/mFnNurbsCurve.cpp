/*
 * Creates NURBS curves and answers queries on them, whether the function set holds a curve shape
 * in the DAG or a bare curve data object. The queries fetch the curve through curveOf(), which for
 * a shape evaluates a plug, so even a simple count can set off evaluation. Point queries then pass
 * positions through worldOf() and pointInSpace(). In the other direction, create() builds one
 * constant curve and hands it to the given data object or to a new shape, then attaches the
 * function set to the result.
 */
#include <maya/MFnNurbsCurve.h>

#include "dg/evaluation.h"
#include "dg/node.h"
#include "shapes/meshAccess.h"
#include "shapes/shapeData.h"

#include <cmath>
#include <string>

using host::setStatus;

namespace {

// The caller gets a share in the curve, so it stays alive while being read even if the data object
// or plug takes a new curve meanwhile. Null covers other kinds of object as well as a shape whose
// evaluation yields no curve data.
std::shared_ptr<const host::NurbsCurve> curveOf(const MObject& object) {
    if (auto data = host::ObjectAccess::as<host::NurbsCurveData>(object)) return data->curve;
    auto node = host::ObjectAccess::as<host::Node>(object);
    if (!node || !node->type->isA("nurbsCurve")) return nullptr;
    // Asks for the evaluated local plug and not for cached, the plug create() writes, so the
    // answer comes through the node's own evaluation.
    const host::PlugData* local =
        host::evaluatePlug(host::makePlugRef(node, node->findAttribute("local")));
    auto data = local ? std::dynamic_pointer_cast<host::NurbsCurveData>(local->data) : nullptr;
    return data ? data->curve : nullptr;
}

// Bare curve data has no place in the DAG, so it gets the identity even for kWorld and its points
// come back untransformed.
MMatrix worldOf(const MFnNurbsCurve& fn, MSpace::Space space) {
    if (space != MSpace::kWorld || fn.object().hasFn(MFn::kNurbsCurveData)) return MMatrix();
    MStatus status;
    const MDagPath path = fn.dagPath(&status);
    return status ? path.inclusiveMatrix() : MMatrix();
}

}  // namespace

MFnNurbsCurve::MFnNurbsCurve() = default;

MFnNurbsCurve::MFnNurbsCurve(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, setObject(object));
}

// Attaching by path and not by node keeps the instance the caller chose, which decides the matrix
// worldOf() finds.
MFnNurbsCurve::MFnNurbsCurve(const MDagPath& path, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MFnDagNode::setObject(path));
}

MFnNurbsCurve::~MFnNurbsCurve() = default;

MFn::Type MFnNurbsCurve::type() const { return MFn::kNurbsCurve; }

// The cast picks the const overload, where curve data is handled; without it this overload would
// call itself without end.
MStatus MFnNurbsCurve::setObject(MObject& object) {
    return setObject(static_cast<const MObject&>(object));
}

MStatus MFnNurbsCurve::setObject(const MObject& object) {
    // Curve data is no DAG node; the curve queries work on it all the same.
    if (object.hasFn(MFn::kNurbsCurveData) && host::ObjectAccess::get(object)->isAlive()) {
        // Lets go of any node or path from an earlier call. It comes before the assignment so that
        // the base class cannot overwrite the new object_.
        MFnDagNode::setObject(MObject());
        object_ = object;
        return MS::kSuccess;
    }
    return MFnDagNode::setObject(object);
}

// The kind of parentOrOwner decides what is made and returned. A curve data object receives the
// curve and is returned itself; a transform gets a new shape, which is returned; a null object
// leads to a new transform with a shape below it, and the transform is returned while the function
// set is attached to the shape.
MObject MFnNurbsCurve::create(const MPointArray& controlVertices, const MDoubleArray& knotSequences,
                              unsigned int degree, Form form, bool create2D, bool createRational,
#if MAYA_API_VERSION >= 20220000
                              const MObject& parentOrOwner,
#else
                              MObject& parentOrOwner,
#endif
                              MStatus* ReturnStatus) {
    // The host's form is computed further down as form - kOpen, which makes kOpen 0. Other values,
    // such as kInvalid, have to stop here because they would fall outside the host's range.
    if (form != kOpen && form != kClosed && form != kPeriodic) {
        setStatus(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    std::vector<host::geometry::Vec3> cvs(controlVertices.length());
    // Left empty for a non-rational curve, in which case the w of the given points is ignored.
    std::vector<double> weights(createRational ? cvs.size() : 0);
    for (unsigned int i = 0; i < controlVertices.length(); ++i) {
        const MPoint& p = controlVertices[i];
        cvs[i] = {p.x, p.y, create2D ? 0.0 : p.z};
        if (createRational) weights[i] = p.w;
    }
    std::vector<double> knots(knotSequences.length());
    for (unsigned int i = 0; i < knotSequences.length(); ++i) knots[i] = knotSequences[i];
    std::string error;
    // This is where a mismatch between degree, knots and points can be turned down. It happens
    // before any node is made, so bad curve input leaves nothing behind in the scene.
    auto curve = host::NurbsCurve::create(static_cast<int>(degree),
                                          static_cast<host::geometry::NurbsForm>(form - kOpen),
                                          std::move(knots), std::move(cvs), std::move(weights),
                                          error);
    if (!curve) {
        setStatus(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    auto shared = std::make_shared<const host::NurbsCurve>(std::move(*curve));
    if (auto owner = host::ObjectAccess::as<host::NurbsCurveData>(parentOrOwner)) {
        owner->curve = shared;
        setObject(parentOrOwner);
        setStatus(ReturnStatus, MS::kSuccess);
        return parentOrOwner;
    }
    if (!parentOrOwner.isNull() && !parentOrOwner.hasFn(MFn::kTransform)) {
        setStatus(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    MStatus status;
    MFnDagNode dag;
    // A non-const copy suits both signatures of this method, as parentOrOwner is const in the
    // newer one.
    MObject parent = parentOrOwner;
    MObject made = dag.create("nurbsCurve", parent, &status);
    if (!status) {
        setStatus(ReturnStatus, status);
        return MObject();
    }
    // Without a parent, dag is attached to the new transform and the shape is its first child;
    // with one, the created object is the shape itself.
    MObject shape = parentOrOwner.isNull() ? dag.child(0) : made;
    auto node = host::ObjectAccess::as<host::Node>(shape);
    auto data = std::make_shared<host::NurbsCurveData>();
    data->curve = shared;
    host::setPlugData(host::makePlugRef(node, node->findAttribute("cached")), data);
    setObject(shape);
    setStatus(ReturnStatus, MS::kSuccess);
    return made;
}

int MFnNurbsCurve::numCVs(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve ? curve->cvCount() : 0;
}

int MFnNurbsCurve::numKnots(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve ? static_cast<int>(curve->knots().size()) : 0;
}

int MFnNurbsCurve::numSpans(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve ? curve->spans() : 0;
}

int MFnNurbsCurve::degree(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve ? curve->degree() : 0;
}

// Undoes the shift made in create(), so the host's 0 comes back as kOpen.
MFnNurbsCurve::Form MFnNurbsCurve::form(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve ? static_cast<Form>(static_cast<int>(curve->form()) + kOpen) : kInvalid;
}

#if MAYA_API_VERSION >= 20220000
bool MFnNurbsCurve::isRational(MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    return curve && curve->isRational();
}
#endif

MStatus MFnNurbsCurve::getCVs(MPointArray& array, MSpace::Space space) const {
    auto curve = curveOf(object_);
    if (!curve) return MS::kFailure;
    const MMatrix world = worldOf(*this, space);
    array.setLength(static_cast<unsigned int>(curve->cvCount()));
    for (int i = 0; i < curve->cvCount(); ++i) {
        MPoint p = host::pointInSpace(curve->cvs()[static_cast<size_t>(i)], space, world);
        // Set after the transform, so the weight takes no part in it; x, y and z are the position
        // itself, not multiplied by the weight.
        p.w = curve->weight(i);
        array[static_cast<unsigned int>(i)] = p;
    }
    return MS::kSuccess;
}

MStatus MFnNurbsCurve::getCV(unsigned int index, MPoint& pt, MSpace::Space space) const {
    auto curve = curveOf(object_);
    if (!curve) return MS::kFailure;
    // The index is unsigned, so a negative number passed by a caller wraps to a huge one and is
    // refused here as well.
    if (index >= static_cast<unsigned int>(curve->cvCount())) return MS::kInvalidParameter;
    pt = host::pointInSpace(curve->cvs()[index], space, worldOf(*this, space));
    pt.w = curve->weight(static_cast<int>(index));
    return MS::kSuccess;
}

MStatus MFnNurbsCurve::getKnots(MDoubleArray& array) const {
    auto curve = curveOf(object_);
    if (!curve) return MS::kFailure;
    array.setLength(static_cast<unsigned int>(curve->knots().size()));
    for (size_t i = 0; i < curve->knots().size(); ++i)
        array[static_cast<unsigned int>(i)] = curve->knots()[i];
    return MS::kSuccess;
}

double MFnNurbsCurve::knot(unsigned int index, MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    const bool ok = curve && index < curve->knots().size();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? curve->knots()[index] : 0.0;
}

MStatus MFnNurbsCurve::getKnotDomain(double& start, double& end) const {
    auto curve = curveOf(object_);
    if (!curve) return MS::kFailure;
    std::tie(start, end) = curve->domain();
    return MS::kSuccess;
}

// Both ends of the domain are accepted: on a domain of 0 to 3, a parameter of 3 is evaluated and
// 3.001 is refused, leaving point untouched.
MStatus MFnNurbsCurve::getPointAtParam(double param, MPoint& point, MSpace::Space space) const {
    auto curve = curveOf(object_);
    if (!curve) return MS::kFailure;
    const auto [start, end] = curve->domain();
    if (param < start || param > end) return MS::kInvalidParameter;
    point = host::pointInSpace(curve->evaluate(param), space, worldOf(*this, space));
    return MS::kSuccess;
}

double MFnNurbsCurve::length(double tolerance, MStatus* ReturnStatus) const {
    auto curve = curveOf(object_);
    setStatus(ReturnStatus, curve ? MS::kSuccess : MS::kFailure);
    if (!curve) return 0.0;
    // Finer chords for a tighter tolerance; straight spans are exact either way.
    const int steps = tolerance > 0.0 ? static_cast<int>(std::ceil(1.0 / std::sqrt(tolerance)))
                                      : 1000;
    // Keeps the step count between 8 and 1000. A tolerance of 0.001 gives 32 steps, 0.1 gives 4
    // and is raised to 8, and 0.00000001 gives 10000 and is cut to 1000. The length is measured in
    // the curve's own space, so a scaled transform does not change it.
    return curve->length(std::min(std::max(steps, 8), 1000));
}
