/*
 * Builds polygon meshes and answers queries about their counts, points, normals, edges and
 * shading. The function set can sit on a mesh node in the DAG or on a bare mesh data object, and
 * setObject() decides which. Geometry queries share meshOf(), which finds the mesh and, for world
 * space, the matrices needed to transform results; they then check the index and read. create()
 * checks and converts the caller's arrays, stores the mesh in a data object or a new node, and
 * leaves the function set attached to it.
 */
#include <maya/MFnMesh.h>

#include "dg/node.h"
#include "shading/shadingAssignment.h"
#include "shapes/meshAccess.h"
#include "shapes/shapeGeometry.h"

#include <maya/MGlobal.h>

#include <string>

using host::MeshAccess;
using host::setStatus;

namespace {

// The mesh under the function set, with world matrices only when the space asks for them.
bool meshOf(const MFnMesh& fn, MeshAccess& access, MSpace::Space space = MSpace::kObject) {
    // The path is looked up only for a world-space query on something other than mesh data, since
    // mesh data has no place in the DAG. In the other cases it stays empty.
    const MObject object = fn.object();
    MDagPath path;
    if (space == MSpace::kWorld && !object.hasFn(MFn::kMeshData)) path = fn.dagPath();
    // Data that exists but holds no mesh also counts as failure. Callers rely on this: once the
    // result is true they dereference access.data->mesh without another check.
    return host::accessMesh(object, path, access, space == MSpace::kWorld) && access.data->mesh;
}

}  // namespace

MFnMesh::MFnMesh() = default;

MFnMesh::MFnMesh(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, setObject(object));
}

// Calls the base class directly because a path always leads to a DAG node, so the mesh data case
// in setObject() cannot arise.
MFnMesh::MFnMesh(const MDagPath& path, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, MFnDagNode::setObject(path));
}

MFnMesh::~MFnMesh() = default;

MFn::Type MFnMesh::type() const { return MFn::kMesh; }

// The cast selects the const overload; without it this function would call itself forever.
MStatus MFnMesh::setObject(MObject& object) {
    return setObject(static_cast<const MObject&>(object));
}

MStatus MFnMesh::setObject(const MObject& object) {
    // Mesh data is not a DAG node, but the mesh queries work on it all the same.
    if (object.hasFn(MFn::kMeshData) && host::ObjectAccess::get(object)->isAlive()) {
        // Drops the DAG node held by the base class before object_ is pointed at the data. The
        // order matters: resetting afterwards would discard the new attachment.
        MFnDagNode::setObject(MObject());
        object_ = object;
        return MS::kSuccess;
    }
    return MFnDagNode::setObject(object);
}

