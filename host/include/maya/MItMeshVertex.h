#ifndef INKLINE_HOST_MAYA_MITMESHVERTEX_H
#define INKLINE_HOST_MAYA_MITMESHVERTEX_H

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <memory>

namespace host {
struct MeshCursor;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// Iterates over the vertices of a mesh (all of them, or those of a vertex component), in
// index order. Each query takes time proportional to the vertex's degree.
class OPENMAYA_EXPORT MItMeshVertex {
public:
    MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshVertex(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                  MStatus* ReturnStatus = nullptr);
    virtual ~MItMeshVertex();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    int count(MStatus* ReturnStatus = nullptr);
    int index(MStatus* ReturnStatus = nullptr);
    MStatus setIndex(int index, int& prevIndex);

    MPoint position(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject);
    // Vertices at the other end of the vertex's edges, in ascending edge order.
    MStatus getConnectedVertices(MIntArray& vertexList);
    MStatus getConnectedEdges(MIntArray& edgeList);
    MStatus getConnectedFaces(MIntArray& faceList);
    MStatus numConnectedEdges(int& edgeCount) const;
    MStatus numConnectedFaces(int& faceCount) const;
    bool onBoundary(MStatus* ReturnStatus = nullptr);

private:
    std::unique_ptr<host::MeshCursor> cursor_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
