#ifndef INKLINE_EDGES_EDGECLASSIFICATION_H
#define INKLINE_EDGES_EDGECLASSIFICATION_H

#include "edges/edgeChains.h"
#include "edges/shaderSettings.h"

// The class of one mesh edge for one shading group, first match wins: Boundary for a border
// edge (one with a single face, as the edge iterator's onBoundary has it), even one seen from
// behind; nothing for an edge seen from behind only; then Silhouette, Smooth (a hard inner
// edge) and Material. Takes the edge's face count, how many of its faces are in the group (at
// least one) and face the eye, and `isHard`, asked only when the Smooth rule is reached.
// Gives 0 for an edge that is not an outline edge.
template <class HardTest>
int outlineEdgeClass(const tShaderSettings& settings, int faceTotal, int inGroup, int facingEye,
                     HardTest isHard) {
    const bool boundary = faceTotal == 1;
    if (settings.renderBoundaryEdges && boundary) return Boundary;
    if (facingEye == 0) return 0;
    if (settings.renderSilhouetteEdges && facingEye < faceTotal) return Silhouette;
    if (settings.renderSmoothEdges && !boundary && isHard()) return Smooth;
    if (settings.renderMaterialEdges && inGroup < faceTotal) return Material;
    return 0;
}

#endif
