#ifndef INKLINE_HOST_GEOMETRY_MESH_H
#define INKLINE_HOST_GEOMETRY_MESH_H

#include "geometry/geometryTypes.h"
#include "geometry/lazyTable.h"
#include "geometry/meshTopology.h"

#include <optional>
#include <string>
#include <vector>

namespace host::geometry {

// How vertexNormal weights the normals of the faces around a vertex.
enum class NormalWeighting {
    Area,   // by face area: the sum of the faces' area vectors
    Angle,  // by the corner angle of each face at the vertex
};

// A polygon mesh as the host stores it: points, an edge list with smooth flags, and faces as
// closed loops of signed edge references. A reference r >= 0 walks edge r from v0 to v1; a
// reference r < 0 walks edge -1 - r from v1 to v0. Topology tables are built with the mesh
// and stay valid while only points and smooth flags change. Face normals, face centres and
// area-weighted vertex normals are computed for the whole mesh on first use and kept until a
// point moves, so readers that visit every face or vertex pay for each once.
//
// Non-manifold input is kept as it is: an edge may have any number of faces, vertices may be
// used by no face, a face may repeat a vertex or have no area.
class Mesh {
public:
    Mesh() = default;

    // Builds a mesh from vertex loops (faceCounts[f] vertex ids per face, concatenated in
    // faceVertices), deriving the edges in first-seen order while walking the faces, each
    // face's edges in loop order; edge v0 is the vertex the edge was first walked from. All
    // edges start smooth. Gives no mesh, and a one-line reason in error, for a face of fewer
    // than three vertices, a vertex id out of range, or counts that do not match the ids.
    static std::optional<Mesh> fromPolygons(std::vector<Vec3> points,
                                            const std::vector<int>& faceCounts,
                                            const std::vector<int>& faceVertices,
                                            std::string& error);

    // Builds a mesh from the scene-file form: points, edges, and faceCounts[f] signed edge
    // references per face, concatenated in faceEdgeRefs. Gives no mesh, and a one-line reason
    // in error, for a vertex or edge id out of range, an empty face, a face whose edges do not
    // form a closed loop, or counts that do not match the references.
    static std::optional<Mesh> fromSceneForm(std::vector<Vec3> points, std::vector<MeshEdge> edges,
                                             const std::vector<int>& faceCounts,
                                             const std::vector<int>& faceEdgeRefs,
                                             std::string& error);

    // The edge id of a signed edge reference, and whether the reference walks it v1 to v0.
    static int refEdge(int ref) { return ref >= 0 ? ref : -1 - ref; }
    static bool refReversed(int ref) { return ref < 0; }

    int vertexCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return static_cast<int>(edges_.size()); }
    int faceCount() const { return static_cast<int>(faceOffsets_.size()) - 1; }

    const std::vector<Vec3>& points() const { return points_; }
    const Vec3& point(int vertex) const { return points_[vertex]; }
    void setPoint(int vertex, const Vec3& p) {
        points_[vertex] = p;
        dropDerivedTables();
    }

    const std::vector<MeshEdge>& edges() const { return edges_; }
    const MeshEdge& edge(int e) const { return edges_[e]; }
    // Marks an edge smooth (true) or hard (false).
    void setEdgeSmooth(int e, bool smooth) { edges_[e].smooth = smooth; }
    // The edge joining the two vertices, in either direction, or -1 when there is none.
    int findEdge(int a, int b) const;

    // A face's signed edge references, its unsigned edge ids and its vertex loop, all in
    // loop order; vertex i of the loop is where reference i starts.
    IndexSpan faceEdgeRefs(int face) const { return faceSpan(faceEdgeRefs_, face); }
    IndexSpan faceEdges(int face) const { return faceSpan(faceEdges_, face); }
    IndexSpan faceVertices(int face) const { return faceSpan(faceVertices_, face); }

    // Texture coordinates: uv points (u, v pairs) and per face corner, in the order of
    // faceVertices, the id of the corner's uv point or -1. Both are empty for a mesh without
    // uvs.
    const std::vector<float>& uvs() const { return uvs_; }
    bool hasUvs() const { return !cornerUvIds_.empty(); }
    IndexSpan faceUvIds(int face) const { return faceSpan(cornerUvIds_, face); }
    // Sets the uvs; false (and the mesh unchanged) when there is not one id per corner or an
    // id is out of range.
    bool setUvs(std::vector<float> uvs, std::vector<int> cornerUvIds);

    // Faces using an edge, ascending.
    IndexSpan edgeFaces(int e) const { return topology_.edgeFaces(e); }
    // True for an edge with exactly one face.
    bool onBoundary(int e) const { return topology_.edgeFaces(e).size() == 1; }
    // Edges at a vertex and, parallel to them, the vertex at each edge's other end.
    IndexSpan vertexEdges(int vertex) const { return topology_.vertexEdges(vertex); }
    IndexSpan vertexNeighbours(int vertex) const { return topology_.vertexNeighbours(vertex); }
    // Faces using a vertex, ascending.
    IndexSpan vertexFaces(int vertex) const { return topology_.vertexFaces(vertex); }

    // Unit polygon normal by Newell's method, so non-planar faces get their best-fit plane's
    // normal; the zero vector for a face of no area.
    Vec3 polygonNormal(int face) const;
    // Newell's area vector: the face's normal scaled by twice its area; the zero vector for a
    // face of no area, rounding noise of a flat face included.
    Vec3 polygonAreaVector(int face) const;
    // The average of the face's loop vertices (a repeated vertex counts each time it appears).
    Vec3 polygonCentre(int face) const;
    // Unit vertex normal, the weighted average of the normals of the faces around the vertex;
    // the zero vector for a vertex of no face, or when the faces cancel out.
    Vec3 vertexNormal(int vertex, NormalWeighting weighting = NormalWeighting::Area) const;
    // The box around all points, including those of no face; kept, like the normals, until a
    // point moves.
    BoundingBox boundingBox() const;

private:
    IndexSpan faceSpan(const std::vector<int>& table, int face) const {
        const int* base = table.data();
        return {base + faceOffsets_[face], base + faceOffsets_[face + 1]};
    }
    void buildTopology();
    void dropDerivedTables();

    std::vector<Vec3> points_;
    std::vector<MeshEdge> edges_;
    std::vector<int> faceOffsets_{0};
    std::vector<int> faceEdgeRefs_;
    std::vector<int> faceEdges_;
    std::vector<int> faceVertices_;
    std::vector<float> uvs_;
    std::vector<int> cornerUvIds_;
    MeshTopology topology_{0, {}, {0}, {}, {}};

    LazyTable<Vec3> faceNormals_;
    LazyTable<Vec3> faceCentres_;
    LazyTable<Vec3> areaWeightedVertexNormals_;
    LazyTable<BoundingBox> boundingBox_;  // one box
};

}  // namespace host::geometry

#endif
