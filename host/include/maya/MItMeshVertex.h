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
#include <vector>

namespace host {
class MeshData;
namespace geometry {
class Mesh;
}  // namespace geometry
}  // namespace host

// Iterates over the vertices of a mesh (all of them, or those of a vertex component), in
// index order. Each query takes time proportional to the vertex's degree.
class OPENMAYA_EXPORT MItMeshVertex {
public:
    MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshVertex(const MDagPath& polyObject, MObject component = MObject::kNullObj,
                  MStatus* ReturnStatus = nullptr);
    ~MItMeshVertex();

    bool isDone(MStatus* ReturnStatus = nullptr);
    // Inline: a step is a few integer operations, taken once per element.
    MStatus next() {
        ++position_;
        current_ = restricted_ ? (position_ < static_cast<int>(ids_.size()) ? ids_[position_] : -1)
                               : position_;
        return MS::kSuccess;
    }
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
    void attach(std::shared_ptr<const host::MeshData> data);
    bool valid() const;

    std::shared_ptr<const host::MeshData> data_;
    // The mesh of data_ and its element count, looked up once so each step and query is cheap.
    const host::geometry::Mesh* mesh_ = nullptr;
    int size_ = 0;
    MMatrix world_;
    MMatrix normalMatrix_;
    std::vector<int> ids_;
    bool restricted_ = false;
    int position_ = 0;
    int current_ = 0;
};

#endif
