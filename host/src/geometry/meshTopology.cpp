#include "geometry/meshTopology.h"

namespace host::geometry {

namespace {

// Turns per-row counts (count of row i stored at offsets[i + 1]) into start offsets.
void accumulate(std::vector<int>& offsets) {
    for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] += offsets[i - 1];
}

// Fills a compressed-row table of faces per element (edge or vertex), listing each face once
// per element even when the face uses the element twice. Faces are walked in order, so the
// last face written for an element is the only possible duplicate.
void buildFaceTable(int elementCount, const std::vector<int>& faceOffsets,
                    const std::vector<int>& faceElements, std::vector<int>& offsets,
                    std::vector<int>& faces) {
    const int faceCount = static_cast<int>(faceOffsets.size()) - 1;
    std::vector<int> lastFace(elementCount, -1);
    offsets.assign(elementCount + 1, 0);
    for (int f = 0; f < faceCount; ++f) {
        for (int i = faceOffsets[f]; i < faceOffsets[f + 1]; ++i) {
            const int element = faceElements[i];
            if (lastFace[element] == f) continue;
            lastFace[element] = f;
            ++offsets[element + 1];
        }
    }
    accumulate(offsets);
    faces.resize(offsets[elementCount]);
    std::vector<int> cursor(offsets.begin(), offsets.end() - 1);
    lastFace.assign(elementCount, -1);
    for (int f = 0; f < faceCount; ++f) {
        for (int i = faceOffsets[f]; i < faceOffsets[f + 1]; ++i) {
            const int element = faceElements[i];
            if (lastFace[element] == f) continue;
            lastFace[element] = f;
            faces[cursor[element]++] = f;
        }
    }
}

}  // namespace

MeshTopology::MeshTopology(int vertexCount, const std::vector<MeshEdge>& edges,
                           const std::vector<int>& faceOffsets, const std::vector<int>& faceEdges,
                           const std::vector<int>& faceVertices) {
    const int edgeCount = static_cast<int>(edges.size());
    buildFaceTable(edgeCount, faceOffsets, faceEdges, edgeFaceOffsets_, edgeFaces_);
    buildFaceTable(vertexCount, faceOffsets, faceVertices, vertexFaceOffsets_, vertexFaces_);

    vertexEdgeOffsets_.assign(vertexCount + 1, 0);
    for (const MeshEdge& edge : edges) {
        ++vertexEdgeOffsets_[edge.v0 + 1];
        if (edge.v1 != edge.v0) ++vertexEdgeOffsets_[edge.v1 + 1];
    }
    accumulate(vertexEdgeOffsets_);
    vertexEdges_.resize(vertexEdgeOffsets_[vertexCount]);
    vertexNeighbours_.resize(vertexEdges_.size());
    std::vector<int> cursor(vertexEdgeOffsets_.begin(), vertexEdgeOffsets_.end() - 1);
    for (int e = 0; e < edgeCount; ++e) {
        const MeshEdge& edge = edges[e];
        int slot = cursor[edge.v0]++;
        vertexEdges_[slot] = e;
        vertexNeighbours_[slot] = edge.v1;
        if (edge.v1 == edge.v0) continue;
        slot = cursor[edge.v1]++;
        vertexEdges_[slot] = e;
        vertexNeighbours_[slot] = edge.v0;
    }
}

}  // namespace host::geometry
