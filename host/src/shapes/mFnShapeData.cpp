/*
 * Implements the data function sets for meshes, NURBS curves and NURBS surfaces, which differ only
 * in the data class they create and the type they report. Constructing one from an object attaches
 * to that object and reports the outcome. The create methods go through createData instead, which
 * allocates new data, points the function set at it and returns the object, so later calls on the
 * same function set work on the new data.
 */
#include <maya/MFnMeshData.h>
#include <maya/MFnNurbsCurveData.h>
#include <maya/MFnNurbsSurfaceData.h>

#include "shapes/meshAccess.h"
#include "shapes/shapeData.h"

namespace {

// Makes an empty data object of the given class and attaches the function set to it.
template <class Data, class Fn>
MObject createData(Fn& fn, MStatus* ReturnStatus) {
    MObject object = host::ObjectAccess::wrap(std::make_shared<Data>());
    // The object is returned even when attaching fails, so only the status tells a caller whether
    // the function set accepted it.
    host::setStatus(ReturnStatus, fn.setObject(object));
    return object;
}

}  // namespace

MFnMeshData::MFnMeshData() = default;
MFnMeshData::MFnMeshData(MObject& object, MStatus* ReturnStatus) {
    host::setStatus(ReturnStatus, attach(object));
}
MFnMeshData::~MFnMeshData() = default;
MFn::Type MFnMeshData::type() const { return MFn::kMeshData; }
MObject MFnMeshData::create(MStatus* ReturnStatus) {
    return createData<host::MeshData>(*this, ReturnStatus);
}

MFnNurbsCurveData::MFnNurbsCurveData() = default;
MFnNurbsCurveData::MFnNurbsCurveData(MObject& object, MStatus* ReturnStatus) {
    host::setStatus(ReturnStatus, attach(object));
}
MFnNurbsCurveData::~MFnNurbsCurveData() = default;
MFn::Type MFnNurbsCurveData::type() const { return MFn::kNurbsCurveData; }
MObject MFnNurbsCurveData::create(MStatus* ReturnStatus) {
    return createData<host::NurbsCurveData>(*this, ReturnStatus);
}

MFnNurbsSurfaceData::MFnNurbsSurfaceData() = default;
MFnNurbsSurfaceData::MFnNurbsSurfaceData(MObject& object, MStatus* ReturnStatus) {
    host::setStatus(ReturnStatus, attach(object));
}
MFnNurbsSurfaceData::~MFnNurbsSurfaceData() = default;
MFn::Type MFnNurbsSurfaceData::type() const { return MFn::kNurbsSurfaceData; }
MObject MFnNurbsSurfaceData::create(MStatus* ReturnStatus) {
    return createData<host::NurbsSurfaceData>(*this, ReturnStatus);
}
