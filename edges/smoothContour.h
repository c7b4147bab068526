#ifndef INKLINE_EDGES_SMOOTHCONTOUR_H
#define INKLINE_EDGES_SMOOTHCONTOUR_H

#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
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

    // Prepares the contour of the faces whose entry in `faceGroups` is `group`, seen from
    // `eyeWorld`. False, leaving the contour unused, when the mesh cannot be read.
    bool begin(const MDagPath& polyPath, const MPoint& eyeWorld, const MIntArray* faceGroups,
               int group);

    // Takes a mesh silhouette edge of the detection pass. The smooth contour passes near the
    // vertices where faces turn from the eye (on planar faces it crosses only edges at such a
    // vertex), so these edges tell where to look for it. An edge on a smooth mesh edge is held
    // back: it is kept only where the contour cannot stand in for it (near hard edges, or on a
    // face the contour crosses more than once).
    void takeSilhouette(int vertex0, int vertex1, bool smooth, const int* faces, int faceTotal);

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
    // A vertex's record, read once per detection; the cursor is moved. Looking up a vertex not
    // read yet may move the records given before.
    const tContourVertex& vertexAt(MItMeshVertex& cursor, int vertex);
    void findCrossings();
    bool isSharpNode(int node) const;
    double localCover(MItMeshVertex& cursor, MItMeshPolygon& polygons, const tContourNode& node,
                      const MPoint& target);
    void keepSegments();
    int vertexNodeOf(int vertex);

    tShapeBuffers& b;
    tContourScratch& s;
    MDagPath path;
    MPoint eyeObject;
    MMatrix normalToWorld;
    bool evenScale = true;
    const MIntArray* groupOfFace = nullptr;
    int faceGroup = 0;
    bool inUse = false;
};

#endif
