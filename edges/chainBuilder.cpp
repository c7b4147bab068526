#include "edges/edgeDetector.h"

#include "plugin/log.h"

// Chaining: the edge list becomes the chain list, and the chain list is handed over chain by
// chain.
//
// Within a class, open chains start at each free end (a vertex of exactly one entry) in entry
// order, the rest start at the lowest untaken entry, and every step of a walk takes the lowest
// untaken entry at the current vertex. An edge's two entries are always taken together, so the
// state is kept per edge. The class's edges are grouped by vertex once, in edge order, and each
// vertex keeps a cursor past its taken edges, so every edge is looked at a bounded number of
// times and a class costs time proportional to its edge count. A walk step reads the vertex's
// range, its group's next edge, and that edge's state and vertex pair, nothing more: the far
// vertex is the pair's other end.

namespace {

constexpr unsigned char edgeTaken = 1;
constexpr unsigned char firstEndIsFree = 2;
constexpr unsigned char secondEndIsFree = 4;

class tClassLinker {
public:
    tClassLinker(tShapeBuffers& buffers, unsigned char edgeType)
        : b(buffers), type(edgeType), edgeCount(buffers.edgeVertexCount / 2) {}

    // Appends the chains of the class's edges to the chain list.
    void link() {
        if (!groupByVertex()) return;
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            const unsigned char state = b.edgeState[edge];
            if (state & edgeTaken) continue;
            if (state & firstEndIsFree) {
                walkFrom(edge, 0, OpenChainStart);
            } else if (state & secondEndIsFree) {
                walkFrom(edge, 1, OpenChainStart);
            }
        }
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (inClass(edge) && !(b.edgeState[edge] & edgeTaken)) {
                walkFrom(edge, 0, ClosedChainStart);
            }
        }
    }

private:
    bool inClass(int edge) const { return b.edgeTypes[2 * edge] == type; }

    // Lays the class's edges out by vertex, each vertex's group in edge order and the groups in
    // order of first use, and marks the ends whose vertex has no other entry. A group end that
    // is not negative was left by an earlier linking; counting makes it minus the vertex's
    // entry count, and laying out makes it a group end again. Gives false for an empty class.
    bool groupByVertex() {
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            for (int end = 0; end < 2; ++end) {
                int& count = b.vertexGroups[b.edgeVertices[2 * edge + end]].end;
                count = (count < 0 ? count : 0) - 1;
            }
        }
        int nextGroup = 0;
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            unsigned char state = 0;
            for (int end = 0; end < 2; ++end) {
                tVertexGroup& group = b.vertexGroups[b.edgeVertices[2 * edge + end]];
                if (group.end < 0) {
                    const int entryCount = -group.end;
                    if (entryCount == 1) state |= end == 0 ? firstEndIsFree : secondEndIsFree;
                    group.next = nextGroup;
                    group.end = nextGroup;
                    nextGroup += entryCount;
                }
                b.vertexEdges[group.end++] = edge;
            }
            b.edgeState[edge] = state;
        }
        return nextGroup > 0;
    }

    void write(int value) {
        b.chains[b.chainLength] = value;
        b.chainTypes[b.chainLength] = type;
        ++b.chainLength;
    }

    // Writes the marker and the edge from its given end to the other, then follows the lowest
    // untaken edge at each reached vertex until there is none.
    void walkFrom(int edge, int end, int marker) {
        write(marker);
        write(b.edgeVertices[2 * edge + end]);
        int vertex = b.edgeVertices[2 * edge + 1 - end];
        write(vertex);
        b.edgeState[edge] |= edgeTaken;
        for (;;) {
            tVertexGroup& group = b.vertexGroups[vertex];
            int place = group.next;
            while (place < group.end && (b.edgeState[b.vertexEdges[place]] & edgeTaken)) ++place;
            if (place == group.end) {
                group.next = place;
                return;
            }
            const int next = b.vertexEdges[place];
            group.next = place + 1;
            b.edgeState[next] |= edgeTaken;
            vertex ^= b.edgeVertices[2 * next] ^ b.edgeVertices[2 * next + 1];
            write(vertex);
        }
    }

    tShapeBuffers& b;
    const unsigned char type;
    const int edgeCount;
};

}  // namespace

// Both entries of an edge carry the edge's class, so each edge is linked in the class of its
// first entry.
void tEdgeDetector::sortVertices() {
    buffers->chainLength = 0;
    for (int type = firstEdgeType; type <= lastEdgeType; ++type) {
        tClassLinker(*buffers, static_cast<unsigned char>(type)).link();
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
