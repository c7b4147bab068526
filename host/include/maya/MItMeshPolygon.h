/*
 * Declares an iterator that stands on one polygon at a time. A loop tests isDone(), queries the
 * current polygon and then calls next(); reset() starts over. Moving with next() or setIndex()
 * changes which polygon later queries describe.
 */
#ifndef INKLINE_HOST_MAYA_MITMESHPOLYGON_H
#define INKLINE_HOST_MAYA_MITMESHPOLYGON_H

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <memory>

namespace host {
struct MeshCursor;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// Iterates over the polygons of a mesh (all of them, or those of a face component), in index
// order. Each query takes time proportional to the polygon's size.
class OPENMAYA_EXPORT MItMeshPolygon {
public:
    MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshPolygon(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    // The destructor must be defined where host::MeshCursor is complete, because deleting through
    // the unique_ptr needs the full type.
    virtual ~MItMeshPolygon();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
#if MAYA_API_VERSION >= 20220000
    // Unsigned here but int for older API versions, so a loop built for both should convert the
    // result before comparing it with a signed counter.
    unsigned int count(MStatus* ReturnStatus = nullptr);
    unsigned int index(MStatus* ReturnStatus = nullptr);
#else
    int count(MStatus* ReturnStatus = nullptr);
    int index(MStatus* ReturnStatus = nullptr);
#endif
    MStatus setIndex(int index, int& prevIndex);

    // The average of the polygon's vertices.
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject);
#if MAYA_API_VERSION >= 20220000
    unsigned int polygonVertexCount(MStatus* ReturnStatus = nullptr);
#else
    int polygonVertexCount(MStatus* ReturnStatus = nullptr);
#endif
    // Turns a position within the polygon into a mesh vertex id: for a quad on vertices 4, 5, 9,
    // 8, vertexIndex(2) gives 9.
    int vertexIndex(int index, MStatus* ReturnStatus = nullptr);
    MStatus getVertices(MIntArray& vertices);
    MStatus getEdges(MIntArray& edges);
    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
#if MAYA_API_VERSION >= 20220000
    MStatus getPoints(MPointArray& pointArray, MSpace::Space space = MSpace::kObject,
                      MStatus* ReturnStatus = nullptr);
#else
    // Returns void in this branch, so code built for both versions should read the outcome from
    // ReturnStatus.
    void getPoints(MPointArray& pointArray, MSpace::Space space = MSpace::kObject,
                   MStatus* ReturnStatus = nullptr);
#endif
    // Faces sharing an edge with this one, ascending.
    MStatus getConnectedFaces(MIntArray& faces);
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    bool zeroArea(MStatus* ReturnStatus = nullptr);
    MStatus getArea(double& area, MSpace::Space space = MSpace::kObject);

private:
    // Sole ownership of the cursor makes the iterator non-copyable; pass it by reference.
    std::unique_ptr<host::MeshCursor> cursor_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
