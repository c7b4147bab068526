#ifndef INKLINE_EDGES_EDGECHAINS_H
#define INKLINE_EDGES_EDGECHAINS_H

#include <vector>

// The data that flows from edge detection to chaining to stroke construction. The arrays
// themselves live in the frame's shape buffers (shapeBuffers.h); this header fixes their
// meaning.
//
// Edge list: `edgeVertices[2k]` and `edgeVertices[2k + 1]` are the two vertex ids of detected
// edge k, and `edgeTypes` gives both entries the edge's class.
//
// Chain list: a sequence of chains, each a marker followed by two or more vertex ids in walking
// order. `chainTypes` holds the chain's class at every position, its marker included; the
// chain points and normals (world space) are meaningful only at vertex positions. All chains
// of class Boundary come first, then Smooth, Material and Silhouette; within a class the open
// chains come before the others. A closed loop ends with its first vertex written again.

// Class of an outline edge. The codes also name the pen slots, slot 0 being the global pen.
enum EdgeType {
    GlobalPenSlot = 0,
    Boundary = 1,    // an edge on the mesh border
    Smooth = 2,      // a hard edge of the mesh
    Material = 3,    // an edge between faces of different shading groups
    Silhouette = 4,  // an edge between a front-facing and a back-facing face
};

// The edge classes in chain-list order, and the number of pen slots.
constexpr int firstEdgeType = Boundary;
constexpr int lastEdgeType = Silhouette;
constexpr int penSlotCount = 5;

// Chain-list markers.
constexpr int OpenChainStart = -1;    // the chain starts at a free end of its class
constexpr int ClosedChainStart = -2;  // the chain starts at an edge left after the open chains

// What createStrokes hands to stroke construction for one chain: the number of vertices, the
// closed flag (the chain began with ClosedChainStart), the chain's class, the chain-list
// positions of its vertices in order (the stroke selection) and their vertex ids.
struct tChainHandoff {
    int count;
    bool closed;
    int edgeType;
    std::vector<int> positions;
    std::vector<int> vertices;
};

#endif
