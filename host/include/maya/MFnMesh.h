#ifndef INKLINE_HOST_MAYA_MFNMESH_H
#define INKLINE_HOST_MAYA_MFNMESH_H

#include <maya/MDagPath.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for polygon meshes: a mesh shape node (world space through its DAG path) or a
// mesh data object (object space only).
class OPENMAYA_EXPORT MFnMesh : public MFnDagNode {
public:
    MFnMesh();
    MFnMesh(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnMesh(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnMesh() override;

    MFn::Type type() const override;
    MStatus setObject(MObject& object) override;
    MStatus setObject(const MObject& object) override;
    using MFnDagNode::setObject;

    // Creates a mesh from vertex positions and, per polygon, its vertex count and vertex ids.
    // With a null parentOrOwner a transform and a mesh shape under it are made and the
    // transform is returned; with a transform the new shape under it is returned; with mesh
    // data the data receives the mesh and is returned. The function set is attached to the new
    // mesh.
    MObject create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   MObject parentOrOwner = MObject::kNullObj, MStatus* ReturnStatus = nullptr);

    int numVertices(MStatus* ReturnStatus = nullptr) const;
    int numEdges(MStatus* ReturnStatus = nullptr) const;
    int numPolygons(MStatus* ReturnStatus = nullptr) const;
    int numFaceVertices(MStatus* ReturnStatus = nullptr) const;
    int polygonVertexCount(int polygonId, MStatus* ReturnStatus = nullptr) const;

    MStatus getPoint(int vertexId, MPoint& pos, MSpace::Space space = MSpace::kObject) const;
    MStatus getPoints(MPointArray& vertexArray, MSpace::Space space = MSpace::kObject) const;
    // Unit normals; a face of no area, or a vertex of no face, gives the zero vector.
    MStatus getPolygonNormal(int polygonId, MVector& normal,
                             MSpace::Space space = MSpace::kObject) const;
    MStatus getVertexNormal(int vertexId, MVector& normal,
                            MSpace::Space space = MSpace::kObject) const;
    MStatus getPolygonVertices(int polygonId, MIntArray& vertexList) const;
    MStatus getEdgeVertices(int edgeId, int2& vertexList) const;
    bool isEdgeSmooth(int edgeId, MStatus* ReturnStatus = nullptr) const;

    // The shading engines of one instance and, per polygon, the index of its engine in
    // `shaders`, or -1 for a polygon in none.
    MStatus getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders,
                                MIntArray& indices) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
