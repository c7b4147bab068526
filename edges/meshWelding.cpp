#include "edges/meshWelding.h"

#include "edges/positionHash.h"

#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int emptySlot = -1;
constexpr int notWelded = -1;

// The table's first power-of-two part of at least twice `count` entries, emptied; gives the
// part's index mask.
std::uint64_t clearTable(tShapeBuffers& b, int count) {
    int size = 1;
    while (size < 2 * count) size *= 2;
    size = std::min(size, b.weldTableSize);
    std::fill(b.weldTable, b.weldTable + size, emptySlot);
    return static_cast<std::uint64_t>(size - 1);
}

class tWelder {
public:
    tWelder(const MDagPath& polyPath, int vertexCount, int edgeCount, int borderCount,
            tShapeBuffers& buffers)
        : b(buffers),
          vertexCount(vertexCount),
          edgeCount(edgeCount),
          borderCount(borderCount),
          edges(polyPath),
          vertices(polyPath),
          storedVertex(polyPath) {}

    bool weld() {
        std::fill(b.weldedVertex, b.weldedVertex + vertexCount, notWelded);
        std::fill(b.nextSplitVertex, b.nextSplitVertex + vertexCount, -1);
        if (!weldBorderVertices()) return false;
        for (int v = 0; v < vertexCount; ++v)
            if (b.weldedVertex[v] == notWelded) b.weldedVertex[v] = v;
        return weldBorderEdges();
    }

private:
    int endOf(int edge, int end) {
        int previous = 0;
        edges.setIndex(edge, previous);
        return edges.index(end);
    }

    MPoint positionOf(MItMeshVertex& cursor, int vertex) {
        int previous = 0;
        cursor.setIndex(vertex, previous);
        return cursor.position(MSpace::kObject);
    }

    // Joins the border edges' vertices by position, each welded vertex's split ones listed
    // after it in the order found; true when any two are joined.
    bool weldBorderVertices() {
        const std::uint64_t mask = clearTable(b, 2 * borderCount);
        bool joined = false;
        for (int k = 0; k < borderCount; ++k) {
            for (int end = 0; end < 2; ++end) {
                const int v = endOf(b.borderEdges[k], end);
                if (b.weldedVertex[v] != notWelded) continue;
                const MPoint p = positionOf(vertices, v);
                for (std::uint64_t slot = positionHash(p) & mask;; slot = (slot + 1) & mask) {
                    const int other = b.weldTable[slot];
                    if (other == emptySlot) {
                        b.weldTable[slot] = v;
                        b.weldedVertex[v] = v;
                        break;
                    }
                    if (samePosition(positionOf(storedVertex, other), p)) {
                        b.weldedVertex[v] = other;
                        b.nextSplitVertex[v] = b.nextSplitVertex[other];
                        b.nextSplitVertex[other] = v;
                        joined = true;
                        break;
                    }
                }
            }
        }
        return joined;
    }

    void weldedEnds(int edge, int& low, int& high) {
        low = b.weldedVertex[endOf(edge, 0)];
        high = b.weldedVertex[endOf(edge, 1)];
        if (low > high) std::swap(low, high);
    }

    // Joins the border edges between the same welded vertices, the first in id order standing
    // for the others; true when any two are joined.
    bool weldBorderEdges() {
        for (int e = 0; e < edgeCount; ++e) b.weldedEdge[e] = e;
        std::fill(b.nextSeamEdge, b.nextSeamEdge + edgeCount, -1);
        const std::uint64_t mask = clearTable(b, borderCount);
        bool joined = false;
        for (int k = 0; k < borderCount; ++k) {
            const int e = b.borderEdges[k];
            int low, high;
            weldedEnds(e, low, high);
            const std::uint64_t key =
                static_cast<std::uint64_t>(low) << 32 | static_cast<std::uint32_t>(high);
            for (std::uint64_t slot = mixBits(key) & mask;; slot = (slot + 1) & mask) {
                const int other = b.weldTable[slot];
                if (other == emptySlot) {
                    b.weldTable[slot] = e;
                    break;
                }
                int otherLow, otherHigh;
                weldedEnds(other, otherLow, otherHigh);
                if (otherLow == low && otherHigh == high) {
                    b.weldedEdge[e] = other;
                    b.nextSeamEdge[e] = b.nextSeamEdge[other];
                    b.nextSeamEdge[other] = e;
                    joined = true;
                    break;
                }
            }
        }
        return joined;
    }

    tShapeBuffers& b;
    const int vertexCount;
    const int edgeCount;
    const int borderCount;
    MItMeshEdge edges;
    MItMeshVertex vertices;
    MItMeshVertex storedVertex;  // reads the vertex a table slot holds
};

}  // namespace

bool weldMeshByPosition(const MDagPath& polyPath, int vertexCount, int edgeCount, int borderCount,
                        tShapeBuffers& buffers) {
    buffers.meshIsSplit = tWelder(polyPath, vertexCount, edgeCount, borderCount, buffers).weld();
    return buffers.meshIsSplit;
}
