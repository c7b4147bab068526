#include "render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::renderer {

namespace {

// Nearest screen depth a fragment may have; the eye itself cannot be projected.
constexpr float kNearDepth = 1e-3f;

// The settings and output of one scan. Both behind and samples are indexed row by row from the
// rectangle's left bottom pixel; a null behind sets no lower depth limit.
struct Target {
    bool perspective;
    const PixelRect& rect;
    double offsetX, offsetY;
    const float* behind;
    PixelSample* samples;
};

// Whether an edge from a to b is a top or left edge of a counter-clockwise triangle: sample
// points exactly on such edges belong to the triangle, on the others to its neighbour.
bool isTopLeft(const ScanVertex& a, const ScanVertex& b) {
    // Two neighbours with the same winding walk their shared edge in opposite directions, and this
    // test holds for exactly one of the two. A sample point on the edge is therefore neither drawn
    // twice nor left out.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return (dy == 0.0 && dx < 0.0) || dy > 0.0;
}

// A whole coordinate as an index in [low, high]; NaN gives low.
int indexWithin(double coordinate, int low, int high) {
    if (!(coordinate > low)) return low;
    if (!(coordinate < high)) return high;
    return static_cast<int>(coordinate);
}

void scanTriangle(const Target& target, ScanVertex v0, ScanVertex v1, ScanVertex v2, int triangle) {
    const PixelRect& rect = target.rect;
    double area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    if (area < 0.0) {
        std::swap(v1, v2);
        area = -area;
    }
    const double minX = std::min({v0.x, v1.x, v2.x});
    const double maxX = std::max({v0.x, v1.x, v2.x});
    const double minY = std::min({v0.y, v1.y, v2.y});
    const double maxY = std::max({v0.y, v1.y, v2.y});
    // Pixel column c has its sample point at c + offsetX. The bounds are clamped to the
    // rectangle before they become ints, whatever the size of the coordinates.
    const int columnBegin = indexWithin(std::ceil(minX - target.offsetX), rect.left, rect.right);
    const int columnEnd =
        indexWithin(std::floor(maxX - target.offsetX), rect.left - 1, rect.right - 1);
    const int rowBegin = indexWithin(std::ceil(minY - target.offsetY), rect.bottom, rect.top);
    const int rowEnd = indexWithin(std::floor(maxY - target.offsetY), rect.bottom - 1, rect.top - 1);
    if (columnBegin > columnEnd || rowBegin > rowEnd) return;

    // Perspective-correct interpolation: 1/z and attribute/z are linear in screen space.
    // An orthographic projection keeps z and the attributes linear themselves.
    const bool perspective = target.perspective;
    const double q0 = perspective ? 1.0 / v0.z : 1.0;
    const double q1 = perspective ? 1.0 / v1.z : 1.0;
    const double q2 = perspective ? 1.0 / v2.z : 1.0;

    const ScanVertex* corners[3] = {&v0, &v1, &v2};
    double edgeA[3], edgeB[3], edgeC[3];
    bool topLeft[3];
    for (int e = 0; e < 3; ++e) {
        // Edge e is opposite corner e; its function is positive inside.
        const ScanVertex& a = *corners[(e + 1) % 3];
        const ScanVertex& b = *corners[(e + 2) % 3];
        edgeA[e] = a.y - b.y;
        edgeB[e] = b.x - a.x;
        edgeC[e] = a.x * b.y - a.y * b.x;
        topLeft[e] = isTopLeft(a, b);
    }

    const int rectWidth = rect.width();
    for (int row = rowBegin; row <= rowEnd; ++row) {
        const double py = row + target.offsetY;
        const size_t rowOffset = static_cast<size_t>(row - rect.bottom) * rectWidth;
        for (int column = columnBegin; column <= columnEnd; ++column) {
            const double px = column + target.offsetX;
            double w[3];
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) {
                w[e] = edgeA[e] * px + edgeB[e] * py + edgeC[e];
                inside = w[e] > 0.0 || (w[e] == 0.0 && topLeft[e]);
            }
            if (!inside) continue;
            const double l0 = w[0] / area * q0;
            const double l1 = w[1] / area * q1;
            const double l2 = w[2] / area * q2;
            const double q = l0 + l1 + l2;
            const double depth = perspective ? 1.0 / q : (l0 * v0.z + l1 * v1.z + l2 * v2.z) / q;
            const size_t pixel = rowOffset + static_cast<size_t>(column - rect.left);
            const float fragmentDepth = static_cast<float>(depth);
            if (target.behind && !(fragmentDepth > target.behind[pixel])) continue;
            PixelSample& sample = target.samples[pixel];
            if (!(fragmentDepth < sample.depth)) continue;
            sample.depth = fragmentDepth;
            sample.triangle = triangle;
            sample.b1 = static_cast<float>((l0 * v0.b1 + l1 * v1.b1 + l2 * v2.b1) / q);
            sample.b2 = static_cast<float>((l0 * v0.b2 + l1 * v1.b2 + l2 * v2.b2) / q);
        }
    }
}

