#ifndef INKLINE_HOST_GEOMETRY_MESHTOPOLOGY_H
#define INKLINE_HOST_GEOMETRY_MESHTOPOLOGY_H

#include <cstddef>
#include <vector>

namespace host::geometry {

// A read-only view of consecutive ids in one of the topology tables.
class IndexSpan {
public:
    IndexSpan(const int* first, const int* last) : first_(first), last_(last) {}
    const int* begin() const { return first_; }
    const int* end() const { return last_; }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    bool empty() const { return first_ == last_; }
    int operator[](std::size_t i) const { return first_[i]; }

private:
    const int* first_;
    const int* last_;
};

// One mesh edge: its two vertices and whether it is smooth (false: a hard edge).
struct MeshEdge {
    int v0 = 0;
    int v1 = 0;
    bool smooth = true;
};

// Adjacency tables of a mesh in compressed-row form, built once from its edges and faces.
// Faces touching an edge, edges and faces around a vertex, and the vertex at the other end of
// each of those edges are listed in ascending id order. A face that uses an edge or a vertex
// more than once is listed once for it; an edge whose two ends are one vertex is listed once
// around that vertex, which is then its own neighbour.
class MeshTopology {
public:
    MeshTopology() = default;

    // Takes the vertex count, the edges (vertex ids already checked to be in range) and the
    // faces as offsets into the face-edge list: face f uses faceEdges[faceOffsets[f]] up to
    // faceEdges[faceOffsets[f + 1]], unsigned edge ids, and the matching faceVertices.
    MeshTopology(int vertexCount, const std::vector<MeshEdge>& edges,
                 const std::vector<int>& faceOffsets, const std::vector<int>& faceEdges,
                 const std::vector<int>& faceVertices);

    IndexSpan edgeFaces(int edge) const { return span(edgeFaceOffsets_, edgeFaces_, edge); }
    IndexSpan vertexEdges(int vertex) const {
        return span(vertexEdgeOffsets_, vertexEdges_, vertex);
    }
    // Parallel to vertexEdges: the far end of each edge.
    IndexSpan vertexNeighbours(int vertex) const {
        return span(vertexEdgeOffsets_, vertexNeighbours_, vertex);
    }
    IndexSpan vertexFaces(int vertex) const {
        return span(vertexFaceOffsets_, vertexFaces_, vertex);
    }

private:
    static IndexSpan span(const std::vector<int>& offsets, const std::vector<int>& ids, int i) {
        const int* base = ids.data();
        return {base + offsets[i], base + offsets[i + 1]};
    }

    std::vector<int> edgeFaceOffsets_;
    std::vector<int> edgeFaces_;
    std::vector<int> vertexEdgeOffsets_;
    std::vector<int> vertexEdges_;
    std::vector<int> vertexNeighbours_;
    std::vector<int> vertexFaceOffsets_;
    std::vector<int> vertexFaces_;
};

}  // namespace host::geometry

#endif
