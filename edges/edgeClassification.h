#ifndef INKLINE_EDGES_EDGECLASSIFICATION_H
#define INKLINE_EDGES_EDGECLASSIFICATION_H

#include "edges/edgeChains.h"
#include "edges/shaderSettings.h"

#include <cmath>

// The class of one mesh edge for one shading group, first match wins: Boundary for a border
// edge (one with a single face, as the edge iterator's onBoundary has it), even one seen from
// behind; nothing for an edge seen from behind only; then Silhouette, Smooth (a hard inner
// edge, or a crease) and Material. Takes the edge's face count, how many of its faces are in the
// group (at least one) and face the eye, and `isHard`, asked only when the Smooth rule is reached.
// Gives 0 for an edge that is not an outline edge.
template <class HardTest>
int outlineEdgeClass(const tShaderSettings& settings, int faceTotal, int inGroup, int facingEye,
                     const HardTest& isHard) {
    const bool boundary = faceTotal == 1;
    if (settings.renderBoundaryEdges && boundary) return Boundary;
    if (facingEye == 0) return 0;
    if (settings.renderSilhouetteEdges && facingEye < faceTotal) return Silhouette;
    if (settings.renderSmoothEdges && !boundary && isHard()) return Smooth;
    if (settings.renderMaterialEdges && inGroup < faceTotal) return Material;
    return 0;
}

// The crease limit when creases are off: no two unit normals' dot product is below it.
constexpr double creasesOff = -2.0;

// The cosine of the settings' creaseAngle (degrees): two faces whose unit normals' dot product
// is below it make a crease. Creases are off (creasesOff) without hard edges, for an angle of
// 0 or less, the default, and for 180 degrees or more.
inline double creaseCosineLimit(const tShaderSettings& settings) {
    const double angle = settings.creaseAngle;
    if (!settings.renderSmoothEdges || !(angle > 0.0) || angle >= 180.0) return creasesOff;
    return std::cos(angle * 3.14159265358979323846 / 180.0);
}

// True when two of the faces (ids into `faceNormals`, three floats a face) have normals
// further apart than the limit. A face of no area (a zero normal) makes no crease.
template <class FaceList>
bool isCrease(const float* faceNormals, const FaceList& faces, unsigned int faceCount,
              double cosineLimit) {
    const auto isZero = [](const float* n) { return n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f; };
    for (unsigned int i = 0; i + 1 < faceCount; ++i) {
        const float* a = faceNormals + 3 * faces[i];
        for (unsigned int k = i + 1; k < faceCount; ++k) {
            const float* b = faceNormals + 3 * faces[k];
            const double dot = double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
            // Most pairs are no crease: the zero test is left for the few that look like one.
            if (dot < cosineLimit && !isZero(a) && !isZero(b)) return true;
        }
    }
    return false;
}

#endif
