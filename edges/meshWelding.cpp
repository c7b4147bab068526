#include "edges/meshWelding.h"

#include "edges/positionHash.h"

#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int notWelded = -1;
constexpr int onBorder = -2;  // a vertex of a border edge, not yet read

// The table's first power-of-two part of at least 1.5 times `count` entries, emptied; gives
// the part's index mask. With `count` keys at most, a probe always ends at an empty slot.
std::uint64_t clearTable(tShapeBuffers& b, int count) {
    long long size = 1;
    while (size < count + count / 2 + 1) size *= 2;
    size = std::min<long long>(size, b.weldTableSize);
    std::fill(b.weldTable, b.weldTable + size, tWeldSlot{-1, 0});
    return static_cast<std::uint64_t>(size - 1);
}

// The high half of a hash, kept in a slot so that most probes need not read what the slot
// holds; the low half picks the slot.
std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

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
        return weldBorderEdges();
    }

private:
    int endOf(int edge, int end) {
        int previous = 0;
        edges.setIndex(edge, previous);
        return edges.index(end);
    }

    // Joins the border edges' vertices by position, each welded vertex (the lowest id at its
    // position) followed by its split ones in id order; true when any two are joined. The
    // vertices are read in id order, so their positions are read in the order they are kept.
    bool weldBorderVertices() {
        int borderVertices = 0;
        for (int k = 0; k < borderCount; ++k) {
            for (int end = 0; end < 2; ++end) {
                int& state = b.weldedVertex[endOf(b.borderEdges[k], end)];
                if (state == onBorder) continue;
                state = onBorder;
                ++borderVertices;
            }
        }
        const std::uint64_t mask = clearTable(b, borderVertices);
        bool joined = false;
        for (int v = 0; v < vertexCount; ++v, vertices.next()) {
            if (b.weldedVertex[v] != onBorder) {
                b.weldedVertex[v] = v;
                continue;
            }
            const MPoint p = vertices.position(MSpace::kObject);
            const std::uint64_t hash = positionHash(p);
            for (std::uint64_t slot = hash & mask;; slot = (slot + 1) & mask) {
                tWeldSlot& entry = b.weldTable[slot];
                if (entry.id < 0) {
                    entry = {v, tagOf(hash)};
                    b.weldedVertex[v] = v;
                    break;
                }
                if (entry.tag != tagOf(hash)) continue;
                int previous = 0;
                storedVertex.setIndex(entry.id, previous);
                if (!samePosition(storedVertex.position(MSpace::kObject), p)) continue;
                // The slot keeps the last split vertex, where the next one is appended.
                const int welded = b.weldedVertex[entry.id];
                b.weldedVertex[v] = welded;
                b.nextSplitVertex[entry.id] = v;
                entry.id = v;
                joined = true;
                break;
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
    // for the others, which follow it in id order; true when any two are joined.
    bool weldBorderEdges() {
        for (int e = 0; e < edgeCount; ++e) b.weldedEdge[e] = e;
        std::fill(b.nextSeamEdge, b.nextSeamEdge + edgeCount, -1);
        const std::uint64_t mask = clearTable(b, borderCount);
        bool joined = false;
        for (int k = 0; k < borderCount; ++k) {
            const int e = b.borderEdges[k];
            int low, high;
            weldedEnds(e, low, high);
            const std::uint64_t hash =
                mixBits(static_cast<std::uint64_t>(low) << 32 | static_cast<std::uint32_t>(high));
            for (std::uint64_t slot = hash & mask;; slot = (slot + 1) & mask) {
                tWeldSlot& entry = b.weldTable[slot];
                if (entry.id < 0) {
                    entry = {e, tagOf(hash)};
                    break;
                }
                if (entry.tag != tagOf(hash)) continue;
                int otherLow, otherHigh;
                weldedEnds(entry.id, otherLow, otherHigh);
                if (otherLow != low || otherHigh != high) continue;
                // The slot keeps the last edge of the welded edge, where the next is appended.
                b.weldedEdge[e] = b.weldedEdge[entry.id];
                b.nextSeamEdge[entry.id] = e;
                entry.id = e;
                joined = true;
                break;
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
