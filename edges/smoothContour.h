#ifndef INKLINE_EDGES_SMOOTHCONTOUR_H
#define INKLINE_EDGES_SMOOTHCONTOUR_H

#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>

// Silhouettes as the smooth contour of the mesh: the line across its faces where the vertex
// normals, interpolated along each edge, turn perpendicular to the view. On a triangle mesh the
// silhouette edges zig-zag from face to face and jump as faces turn; the smooth contour runs
// straight through the faces and moves only as the view does.
//
// A contour point sits on a mesh edge, so the contour of a face joins those of its neighbours
// and the chaining links it as it links edges. Pieces where the surface bends toward the eye
// along the view (the branch of a fold that the surface itself hides, which meets the visible
// branch at a cusp) are left out, so that no line doubles back at a cusp. Near hard edges the
// averaged vertex normals say nothing of the surface, so there the mesh's own silhouette edges
// stay. The Silhouette entries of the chain list then hold contour nodes, not vertices, until
// resolveChainGeometry puts points, normals and vertex ids in their place.
class tSmoothContour {
public:
    explicit tSmoothContour(tShapeBuffers& buffers) : b(buffers), s(buffers.contour) {}

    // Reads which side of the contour each vertex of the mesh lies on, seen from `eyeWorld`.
    // False, leaving the contour unused, when the mesh cannot be read.
    bool begin(const MDagPath& polyPath, const MPoint& eyeWorld);

    // Takes one edge of the detection pass that touches the shading group: its vertices,
    // whether it is smooth, and its `faceTotal` faces, with the group of each face.
    void visitEdge(int vertex0, int vertex1, bool smooth, const MIntArray& faces, int faceTotal,
                   const MIntArray& faceGroups, int group);
    // Holds back a mesh silhouette edge on a smooth mesh edge: kept only where the contour
    // cannot stand in for it (near hard edges, or on a face it crosses more than once).
    void holdSilhouette(int vertex0, int vertex1, const MIntArray& faces, int faceTotal);

    // After the pass: appends the contour and the silhouette edges kept to the edge list as
    // Silhouette edges between nodes. When the nodes would not fit the buffers, appends the
    // held silhouette edges as they are instead and leaves the contour unused.
    void finish();

    // After chaining, for each Silhouette position of the chain list: its world point and
    // normal, and as its vertex id the mesh vertex nearest it (what mesh adjacency reads).
    void resolveChainGeometry();

    // Whether Silhouette entries hold contour nodes.
    bool active() const { return inUse; }

private:
    // Which side of the contour a vertex lies on: true facing the eye.
    bool facesEye(int vertex) const { return s.vertexSide[static_cast<size_t>(vertex)] < 0.0; }
    int vertexNodeOf(int vertex);
    void keepSegments();

    tShapeBuffers& b;
    tContourScratch& s;
    MDagPath path;
    MPoint eyeObject;
    bool inUse = false;
};

#endif
