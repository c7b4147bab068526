#ifndef INKLINE_EDGES_FRAMESEAMS_H
#define INKLINE_EDGES_FRAMESEAMS_H

#include <maya/MDagPathArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

// Models are often exported in pieces, one mesh a material, so that a surface runs on from one
// mesh into the next across their borders. Where a border edge of one shape of the frame lies
// at exactly the world positions of a border edge of another, detection takes the two as one
// inner edge with a face on each side.

// Vertex normals closer than this (the cosine of about 0.8 degrees) are one normal: files round
// what they store.
constexpr double sameNormalCosine = 0.9999;

// One of the two border edges of a seam between shapes, in world space.
struct tSeamSide {
    int shape = -1;  // index in the frame's polygon list
    int edge = -1;   // the mesh edge
    bool facesEye = false;
    MVector faceNormal;     // unit normal of the edge's one face
    MPoint ends[2];         // the edge's vertices, in the edge's order
    MVector endNormals[2];  // the vertex normals there
    MObject group;          // the face's shading engine; null when it has none
    int partner = -1;       // the side on the other shape, or -1 for a border edge of no seam
};

// True when the two sides of a seam between shapes make a hard edge: their faces' normals
// are further apart than the crease limit (a cosine, creaseCosineLimit), or the two shapes'
// vertex normals differ at either end.
bool shapeSeamIsHard(const tSeamSide& here, const tSeamSide& there, double creaseLimit);

class tFrameSeams {
public:
    // Finds the seams between the frame's meshes, with each side's facing as seen from `eye`.
    // Only the border edges of meshes whose bounding boxes meet another's are looked at.
    void build(const MDagPathArray& polys, const MPoint& eye);
    // The side that the border edge `edge` of shape `shape` makes of a seam, or null.
    const tSeamSide* find(int shape, int edge) const;
    const tSeamSide& side(int index) const { return sides_[static_cast<size_t>(index)]; }
    bool built() const { return built_; }
    // The index of `poly` in `polys` (the list the seams were built from) when it meets another
    // shape at a seam, else -1.
    int shapeIndex(const MDagPathArray& polys, const MDagPath& poly) const;

private:
    void addBorders(const MDagPathArray& polys, int shape, const MPoint& eye);
    void pairSides();

    bool built_ = false;
    std::vector<tSeamSide> sides_;
    // Shape and edge (shape << 32 | edge) of each side that has a partner.
    std::unordered_map<std::uint64_t, int> sideOfEdge_;
    std::vector<bool> shapeHasSeam_;
};

#endif