// A polygon corner while it is clipped: its screen vertex and its world position, in double
// precision, as a far-away corner clipped near the eye leaves few significant digits.
struct ClipCorner {
    ScanVertex screen;
    double world[3];
};

// A world point through the frame's mapping, as MRenderData::worldToScreen maps it but in
// double precision.
ScanVertex projectPoint(const MRenderData& data, const double world[3], double b1, double b2) {
    const float(&toEye)[4][4] = data.worldToEyeMatrix.matrix;
    const float(&toScreen)[4][4] = data.eyeToScreenMatrix.matrix;
    double eye[4], screen[4];
    for (int c = 0; c < 4; ++c)
        eye[c] = world[0] * toEye[0][c] + world[1] * toEye[1][c] + world[2] * toEye[2][c] +
                 toEye[3][c];
    for (int c = 0; c < 4; ++c)
        screen[c] = eye[0] * toScreen[0][c] + eye[1] * toScreen[1][c] + eye[2] * toScreen[2][c] +
                    eye[3] * toScreen[3][c];
    // Only points at the near plane or beyond are projected, so w is about its depth at least.
    const double w = screen[3] > 0.0 ? screen[3] : 1.0;
    return {screen[0] / w, screen[1] / w, screen[2], b1, b2};
}

// The point of the segment a-b at screen depth `depth`, projected again through the frame's
// mapping: depth is linear along a world-space segment, the screen position is not.
ClipCorner clipPoint(const MRenderData& data, const ClipCorner& a, const ClipCorner& b,
                     double depth) {
    const double t = (depth - a.screen.z) / (b.screen.z - a.screen.z);
    ClipCorner point;
    for (int k = 0; k < 3; ++k) point.world[k] = a.world[k] + t * (b.world[k] - a.world[k]);
    // The depth is the projected point's own rather than the plane's: the corners' depths hold
    // a float's digits, so the point found is only near the plane, and its position and depth
    // must agree for the depth across the triangle to be right.
    point.screen = projectPoint(data, point.world, a.screen.b1 + t * (b.screen.b1 - a.screen.b1),
                                a.screen.b2 + t * (b.screen.b2 - a.screen.b2));
    return point;
}

// Clips a convex polygon of `size` corners to the side of the plane at screen depth `depth`
// that `keep` tells (nearer or farther); gives the new number of corners.
template <class Keep>
int clipPolygon(const MRenderData& data, const ClipCorner* in, int size, double depth, Keep keep,
                ClipCorner* out) {
    int kept = 0;
    for (int k = 0; k < size; ++k) {
        const ClipCorner& here = in[k];
        const ClipCorner& next = in[(k + 1) % size];
        const bool hereKept = keep(here.screen.z);
        if (hereKept) out[kept++] = here;
        if (hereKept != keep(next.screen.z)) out[kept++] = clipPoint(data, here, next, depth);
    }
    return kept;
}

// A column or row index for a screen coordinate, kept inside int for any finite or infinite
// coordinate.
int clampedIndex(double coordinate) {
    // The limit is about half of int's range, which leaves triangleBounds room to add its margin.
    constexpr double kLimit = 1 << 30;
    if (!(coordinate > -kLimit)) return -(1 << 30);
    if (!(coordinate < kLimit)) return 1 << 30;
    return static_cast<int>(std::floor(coordinate));
}

}  // namespace

int TriangleSoup::addVertex(const float position[3], const float normal[3]) {
    positions.insert(positions.end(), position, position + 3);
    normals.insert(normals.end(), normal, normal + 3);
    return static_cast<int>(positions.size() / 3) - 1;
}

void TriangleSoup::setUv(int vertex, const float uv[2]) {
    // NaN marks vertices that have no uv. The array grows only here, so it can be shorter than the
    // vertex list when later vertices were added without one.
    uvs.resize(positions.size() / 3 * 2, std::numeric_limits<float>::quiet_NaN());
    uvs[static_cast<size_t>(vertex) * 2] = uv[0];
    uvs[static_cast<size_t>(vertex) * 2 + 1] = uv[1];
}

// indices takes three entries per triangle and shadingGroups one, so the two must grow together.
void TriangleSoup::addTriangle(int a, int b, int c, int shadingGroup) {
    indices.insert(indices.end(), {a, b, c});
    shadingGroups.push_back(shadingGroup);
}

