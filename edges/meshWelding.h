#ifndef INKLINE_EDGES_MESHWELDING_H
#define INKLINE_EDGES_MESHWELDING_H

#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>

// Exporters split a mesh's vertices wherever its uvs or normals change, so its faces no longer
// share the edges along those seams. Edge detection takes its topology from positions instead:
// vertices at exactly the same object-space position are one welded vertex, and the mesh edges
// between the same two welded vertices are one welded edge whose faces are all of theirs.

// Fills the buffers' welding (weldedVertex, nextSplitVertex and meshIsSplit; weldedEdge and
// nextSeamEdge when the mesh is split) for the mesh at `polyPath`, which has the given counts
// and fits the buffers. Time and memory grow linearly with the counts: positions and vertex
// pairs are found through a hash table.
void weldMeshByPosition(const MDagPath& polyPath, int vertexCount, int edgeCount,
                        tShapeBuffers& buffers);

#endif
