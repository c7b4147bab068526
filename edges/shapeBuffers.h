#ifndef INKLINE_EDGES_SHAPEBUFFERS_H
#define INKLINE_EDGES_SHAPEBUFFERS_H

#include "edges/contourScratch.h"
#include "edges/edgeChains.h"
#include "edges/frameSeams.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

// One unit of the chaining's vertex blocks (chainBuilder.cpp). A block is a header followed by
// one entry per edge end at the vertex. A header holds the next place of its block to look at
// and the complement of the vertex id (so it is negative); an entry holds the place of the edge's
// other end, or -1 once the edge is taken, and the block where that other end lies.
struct tChainSlot {
    int first;
    int second;
};

// One slot of the welding's hash table (meshWelding.cpp): the vertex or edge it holds (-1 for
// an empty slot) and the high half of its key's hash.
struct tWeldSlot {
    int id;
    unsigned int tag;
};

// The frame's working memory for edge detection: the temporary meshes made by conversion, the
// facing cache, the edge list and the chain list (edgeChains.h), all sized once for the largest
// mesh of the frame so that the per-shape work allocates nothing. It owns its arrays and the
// meshes listed in convertedMeshes.
struct tShapeBuffers {
    // Mesh for which frontFacing is valid; empty until the first detection of the frame.
    MDagPath cachePath;
    // Temporary meshes made by conversion; deleteBuffers removes them from the scene.
    MDagPathArray convertedMeshes;
    // The frame's polygon list, and the seams between its meshes, found at the first
    // detection of the frame.
    MDagPathArray framePolys;
    tFrameSeams frameSeams;
    unsigned char* frontFacing = nullptr;  // maxFaces: 1 where the face faces the eye
    int* edgeVertices = nullptr;           // 2 x maxEdges: the edge list
    unsigned char* edgeTypes = nullptr;    // 2 x maxEdges: EdgeType of each edge-list entry
    int* chains = nullptr;                 // 3 x maxEdges: markers and vertex ids
    unsigned char* chainTypes = nullptr;   // 3 x maxEdges: EdgeType of each chain position
    MPoint* chainPoints = nullptr;         // chainGeometryCapacity: world position of each vertex
    MVector* chainNormals = nullptr;       // chainGeometryCapacity: world vertex normal
    int* strokePositions = nullptr;        // 3 x maxEdges: chain positions of the stroke
    int edgeVertexCount = 0;               // valid entries of the edge list
    int chainLength = 0;                   // valid positions of the chain list

    // The sizes the arrays were made for; all 0 when allocation failed.
    int maxFaces = 0;
    int maxEdges = 0;
    int maxVertices = 0;
    // Chain positions that chainPoints and chainNormals hold. Their points and vectors are
    // constructed, so they grow with the frame's chains rather than being made for the worst
    // case of 3 x maxEdges: a frame then touches only the memory its chains use.
    int chainGeometryCapacity = 0;

    // Chaining scratch (chainBuilder.cpp), so that linking a class costs time proportional to
    // its edge count and a walk step touches one block: the vertex blocks of one class with a
    // closing header, each vertex's block, and where each edge's first end was placed. No
    // vertexBlock entry is negative between two linkings.
    tChainSlot* chainSlots = nullptr;  // 2 x maxEdges + maxVertices + 1
    int* vertexBlock = nullptr;        // maxVertices
    int* edgeSlot = nullptr;           // maxEdges

    // The smooth contours' working memory (smoothContour.h).
    tContourScratch contour;

    // Mesh for which faceNormals is valid, filled only where creases are asked for; empty
    // until then.
    MDagPath normalsPath;
    // 3 x maxFaces: each face's unit normal (x, y, z), the zero vector for a face of no area.
    // Object space when the mesh's transform keeps angles (rotation, mirror, uniform scale),
    // else world space: either way two of them make the angle they make in world space, which
    // is all the crease test asks.
    float* faceNormals = nullptr;

    // Welding by position (meshWelding.h), valid with frontFacing (cachePath). The border edges
    // (edges of one face) of the mesh as stored, listed by its first detection; when welding finds
    // the mesh split at seams (meshIsSplit), the vertex that stands for each vertex (the lowest
    // id at its object-space position), the next vertex at the same position (-1 after the
    // last), the mesh edge that stands for each edge (the first joining the same two welded
    // vertices) and the next such edge (-1 after the last). The table is the welding's hash
    // scratch.
    int* borderEdges = nullptr;      // maxEdges
    int* weldedVertex = nullptr;     // maxVertices
    int* nextSplitVertex = nullptr;  // maxVertices
    int* weldedEdge = nullptr;       // maxEdges
    int* nextSeamEdge = nullptr;     // maxEdges
    tWeldSlot* weldTable = nullptr;  // weldTableSize
    int weldTableSize = 0;           // a power of two, at least 1.5 times 2 x maxEdges
    bool meshIsSplit = false;

    tShapeBuffers() = default;
    tShapeBuffers(const tShapeBuffers&) = delete;
    tShapeBuffers& operator=(const tShapeBuffers&) = delete;
    ~tShapeBuffers();

    // Allocates every array for meshes of up to the given counts (each raised to at least 1)
    // and empties the edge list. Gives false, with every array freed and every size 0, when
    // memory is short.
    bool allocate(int faceCount, int edgeCount, int vertexCount);
    // Makes chainPoints and chainNormals hold at least `positions` entries (at most
    // 3 x maxEdges), keeping none of their values. Gives false, leaving them as they were, when
    // memory is short.
    bool reserveChainGeometry(int positions);
    // Frees every array; the sizes become 0. Safe to call again.
    void release();
    // Bytes held by the arrays, and the parts of them that are chaining scratch and the face
    // normals with the welding.
    long long arrayBytes() const;
    long long chainingBytes() const;
    long long weldingBytes() const;
};

// The frame's buffers. Converts every shape of `shapeList` to a polygon mesh and fills
// `polyList` (cleared first) with the mesh of each: the shape itself for a mesh, else its
// temporary conversion. A shape that gives no mesh is removed from `shapeList`, so the two
// lists stay index-parallel. Then sizes the arrays for the largest mesh. Gives null, with both
// lists empty, only when memory is short.
tShapeBuffers* createBuffers(MDagPathArray& shapeList, MDagPathArray& polyList);

// Deletes the temporary meshes from the scene and frees the buffers. Does nothing for null.
void deleteBuffers(tShapeBuffers* buffers);

#endif
