#ifndef INKLINE_HOST_GEOMETRY_MESHEDIT_H
#define INKLINE_HOST_GEOMETRY_MESHEDIT_H

#include "geometry/mesh.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace host::geometry {

// An edited mesh and, per face, the input face it was made from (-1 for none); an empty list
// means the faces are the input's, in order.
struct EditedMesh {
    Mesh mesh;
    std::vector<int> faceOrigin;
};

// A mesh taken apart into points and vertex loops for an edit that changes its topology, with
// its edges and which of them are hard remembered by their two vertices. The rebuilt mesh
// numbers its edges as the host does after an edit: the edges that are still used keep their
// order, and new ones follow in the order the faces first walk them.
class PolygonSoup {
public:
    PolygonSoup() = default;
    explicit PolygonSoup(const Mesh& mesh);

    std::vector<Vec3> points;
    std::vector<std::vector<int>> faces;
    std::vector<int> faceOrigin;  // parallel to faces

    void addFace(std::vector<int> loop, int origin) {
        faces.push_back(std::move(loop));
        faceOrigin.push_back(origin);
    }

    int addPoint(const Vec3& p) {
        points.push_back(p);
        return static_cast<int>(points.size()) - 1;
    }
    // Adds an edge to those numbered first (the mesh's own, when made from one).
    void addEdge(int a, int b) {
        edges_.emplace_back(a, b);
        if (!edgeIndex_.empty()) edgeIndex_.emplace(key(a, b), edges_.size() - 1);
    }
    // Splits the edge between a and b at a new point: the edge keeps its number from its first
    // vertex to the point, and the rest of it is numbered after the edges added so far, as the
    // host numbers a split edge.
    void splitEdge(int a, int b, int point);
    void setHard(int a, int b, bool hard);
    bool isHard(int a, int b) const { return hard_.count(key(a, b)) > 0; }

    // The mesh of the loops; faces of fewer than three distinct corners are left out, and so,
    // with dropUnusedPoints, are the points no face uses (the others keep their order).
    std::optional<EditedMesh> build(bool dropUnusedPoints, std::string& error) const;

private:
    static std::uint64_t key(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    }
    std::vector<std::pair<int, int>> edges_;
    std::unordered_map<std::uint64_t, size_t> edgeIndex_;  // filled by the first split
    std::unordered_set<std::uint64_t> hard_;
};

// Cuts the faces of a soup made from a mesh: new points on the mesh's edges go into the faces
// along them, and a face (or the piece of it already cut that holds both) splits between two
// of its points. The piece from the second point round to the first keeps the face's place;
// the other goes at the end.
class FaceCutter {
public:
    FaceCutter(const Mesh& mesh, PolygonSoup& soup);

    // The point t of the way along an edge from its first vertex; the same edge and t give the
    // same point. Split edges keep their hardness in both halves.
    int pointOnEdge(int edge, double t);
    // Splits the piece of input face `face` holding vertices a and b; false when no piece holds
    // both with a corner between them on each side.
    bool cut(int face, int a, int b);

private:
    const Mesh& mesh_;
    PolygonSoup& soup_;
    std::vector<std::vector<int>> pieces_;  // per input face, the soup faces it has become
    std::vector<std::vector<std::pair<double, int>>> edgePoints_;  // per edge, by t
};

// Ids in [0, count) flagged in a list of chosen ids; ids out of range are ignored.
std::vector<bool> chosenFlags(const std::vector<int>& ids, int count);

}  // namespace host::geometry

#endif
