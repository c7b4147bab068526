#ifndef INKLINE_HOST_MAYA_MITMESHEDGE_H
#define INKLINE_HOST_MAYA_MITMESHEDGE_H

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <memory>

namespace host {
struct MeshCursor;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// Iterates over the edges of a mesh (all of them, or those of an edge component), in index
// order. Each query takes constant time, or time proportional to the edge's face count.
class OPENMAYA_EXPORT MItMeshEdge {
public:
    MItMeshEdge(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshEdge(const MDagPath& polyObject, MObject& component = MObject::kNullObj,
                MStatus* ReturnStatus = nullptr);
    virtual ~MItMeshEdge();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    int count(MStatus* ReturnStatus = nullptr);
    int index(MStatus* ReturnStatus = nullptr) const;
    // The id of vertex 0 or 1 of the edge.
    int index(int vertexId, MStatus* ReturnStatus = nullptr) const;
    // Moves to an edge by id; prevIndex receives the id of the edge it was on.
    MStatus setIndex(int index, int& prevIndex);

    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getLength(double& length, MSpace::Space space = MSpace::kObject);
    // True for an edge with exactly one face.
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    bool isSmooth(MStatus* ReturnStatus = nullptr) const;
    // The faces using the edge, ascending; gives their number.
    int getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus = nullptr) const;
    int getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus = nullptr) const;
    bool connectedToFace(int index, MStatus* ReturnStatus = nullptr);

private:
    std::unique_ptr<host::MeshCursor> cursor_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
