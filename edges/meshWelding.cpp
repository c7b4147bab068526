#include "edges/meshWelding.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int emptySlot = -1;

std::uint64_t mixBits(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

std::uint64_t coordinateBits(double value) {
    // Both zeros are one position.
    if (value == 0.0) value = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint64_t positionHash(const MPoint& p) {
    return mixBits(coordinateBits(p.x) ^ mixBits(coordinateBits(p.y) ^ mixBits(coordinateBits(p.z))));
}

bool samePosition(const MPoint& a, const MPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The table's first power-of-two part of at least twice `count` entries, emptied.
int clearTable(tShapeBuffers& b, int count) {
    int size = 1;
    while (size < 2 * count) size *= 2;
    size = std::min(size, b.weldTableSize);
    std::fill(b.weldTable, b.weldTable + size, emptySlot);
    return size;
}

// Joins the vertices; true when any two share a position.
bool weldVertices(const MDagPath& polyPath, int vertexCount, tShapeBuffers& b) {
    const MFnMesh mesh(polyPath);
    const int mask = clearTable(b, vertexCount) - 1;
    bool joined = false;
    MItMeshVertex vertices(polyPath);
    MPoint stored;
    for (int v = 0; v < vertexCount; ++v, vertices.next()) {
        const MPoint p = vertices.position(MSpace::kObject);
        b.nextSplitVertex[v] = -1;
        int slot = static_cast<int>(positionHash(p) & static_cast<std::uint64_t>(mask));
        for (;; slot = (slot + 1) & mask) {
            const int other = b.weldTable[slot];
            if (other == emptySlot) {
                b.weldTable[slot] = v;
                b.weldedVertex[v] = v;
                break;
            }
            mesh.getPoint(other, stored, MSpace::kObject);
            if (samePosition(p, stored)) {
                // Kept in id order after the welded vertex, which is the lowest id.
                b.weldedVertex[v] = other;
                b.nextSplitVertex[v] = b.nextSplitVertex[other];
                b.nextSplitVertex[other] = v;
                joined = true;
                break;
            }
        }
    }
    return joined;
}

// The welded ends of an edge, lower first.
void weldedEnds(const tShapeBuffers& b, int v0, int v1, int& low, int& high) {
    low = b.weldedVertex[v0];
    high = b.weldedVertex[v1];
    if (low > high) std::swap(low, high);
}

void weldEdges(const MDagPath& polyPath, int edgeCount, tShapeBuffers& b) {
    const MFnMesh mesh(polyPath);
    const int mask = clearTable(b, edgeCount) - 1;
    MItMeshEdge edges(polyPath);
    int2 ends;
    for (int e = 0; e < edgeCount; ++e, edges.next()) {
        int low, high;
        weldedEnds(b, edges.index(0), edges.index(1), low, high);
        b.weldedEdge[e] = e;
        b.nextSeamEdge[e] = -1;
        const std::uint64_t key = static_cast<std::uint64_t>(low) << 32 |
                                  static_cast<std::uint32_t>(high);
        int slot = static_cast<int>(mixBits(key) & static_cast<std::uint64_t>(mask));
        for (;; slot = (slot + 1) & mask) {
            const int other = b.weldTable[slot];
            if (other == emptySlot) {
                b.weldTable[slot] = e;
                break;
            }
            mesh.getEdgeVertices(other, ends);
            int otherLow, otherHigh;
            weldedEnds(b, ends[0], ends[1], otherLow, otherHigh);
            if (otherLow == low && otherHigh == high) {
                b.weldedEdge[e] = other;
                b.nextSeamEdge[e] = b.nextSeamEdge[other];
                b.nextSeamEdge[other] = e;
                break;
            }
        }
    }
}

}  // namespace

void weldMeshByPosition(const MDagPath& polyPath, int vertexCount, int edgeCount,
                        tShapeBuffers& buffers) {
    buffers.meshIsSplit = weldVertices(polyPath, vertexCount, buffers);
    if (buffers.meshIsSplit) weldEdges(polyPath, edgeCount, buffers);
}
