#include "edges/edgeDetector.h"

#include "plugin/log.h"

// Chaining: the edge list becomes the chain list, and the chain list is handed over chain by
// chain.
//
// Within a class, open chains start at each free end (a vertex of exactly one entry) in entry
// order, the rest start at the lowest untaken entry, and every step of a walk takes the lowest
// untaken entry at the current vertex. Entries are grouped by vertex once per class, in entry
// order, and each vertex keeps a cursor past its taken entries, so every entry is looked at a
// bounded number of times and a class costs time proportional to its entry count.

namespace {

constexpr unsigned char entryTaken = 1;
constexpr unsigned char entryIsFreeEnd = 2;

class tClassLinker {
public:
    explicit tClassLinker(tShapeBuffers& buffers) : b(buffers) {}

    // Appends the chains of the `count` entries in classEnds to the chain list.
    void link(int count) {
        groupByVertex(count);
        for (int k = 0; k < count; ++k) {
            if (b.endState[k] == entryIsFreeEnd) walkFrom(k, OpenChainStart);
        }
        for (int k = 0; k < count; ++k) {
            if (!(b.endState[k] & entryTaken)) walkFrom(k, ClosedChainStart);
        }
        for (int k = 0; k < count; ++k) b.vertexGroupEnd[b.classEnds[k]] = 0;
    }

private:
    // Lays the entries out by vertex, each vertex's group in entry order, and marks the entries
    // whose vertex has no other entry. vertexGroupEnd is zero on entry; it first counts each
    // vertex's entries (negated), then becomes the end of the vertex's group.
    void groupByVertex(int count) {
        for (int k = 0; k < count; ++k) --b.vertexGroupEnd[b.classEnds[k]];
        int nextGroup = 0;
        for (int k = 0; k < count; ++k) {
            const int vertex = b.classEnds[k];
            b.endState[k] = 0;
            if (b.vertexGroupEnd[vertex] < 0) {
                const int entryCount = -b.vertexGroupEnd[vertex];
                if (entryCount == 1) b.endState[k] = entryIsFreeEnd;
                b.vertexCursor[vertex] = nextGroup;
                b.vertexGroupEnd[vertex] = nextGroup;
                nextGroup += entryCount;
            }
            b.vertexEntries[b.vertexGroupEnd[vertex]++] = k;
        }
    }

    // The lowest untaken entry of the vertex, or -1.
    int nextUntaken(int vertex) {
        int& cursor = b.vertexCursor[vertex];
        const int end = b.vertexGroupEnd[vertex];
        while (cursor < end && (b.endState[b.vertexEntries[cursor]] & entryTaken)) ++cursor;
        return cursor < end ? b.vertexEntries[cursor] : -1;
    }

    void take(int entry) { b.endState[entry] |= entryTaken; }

    void write(int value) { b.chains[b.chainLength++] = value; }

    // Writes the marker and the edge of `entry` from its own vertex to its partner, then
    // follows the lowest untaken entry at each reached vertex until there is none.
    void walkFrom(int entry, int marker) {
        write(marker);
        write(b.classEnds[entry]);
        take(entry);
        int current = entry ^ 1;
        write(b.classEnds[current]);
        take(current);
        for (;;) {
            const int next = nextUntaken(b.classEnds[current]);
            if (next < 0) break;
            current = next ^ 1;
            write(b.classEnds[current]);
            take(next);
            take(current);
        }
    }

    tShapeBuffers& b;
};

}  // namespace

void tEdgeDetector::sortVertices() {
    tShapeBuffers& b = *buffers;
    b.chainLength = 0;
    tClassLinker linker(b);
    for (int type = firstEdgeType; type <= lastEdgeType; ++type) {
        int count = 0;
        for (int i = 0; i < b.edgeVertexCount; ++i) {
            if (b.edgeTypes[i] == type) b.classEnds[count++] = b.edgeVertices[i];
        }
        if (count == 0) continue;
        const int classStart = b.chainLength;
        linker.link(count);
        for (int p = classStart; p < b.chainLength; ++p) {
            b.chainTypes[p] = static_cast<unsigned char>(type);
        }
    }
}

// The settings go to stroke construction with each chain once that stage is built in.
MStatus tEdgeDetector::createStrokes([[maybe_unused]] tShaderSettings settings) {
    logVerbose("QUAREL INKLINE SHADER : create the strokes");
    tShapeBuffers& b = *buffers;
    bool closed = b.chainLength > 0 && b.chains[0] == ClosedChainStart;
    int count = 0;
    int edgeType = 0;
    for (int p = 0; p < b.chainLength; ++p) {
        const int entry = b.chains[p];
        if (entry >= 0) {
            b.strokePositions[count++] = p;
            edgeType = b.chainTypes[p];
        }
        if (entry < 0 || p == b.chainLength - 1) {
            if (count > 1 && handedChains) {
                tChainHandoff handoff{count, closed, edgeType, {}, {}};
                for (int i = 0; i < count; ++i) {
                    handoff.positions.push_back(b.strokePositions[i]);
                    handoff.vertices.push_back(b.chains[b.strokePositions[i]]);
                }
                handedChains->push_back(handoff);
            }
            count = 0;
            if (entry == OpenChainStart) closed = false;
            if (entry == ClosedChainStart) closed = true;
        }
    }
    return MS::kSuccess;
}
