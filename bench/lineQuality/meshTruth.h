#ifndef INKLINE_BENCH_LINEQUALITY_MESHTRUTH_H
#define INKLINE_BENCH_LINEQUALITY_MESHTRUTH_H

#include "bench/lineQuality/lineMetrics.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

// The lines a mesh truly has, for measuring the drawn ones against: its contour seen from an eye,
// its borders, its creases and its hard edges, each sample's visibility found by casting a ray
// from the eye through the mesh. Made from the mesh's polygons alone, with nothing of the
// plug-in's.
namespace inkline::quality {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// How a view maps world space (the mesh's) into the picture: x and y in picture space, and the
// depth in front of the eye (at most 0 for a point at or behind it).
struct View {
    Vec3 eye;  // world space
    int width = 0;
    int height = 0;
    std::function<Vec3(const Vec3& world)> toPicture;
};

enum class LineKind { Contour, Border, Crease, Hard };
constexpr int kLineKinds = 4;

// Samples of one kind of true line in a view, split by visibility.
struct KindSamples {
    std::vector<LineSample> visible;
    std::vector<LineSample> hidden;
};

struct TrueLines {
    std::array<KindSamples, kLineKinds> kinds;

    const KindSamples& of(LineKind kind) const { return kinds[static_cast<int>(kind)]; }
};

// A mesh as its file or scene holds it, perhaps split into pieces or at seams.
struct MeshPolygons {
    std::vector<Vec3> points;        // world space
    std::vector<Vec3> pointNormals;  // the shading normal at each point; empty: none
    std::vector<int> polygonSizes;
    std::vector<int> polygonPoints;
    std::vector<std::pair<int, int>> hardEdges;  // pairs of point ids
};

class TruthMesh {
public:
    // Points closer than a millionth of the mesh's size are taken as one, so that a mesh split
    // at seams (or exported in pieces) has the edges of its welded twin. Hard edges are those
    // given, and the seams whose split points carry different normals.
    explicit TruthMesh(const MeshPolygons& mesh);

    // The true lines seen from the view: samples every `spacing` pixels or closer. Creases are
    // inner edges whose faces' normals differ by more than `creaseDegrees`.
    TrueLines linesSeenFrom(const View& view, double creaseDegrees, double spacing) const;

    // Whether nothing of the mesh but `ignoredFaces` lies between the eye and the world point.
    bool visibleFrom(const Vec3& eye, const Vec3& point, int ignoredFaceA, int ignoredFaceB) const;

    Vec3 boxCentre() const;
    int faceCount() const { return static_cast<int>(normals_.size()); }
    int pointCount() const { return static_cast<int>(points_.size()); }

private:
    struct Edge {
        int a = 0, b = 0;            // welded points
        int firstA = 0, firstB = 0;  // the points its first face has there, before welding
        std::vector<int> faces;      // the faces that have it
        bool consistent = true;      // its two faces walk it in opposite directions
        bool hard = false;
        double faceAngle = 0.0;  // degrees between the faces' normals, orientation mended
    };
    struct Triangle {
        int face = 0;
        std::array<int, 3> corners;
    };
    struct Node {
        Vec3 low, high;
        int first = 0, count = 0;  // triangles of a leaf
        int left = -1, right = -1;
    };
    int buildNode(int first, int count);
    bool hitBefore(const Vec3& origin, const Vec3& direction, double limit, int ignoredA,
                   int ignoredB) const;

    std::vector<Vec3> points_;
    std::vector<Vec3> normals_;    // per face, unit (zero for a face of no area)
    std::vector<Vec3> centroids_;  // per face
    std::vector<Edge> edges_;
    std::vector<Triangle> triangles_;
    std::vector<Node> nodes_;
    double size_ = 0.0;  // the bounding box's diagonal
};

}  // namespace inkline::quality

#endif
