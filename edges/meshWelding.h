#ifndef INKLINE_EDGES_MESHWELDING_H
#define INKLINE_EDGES_MESHWELDING_H

#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>

// Exporters split a mesh's vertices wherever its uvs or normals change, so its faces no longer
// share the edges along those seams. Edge detection takes its topology from positions instead:
// vertices at exactly the same object-space position are one welded vertex, and the mesh edges
// between the same two welded vertices are one welded edge whose faces are all of theirs. A
// split vertex lies on the border the split made, so only the vertices and edges of the mesh's
// borders are looked at.

// Welds the mesh at `polyPath` (of the given counts, fitting the buffers) along the
// first `borderCount` entries of the buffers' borderEdges. Gives true, with the buffers'
// welding filled and meshIsSplit set, when two border edges are one welded edge; false, with
// meshIsSplit cleared, when the mesh has no seam. Time grows linearly with the vertices and
// the border edges: positions and vertex pairs are found through a hash table.
bool weldMeshByPosition(const MDagPath& polyPath, int vertexCount, int edgeCount, int borderCount,
                        tShapeBuffers& buffers);

#endif