// What is returned depends on the third kind of input, the parent: mesh data is filled and
// returned, a given parent yields the new shape, and a null parent yields the transform created
// above the shape. In each case the function set ends up on the object that holds the geometry, so
// queries work at once.
MObject MFnMesh::create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                        const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                        MObject parentOrOwner, MStatus* ReturnStatus) {
    // Shared exit for bad input: it shows the reason to the user, sets the status and yields a
    // null object.
    auto fail = [&](const std::string& reason) {
        MGlobal::displayError(MString(("MFnMesh::create: " + reason).c_str()));
        setStatus(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    };
    // The sign test comes first because the cast would turn a negative count into a large unsigned
    // number.
    if (numVertices < 0 || static_cast<unsigned int>(numVertices) != vertexArray.length())
        return fail("numVertices does not match the vertex array");
    if (numPolygons < 0 || static_cast<unsigned int>(numPolygons) != polygonCounts.length())
        return fail("numPolygons does not match the polygon counts");
    // Only x, y and z are taken over; the w of the input points is ignored.
    std::vector<host::geometry::Vec3> points(vertexArray.length());
    for (unsigned int i = 0; i < vertexArray.length(); ++i)
        points[i] = {vertexArray[i].x, vertexArray[i].y, vertexArray[i].z};
    std::vector<int> counts(polygonCounts.length());
    for (unsigned int i = 0; i < polygonCounts.length(); ++i) counts[i] = polygonCounts[i];
    std::vector<int> connects(polygonConnects.length());
    for (unsigned int i = 0; i < polygonConnects.length(); ++i) connects[i] = polygonConnects[i];
    std::string error;
    // All the input is turned into a mesh before a node is made or an owner is changed, so
    // rejected polygons leave the scene and the owner's old mesh as they were.
    auto mesh = host::geometry::Mesh::fromPolygons(std::move(points), counts, connects, error);
    if (!mesh) return fail(error);

    if (auto owner = host::ObjectAccess::as<host::MeshData>(parentOrOwner)) {
        // Fresh data from MFnMeshData::create is not shared with any plug yet.
        owner->mesh = std::make_shared<const host::geometry::Mesh>(std::move(*mesh));
        // The groups belonged to the mesh that was just replaced, so they are not carried over to
        // the new faces.
        owner->faceGroups.clear();
        setObject(parentOrOwner);
        setStatus(ReturnStatus, MS::kSuccess);
        return parentOrOwner;
    }
    MStatus status;
    MFnDagNode dag;
    MObject made = dag.create("mesh", parentOrOwner, &status);
    if (!status) {
        setStatus(ReturnStatus, status);
        return MObject();
    }
    // With a null parent, made is the transform and the shape is its first child. Otherwise made
    // is already the shape. The geometry has to go on the shape.
    MObject shape = parentOrOwner.isNull() ? dag.child(0) : made;
    host::setMeshGeometry(*host::ObjectAccess::as<host::Node>(shape), std::move(*mesh));
    setObject(shape);
    setStatus(ReturnStatus, MS::kSuccess);
    return made;
}

int MFnMesh::numVertices(MStatus* ReturnStatus) const {
    MeshAccess access;
    const bool ok = meshOf(*this, access);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kFailure);
    return ok ? access.data->mesh->vertexCount() : 0;
}

int MFnMesh::numEdges(MStatus* ReturnStatus) const {
    MeshAccess access;
    const bool ok = meshOf(*this, access);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kFailure);
    return ok ? access.data->mesh->edgeCount() : 0;
}

int MFnMesh::numPolygons(MStatus* ReturnStatus) const {
    MeshAccess access;
    const bool ok = meshOf(*this, access);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kFailure);
    return ok ? access.data->mesh->faceCount() : 0;
}

// Adds up the corners of the faces, so a vertex shared by several faces counts once for each: a
// cube of six quads gives 24, although it has 8 vertices.
int MFnMesh::numFaceVertices(MStatus* ReturnStatus) const {
    MeshAccess access;
    const bool ok = meshOf(*this, access);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kFailure);
    if (!ok) return 0;
    int total = 0;
    for (int f = 0; f < access.data->mesh->faceCount(); ++f)
        total += static_cast<int>(access.data->mesh->faceVertices(f).size());
    return total;
}

int MFnMesh::polygonVertexCount(int polygonId, MStatus* ReturnStatus) const {
    MeshAccess access;
    // The order of the tests matters: the mesh may be read for its face count only after meshOf()
    // has succeeded. A missing mesh and a bad id both end as kInvalidParameter.
    const bool ok =
        meshOf(*this, access) && polygonId >= 0 && polygonId < access.data->mesh->faceCount();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? static_cast<int>(access.data->mesh->faceVertices(polygonId).size()) : 0;
}

MStatus MFnMesh::getPoint(int vertexId, MPoint& pos, MSpace::Space space) const {
    MeshAccess access;
    // The space is passed here as well as to pointInSpace(), because meshOf() fetches the world
    // matrix only when asked for world space.
    if (!meshOf(*this, access, space)) return MS::kFailure;
    if (vertexId < 0 || vertexId >= access.data->mesh->vertexCount()) return MS::kInvalidParameter;
    pos = host::pointInSpace(access.data->mesh->point(vertexId), space, access.world);
    return MS::kSuccess;
}

