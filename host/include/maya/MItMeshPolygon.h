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
#include <vector>

namespace host {
class MeshData;
namespace geometry {
class Mesh;
}  // namespace geometry
}  // namespace host

// Iterates over the polygons of a mesh (all of them, or those of a face component), in index
// order. Each query takes time proportional to the polygon's size.
class OPENMAYA_EXPORT MItMeshPolygon {
public:
    MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshPolygon(const MDagPath& polyObject, MObject component = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    ~MItMeshPolygon();

    bool isDone(MStatus* ReturnStatus = nullptr);
    // Inline: a step is a few integer operations, taken once per element.
    MStatus next() {
        ++position_;
        current_ = restricted_ ? (position_ < static_cast<int>(ids_.size()) ? ids_[position_] : -1)
                               : position_;
        return MS::kSuccess;
    }
    MStatus reset();
    unsigned int count(MStatus* ReturnStatus = nullptr);
    unsigned int index(MStatus* ReturnStatus = nullptr);
    MStatus setIndex(int index, int& prevIndex);

    // The average of the polygon's vertices.
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject) const;
    unsigned int polygonVertexCount(MStatus* ReturnStatus = nullptr);
    int vertexIndex(int index, MStatus* ReturnStatus = nullptr);
    MStatus getVertices(MIntArray& vertices);
    MStatus getEdges(MIntArray& edges);
    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getPoints(MPointArray& pointArray, MSpace::Space space = MSpace::kObject,
                      MStatus* ReturnStatus = nullptr);
    // Faces sharing an edge with this one, ascending.
    MStatus getConnectedFaces(MIntArray& faces);
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    bool zeroArea(MStatus* ReturnStatus = nullptr);
    MStatus getArea(double& area, MSpace::Space space = MSpace::kObject);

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
