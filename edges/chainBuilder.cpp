#include "edges/edgeDetector.h"

#include "edges/chainCleaning.h"

#include "base/log.h"

#include <maya/MRenderData.h>

#include <optional>

// Chaining: the edge list becomes the chain list, and the chain list is handed over chain by
// chain.
//
// Within a class, open chains start at each free end (a vertex of exactly one entry) in entry
// order, the rest start at the lowest untaken entry, and every step of a walk takes the lowest
// untaken entry at the current vertex. An edge's two entries are always taken together. The
// class's edges are laid out once in vertex blocks, each block in edge order, and each block
// keeps a cursor past its taken entries, so every entry is looked at a bounded number of times
// and a class costs time proportional to its edge count. An entry leads straight to the block
// of the edge's other end, so a walk step touches that one block and nothing else: long walks
// over large meshes then stay within the processor's caches.

namespace {

constexpr int takenEdge = -1;

class tClassLinker {
public:
    tClassLinker(tShapeBuffers& buffers, unsigned char edgeType)
        : b(buffers),
          slots(buffers.chainSlots),
          type(edgeType),
          edgeCount(buffers.edgeVertexCount / 2) {}

    // Appends the chains of the class's edges to the chain list.
    void link() {
        if (!layOutBlocks()) return;
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            const int firstEnd = b.edgeSlot[edge];
            const int secondEnd = slots[firstEnd].first;
            if (secondEnd == takenEdge) continue;
            if (isFreeEnd(firstEnd)) {
                walkFrom(firstEnd, secondEnd, OpenChainStart);
            } else if (isFreeEnd(secondEnd)) {
                walkFrom(secondEnd, firstEnd, OpenChainStart);
            }
        }
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            const int firstEnd = b.edgeSlot[edge];
            const int secondEnd = slots[firstEnd].first;
            if (secondEnd != takenEdge) walkFrom(firstEnd, secondEnd, ClosedChainStart);
        }
    }

private:
    bool inClass(int edge) const { return b.edgeTypes[2 * edge] == type; }
    bool isHeader(int place) const { return slots[place].second < 0; }
    // An entry alone in its block: its vertex has no other entry.
    bool isFreeEnd(int place) const { return isHeader(place - 1) && isHeader(place + 1); }
    int vertexOf(int block) const { return ~slots[block].second; }

    // Lays the class's edges out in vertex blocks, the blocks in order of first use, and closes
    // the last block with a header of no vertex. A vertexBlock entry that is not negative was
    // left by an earlier linking; counting makes it minus the vertex's entry count, and laying
    // out makes it the vertex's block. While laying out, a header's cursor is its fill place.
    // Gives false for an empty class.
    bool layOutBlocks() {
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            for (int end = 0; end < 2; ++end) {
                int& count = b.vertexBlock[b.edgeVertices[2 * edge + end]];
                count = (count < 0 ? count : 0) - 1;
            }
        }
        int nextBlock = 0;
        for (int edge = 0; edge < edgeCount; ++edge) {
            if (!inClass(edge)) continue;
            int blocks[2];
            for (int end = 0; end < 2; ++end) {
                const int vertex = b.edgeVertices[2 * edge + end];
                int& block = b.vertexBlock[vertex];
                if (block < 0) {
                    const int entryCount = -block;
                    block = nextBlock;
                    slots[block] = {block + 1, ~vertex};
                    nextBlock += 1 + entryCount;
                }
                blocks[end] = block;
            }
            const int firstEnd = slots[blocks[0]].first++;
            const int secondEnd = slots[blocks[1]].first++;
            slots[firstEnd] = {secondEnd, blocks[1]};
            slots[secondEnd] = {firstEnd, blocks[0]};
            b.edgeSlot[edge] = firstEnd;
        }
        if (nextBlock == 0) return false;
        slots[nextBlock] = {nextBlock, -1};
        for (int block = 0; block < nextBlock;) {
            const int blockEnd = slots[block].first;
            slots[block].first = block + 1;
            block = blockEnd;
        }
        return true;
    }

    void write(int value) {
        b.chains[b.chainLength] = value;
        b.chainTypes[b.chainLength] = type;
        ++b.chainLength;
    }

    // Writes the marker and the edge from the end at `from` to the end at `to`, then follows the
    // lowest untaken entry at each reached vertex until there is none.
    void walkFrom(int from, int to, int marker) {
        write(marker);
        int block = slots[to].second;
        write(vertexOf(block));
        block = slots[from].second;
        write(vertexOf(block));
        slots[from].first = takenEdge;
        slots[to].first = takenEdge;
        for (;;) {
            int place = slots[block].first;
            while (!isHeader(place) && slots[place].first == takenEdge) ++place;
            if (isHeader(place)) {
                slots[block].first = place;
                return;
            }
            slots[block].first = place + 1;
            const tChainSlot entry = slots[place];
            slots[place].first = takenEdge;
            slots[entry.first].first = takenEdge;
            block = entry.second;
            write(vertexOf(block));
        }
    }

    tShapeBuffers& b;
    tChainSlot* const slots;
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

void tEdgeDetector::createStrokes(tShaderSettings settings) {
    logVerbose("QUAREL INKLINE SHADER : create the strokes");
    tShapeBuffers& b = *buffers;
    bool closed = b.chainLength > 0 && b.chains[0] == ClosedChainStart;
    int count = 0;
    int edgeType = 0;
    const MRenderData* data = cameraInfo ? cameraInfo->renderData : nullptr;
    std::optional<tChainPointCells> chainPoints;
    if (settings.cleanChains && data) chainPoints.emplace(b, *data);
    int chainStart = 0;
    for (int p = 0; p < b.chainLength; ++p) {
        const int entry = b.chains[p];
        if (entry >= 0) {
            b.strokePositions[count++] = p;
            edgeType = b.chainTypes[p];
        }
        if (entry < 0 || p == b.chainLength - 1) {
            if (count > 1 && chainPoints &&
                !cleanStrokeSelection(b, *data, count, closed, edgeType == Silhouette, *chainPoints,
                                      chainStart))
                count = 0;
            if (count > 1) {
                if (handedChains) {
                    tChainHandoff handoff{count, closed, edgeType, {}, {}};
                    for (int i = 0; i < count; ++i) {
                        handoff.positions.push_back(b.strokePositions[i]);
                        handoff.vertices.push_back(b.chains[b.strokePositions[i]]);
                    }
                    handedChains->push_back(handoff);
                }
                buildStroke(count, closed, edgeType, settings);
            }
            count = 0;
            if (entry < 0) chainStart = p;
            if (entry == OpenChainStart) closed = false;
            if (entry == ClosedChainStart) closed = true;
        }
    }
}