std::vector<float> projectVertices(const MRenderData& data, const TriangleSoup& soup) {
    const size_t count = soup.positions.size() / 3;
    std::vector<float> screen(count * 3);
    // Vertices shared by several triangles are projected once. Depths at or behind the eye pass
    // through unchecked; screenTriangles deals with them.
    for (size_t v = 0; v < count; ++v) {
        const float* p = &soup.positions[v * 3];
        MFloatPoint projected;
        data.worldToScreen(MFloatPoint(p[0], p[1], p[2]), projected);
        screen[v * 3] = projected.x;
        screen[v * 3 + 1] = projected.y;
        screen[v * 3 + 2] = projected.z;
    }
    return screen;
}

std::vector<ScreenTriangle> screenTriangles(const MRenderData& data, const TriangleSoup& soup,
                                            const std::vector<float>& screenVertices,
                                            const DepthRange& range) {
    std::vector<ScreenTriangle> result;
    result.reserve(static_cast<size_t>(soup.triangleCount()));
    const double nearDepth = std::max(range.nearDepth, static_cast<double>(kNearDepth));
    const double farDepth = range.farDepth;
    const auto inFront = [nearDepth](double z) { return z >= nearDepth; };
    const auto withinFar = [farDepth](double z) { return z <= farDepth; };
    const int triangles = soup.triangleCount();
    for (int t = 0; t < triangles; ++t) {
        const int* ids = &soup.indices[static_cast<size_t>(t) * 3];
        ClipCorner corners[3];
        int nearCount = 0, farCount = 0;
        for (int k = 0; k < 3; ++k) {
            const float* s = &screenVertices[static_cast<size_t>(ids[k]) * 3];
            const float* p = &soup.positions[static_cast<size_t>(ids[k]) * 3];
            corners[k] = {{s[0], s[1], s[2], k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0},
                          {p[0], p[1], p[2]}};
            if (!inFront(corners[k].screen.z)) ++nearCount;
            if (!withinFar(corners[k].screen.z)) ++farCount;
        }
        if (nearCount == 0 && farCount == 0) {
            result.push_back({{corners[0].screen, corners[1].screen, corners[2].screen}, t});
            continue;
        }
        if (nearCount == 3 || farCount == 3) continue;
        // The polygon keeps the corners between the planes and gains the points where its
        // edges cross them: at most five corners, scanned as a fan.
        ClipCorner nearer[4], polygon[5];
        int size = clipPolygon(data, corners, 3, nearDepth, inFront, nearer);
        size = clipPolygon(data, nearer, size, farDepth, withinFar, polygon);
        for (int k = 1; k + 1 < size; ++k)
            result.push_back({{polygon[0].screen, polygon[k].screen, polygon[k + 1].screen}, t});
    }
    return result;
}

PixelRect triangleBounds(const ScreenTriangle& triangle, int margin) {
    const ScanVertex* c = triangle.corners;
    const double minX = std::min({c[0].x, c[1].x, c[2].x});
    const double maxX = std::max({c[0].x, c[1].x, c[2].x});
    const double minY = std::min({c[0].y, c[1].y, c[2].y});
    const double maxY = std::max({c[0].y, c[1].y, c[2].y});
    // Right and top are exclusive: x from 2.2 to 5.1 with margin 1 gives left 2 - 1 = 1 and right
    // 5 + 1 + 1 = 7.
    return {clampedIndex(minX) - margin, clampedIndex(minY) - margin,
            clampedIndex(maxX) + 1 + margin, clampedIndex(maxY) + 1 + margin};
}

void rasterizeRect(const MRenderData& data, const std::vector<ScreenTriangle>& triangles,
                   const std::vector<int>& chosen, const PixelRect& rect, double offsetX,
                   double offsetY, const float* behind, std::vector<PixelSample>& layer) {
    const size_t pixels = static_cast<size_t>(rect.width()) * rect.height();
    // Infinite depth lets the first finite fragment win, and triangle -1 marks a pixel that
    // nothing covers.
    layer.assign(pixels, PixelSample{std::numeric_limits<float>::infinity(), -1, 0.0f, 0.0f});
    const Target target{data.perspective, rect, offsetX, offsetY, behind, layer.data()};
    // The ids index the clipped list, not the soup; the two numberings differ once a triangle was
    // dropped or split.
    for (const int id : chosen) {
        const ScreenTriangle& triangle = triangles[static_cast<size_t>(id)];
        scanTriangle(target, triangle.corners[0], triangle.corners[1], triangle.corners[2],
                     triangle.triangle);
    }
}

}  // namespace host::renderer
