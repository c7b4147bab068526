/*
 * Answers read-only queries about a NURBS surface, held either by a surface data object or by a
 * node reached through MFnDagNode. Each query looks the geometry up again from object_ through
 * surfaceOf, so no geometry is cached here, and keeps it alive by shared_ptr while reading.
 * Counts, degrees and forms go through query, which sets the status and supplies a default when
 * there is no surface. Knots, CVs and evaluated points return their status directly. Positions
 * asked for in world space are moved by the matrix from worldOf.
 */
#include <maya/MFnNurbsSurface.h>

#include "shapes/meshAccess.h"
#include "shapes/shapeGeometry.h"

using host::setStatus;

namespace {

std::shared_ptr<const host::geometry::NurbsSurface> surfaceOf(const MObject& object) {
    return host::nurbsSurfaceOf(host::ObjectAccess::get(object));
}

// Surface data has no place in the DAG, so it gets the identity, as does any space other than
// world. A failed path lookup also falls back to the identity.
MMatrix worldOf(const MFnNurbsSurface& fn, MSpace::Space space) {
    if (space != MSpace::kWorld || fn.object().hasFn(MFn::kNurbsSurfaceData)) return MMatrix();
    MStatus status;
    const MDagPath path = fn.dagPath(&status);
    return status ? path.inclusiveMatrix() : MMatrix();
}

// The getter runs only on a non-null surface. Without one the status is kFailure and the result is
// a value-initialised T, for example 0 for a count.
template <class T, class Get>
T query(const MObject& object, MStatus* ReturnStatus, Get get) {
    auto surface = surfaceOf(object);
    setStatus(ReturnStatus, surface ? MS::kSuccess : MS::kFailure);
    return surface ? get(*surface) : T();
}

MStatus copyKnots(const std::vector<double>& knots, MDoubleArray& array) {
    // Setting the length first drops any entries the caller's array held beyond the last knot.
    array.setLength(static_cast<unsigned int>(knots.size()));
    for (size_t i = 0; i < knots.size(); ++i) array[static_cast<unsigned int>(i)] = knots[i];
    return MS::kSuccess;
}

}  // namespace

MFnNurbsSurface::MFnNurbsSurface() = default;

MFnNurbsSurface::MFnNurbsSurface(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, setObject(object));
}

MFnNurbsSurface::MFnNurbsSurface(const MDagPath& path, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MFnDagNode::setObject(path));
}

MFnNurbsSurface::~MFnNurbsSurface() = default;

MFn::Type MFnNurbsSurface::type() const { return MFn::kNurbsSurface; }

MStatus MFnNurbsSurface::setObject(MObject& object) {
    // The cast selects the const overload; without it this method would call itself endlessly.
    return setObject(static_cast<const MObject&>(object));
}

MStatus MFnNurbsSurface::setObject(const MObject& object) {
    if (object.hasFn(MFn::kNurbsSurfaceData) && host::ObjectAccess::get(object)->isAlive()) {
        // The base is given a null object to let go of an earlier node. This comes before object_
        // is assigned, so that the base call cannot overwrite the new value.
        MFnDagNode::setObject(MObject());
        object_ = object;
        return MS::kSuccess;
    }
    return MFnDagNode::setObject(object);
}

int MFnNurbsSurface::numCVsInU(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.cvCountU(); });
}

int MFnNurbsSurface::numCVsInV(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.cvCountV(); });
}

int MFnNurbsSurface::numSpansInU(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.spansU(); });
}

int MFnNurbsSurface::numSpansInV(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.spansV(); });
}

int MFnNurbsSurface::degreeU(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.degreeU(); });
}

int MFnNurbsSurface::degreeV(MStatus* ReturnStatus) const {
    return query<int>(object_, ReturnStatus, [](const auto& s) { return s.degreeV(); });
}

MFnNurbsSurface::Form MFnNurbsSurface::formInU(MStatus* ReturnStatus) const {
    return query<Form>(object_, ReturnStatus, [](const auto& s) {
        // The geometry's forms are shifted by kOpen, so its value 0 becomes kOpen and 1 the value
        // after it. Both enums must therefore list the forms in the same order.
        return static_cast<Form>(static_cast<int>(s.formU()) + kOpen);
    });
}

MFnNurbsSurface::Form MFnNurbsSurface::formInV(MStatus* ReturnStatus) const {
    return query<Form>(object_, ReturnStatus, [](const auto& s) {
        return static_cast<Form>(static_cast<int>(s.formV()) + kOpen);
    });
}

MStatus MFnNurbsSurface::getKnotsInU(MDoubleArray& knots) const {
    auto surface = surfaceOf(object_);
    return surface ? copyKnots(surface->knotsU(), knots) : MStatus(MS::kFailure);
}

MStatus MFnNurbsSurface::getKnotsInV(MDoubleArray& knots) const {
    auto surface = surfaceOf(object_);
    return surface ? copyKnots(surface->knotsV(), knots) : MStatus(MS::kFailure);
}

MStatus MFnNurbsSurface::getCV(int indexU, int indexV, MPoint& pnt, MSpace::Space space) const {
    auto surface = surfaceOf(object_);
    if (!surface) return MS::kFailure;
    // With 4 CVs in U, indexU 3 is accepted and 4 gives kInvalidParameter, leaving pnt unchanged.
    if (indexU < 0 || indexU >= surface->cvCountU() || indexV < 0 || indexV >= surface->cvCountV())
        return MS::kInvalidParameter;
    pnt = host::pointInSpace(surface->cv(indexU, indexV), space, worldOf(*this, space));
    // The weight is set last because the assignment above replaces the whole point, and
    // pointInSpace builds its result from x, y and z alone.
    pnt.w = surface->weight(indexU, indexV);
    return MS::kSuccess;
}

MStatus MFnNurbsSurface::getPointAtParam(double paramU, double paramV, MPoint& point,
                                         MSpace::Space space) const {
    auto surface = surfaceOf(object_);
    if (!surface) return MS::kFailure;
    point = host::pointInSpace(surface->evaluate(paramU, paramV), space, worldOf(*this, space));
    return MS::kSuccess;
}