MStatus MFnMesh::getPoints(MPointArray& vertexArray, MSpace::Space space) const {
    MeshAccess access;
    if (!meshOf(*this, access, space)) return MS::kFailure;
    const auto& points = access.data->mesh->points();
    vertexArray.setLength(static_cast<unsigned int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        vertexArray[static_cast<unsigned int>(i)] =
            host::pointInSpace(points[i], space, access.world);
    return MS::kSuccess;
}

// Uses the normal matrix and not the point matrix, since under uneven scaling the point matrix
// would tilt a normal away from the perpendicular.
MStatus MFnMesh::getPolygonNormal(int polygonId, MVector& normal, MSpace::Space space) const {
    MeshAccess access;
    if (!meshOf(*this, access, space)) return MS::kFailure;
    if (polygonId < 0 || polygonId >= access.data->mesh->faceCount()) return MS::kInvalidParameter;
    normal = host::normalInSpace(access.data->mesh->polygonNormal(polygonId), space,
                                 access.normalMatrix);
    return MS::kSuccess;
}

MStatus MFnMesh::getVertexNormal(int vertexId, MVector& normal, MSpace::Space space) const {
    MeshAccess access;
    if (!meshOf(*this, access, space)) return MS::kFailure;
    if (vertexId < 0 || vertexId >= access.data->mesh->vertexCount()) return MS::kInvalidParameter;
    normal =
        host::normalInSpace(access.data->mesh->vertexNormal(vertexId), space, access.normalMatrix);
    return MS::kSuccess;
}

MStatus MFnMesh::getPolygonVertices(int polygonId, MIntArray& vertexList) const {
    MeshAccess access;
    if (!meshOf(*this, access)) return MS::kFailure;
    if (polygonId < 0 || polygonId >= access.data->mesh->faceCount()) return MS::kInvalidParameter;
    const auto vertices = access.data->mesh->faceVertices(polygonId);
    vertexList.setLength(static_cast<unsigned int>(vertices.size()));
    for (size_t i = 0; i < vertices.size(); ++i)
        vertexList[static_cast<unsigned int>(i)] = vertices[i];
    return MS::kSuccess;
}

// The two ids are copied out in the stored order, v0 then v1.
MStatus MFnMesh::getEdgeVertices(int edgeId, int2& vertexList) const {
    MeshAccess access;
    if (!meshOf(*this, access)) return MS::kFailure;
    if (edgeId < 0 || edgeId >= access.data->mesh->edgeCount()) return MS::kInvalidParameter;
    vertexList[0] = access.data->mesh->edge(edgeId).v0;
    vertexList[1] = access.data->mesh->edge(edgeId).v1;
    return MS::kSuccess;
}

// False can mean a hard edge or a failed query, and the status tells which.
bool MFnMesh::isEdgeSmooth(int edgeId, MStatus* ReturnStatus) const {
    MeshAccess access;
    const bool ok = meshOf(*this, access) && edgeId >= 0 && edgeId < access.data->mesh->edgeCount();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok && access.data->mesh->edge(edgeId).smooth;
}

// Needs a real node, because shading is looked up per instance; on bare mesh data it fails with
// both arrays empty.
MStatus MFnMesh::getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders,
                                     MIntArray& indices) const {
    shaders.clear();
    indices.clear();
    auto node = host::ObjectAccess::as<host::Node>(object_);
    MeshAccess access;
    if (!node || !meshOf(*this, access)) return MS::kFailure;
    const host::InstanceShading shading = host::instanceShading(
        node, instanceNumber, access.data.get(), access.data->mesh->faceCount());
    // The engines keep their order from shading.engines. Skipping or sorting entries here would
    // break face indices that refer to positions in that list.
    for (const auto& engine : shading.engines) shaders.append(host::ObjectAccess::wrap(engine));
    indices.setLength(static_cast<unsigned int>(shading.faceEngines.size()));
    for (size_t i = 0; i < shading.faceEngines.size(); ++i)
        indices[static_cast<unsigned int>(i)] = shading.faceEngines[i];
    return MS::kSuccess;
}
