/*
 * Finds, for the pixels of a rectangle, the nearest triangle with its depth and barycentric
 * weights. projectVertices first maps the soup's positions to the screen, screenTriangles then
 * builds triangles from them and clips those that cross the near depth, and rasterizeRect scans a
 * chosen set of the result. Clipping has to come before scanning, which divides by depth in
 * perspective. Depths passed as behind limit a scan to fragments beyond them, which gives the next
 * surface further back.
 */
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

void scanTriangle(const Target& target, ScanVertex v0, ScanVertex v1, ScanVertex v2, int triangle) {
    const PixelRect& rect = target.rect;
    // Twice the signed area, positive for counter-clockwise corners. Zero or non-finite areas are
    // dropped, as the weights are divided by it.
    double area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (area == 0.0 || !std::isfinite(area)) return;
    // Both windings are drawn. Each corner carries its own b1 and b2, so the swap does not change
    // which soup corner a weight belongs to.
    if (area < 0.0) {
        std::swap(v1, v2);
        area = -area;
    }
    const double minX = std::min({v0.x, v1.x, v2.x});
    const double maxX = std::max({v0.x, v1.x, v2.x});
    const double minY = std::min({v0.y, v1.y, v2.y});
    const double maxY = std::max({v0.y, v1.y, v2.y});
    // Pixel column c has its sample point at c + offsetX.
    const int columnBegin =
        std::max<int>(rect.left, static_cast<int>(std::ceil(minX - target.offsetX)));
    // With offsetX 0.5, a triangle from x 2.2 to 5.1 covers columns ceil(1.7) = 2 to floor(4.6) =
    // 4. The rectangle's right and top are exclusive, hence the - 1.
    const int columnEnd =
        std::min<int>(rect.right - 1, static_cast<int>(std::floor(maxX - target.offsetX)));
    const int rowBegin =
        std::max<int>(rect.bottom, static_cast<int>(std::ceil(minY - target.offsetY)));
    const int rowEnd =
        std::min<int>(rect.top - 1, static_cast<int>(std::floor(maxY - target.offsetY)));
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
        // At a sample point the function equals twice the area of the triangle made by this edge
        // and the point. The three values add up to area, so dividing by it gives the screen-space
        // weights.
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
            // The loop stops at the first edge that fails, so w is complete only when inside stays
            // true.
            for (int e = 0; e < 3 && inside; ++e) {
                w[e] = edgeA[e] * px + edgeB[e] * py + edgeC[e];
                inside = w[e] > 0.0 || (w[e] == 0.0 && topLeft[e]);
            }
            if (!inside) continue;
            // Halfway on screen between corners at depths 1 and 3, l0 is 0.5 and l1 is 0.5 / 3 =
            // 0.167. Then q is 0.667 and the depth 1.5, not 2, and the second corner's share is
            // 0.167 / 0.667 = 0.25.
            const double l0 = w[0] / area * q0;
            const double l1 = w[1] / area * q1;
            const double l2 = w[2] / area * q2;
            const double q = l0 + l1 + l2;
            const double depth = perspective ? 1.0 / q : (l0 * v0.z + l1 * v1.z + l2 * v2.z) / q;
            const size_t pixel = rowOffset + static_cast<size_t>(column - rect.left);
            const float fragmentDepth = static_cast<float>(depth);
            // A fragment at exactly the behind depth is rejected, so the same surface is not found
            // again. The negated comparisons here and below also reject NaN depths.
            if (target.behind && !(fragmentDepth > target.behind[pixel])) continue;
            PixelSample& sample = target.samples[pixel];
            // At equal depths the triangle scanned first keeps the pixel, so the order of chosen
            // decides ties.
            if (!(fragmentDepth < sample.depth)) continue;
            sample.depth = fragmentDepth;
            sample.triangle = triangle;
            sample.b1 = static_cast<float>((l0 * v0.b1 + l1 * v1.b1 + l2 * v2.b1) / q);
            sample.b2 = static_cast<float>((l0 * v0.b2 + l1 * v1.b2 + l2 * v2.b2) / q);
        }
    }
}

// The point of the segment a-b at screen depth `depth`, projected again through the frame's
// mapping: depth is linear along a world-space segment, the screen position is not.
ScanVertex clipPoint(const MRenderData& data, const float* worldA, const float* worldB,
                     const ScanVertex& a, const ScanVertex& b, double depth) {
    // From depth 3 to depth -1, the near depth 0.001 lies at t = -2.999 / -4 = 0.74975. The caller
    // asks only for edges with one end kept and the other not.
    const double t = (depth - a.z) / (b.z - a.z);
    MFloatPoint world(static_cast<float>(worldA[0] + t * (worldB[0] - worldA[0])),
                      static_cast<float>(worldA[1] + t * (worldB[1] - worldA[1])),
                      static_cast<float>(worldA[2] + t * (worldB[2] - worldA[2])));
    MFloatPoint screen;
    data.worldToScreen(world, screen);
    // The requested depth is stored instead of the projected one, so rounding cannot move the
    // corner off the plane.
    return {screen.x, screen.y, depth, a.b1 + t * (b.b1 - a.b1), a.b2 + t * (b.b2 - a.b2)};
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
                                            const std::vector<float>& screenVertices) {
    std::vector<ScreenTriangle> result;
    result.reserve(static_cast<size_t>(soup.triangleCount()));
    const int triangles = soup.triangleCount();
    for (int t = 0; t < triangles; ++t) {
        const int* ids = &soup.indices[static_cast<size_t>(t) * 3];
        ScanVertex corners[3];
        const float* world[3];
        int nearCount = 0;
        for (int k = 0; k < 3; ++k) {
            const float* s = &screenVertices[static_cast<size_t>(ids[k]) * 3];
            // The corners get (b1, b2) of (0, 0), (1, 0) and (0, 1), which makes the first
            // corner's weight 1 - b1 - b2.
            corners[k] = {s[0], s[1], s[2], k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
            world[k] = &soup.positions[static_cast<size_t>(ids[k]) * 3];
            // The negated test counts a NaN depth as too near.
            if (!(corners[k].z >= kNearDepth)) ++nearCount;
        }
        if (nearCount == 0) {
            result.push_back({{corners[0], corners[1], corners[2]}, t});
            continue;
        }
        if (nearCount == 3) continue;
        // Clip against the near plane: the polygon keeps the corners in front and gains the
        // points where its edges cross the plane; at most four corners, scanned as a fan.
        ScanVertex polygon[4];
        int size = 0;
        // One corner in front gives three points and one triangle; two in front give four points
        // and two triangles. Walking the edges in order keeps the winding.
        for (int k = 0; k < 3; ++k) {
            const int next = (k + 1) % 3;
            const bool keep = corners[k].z >= kNearDepth;
            const bool nextKeep = corners[next].z >= kNearDepth;
            if (keep) polygon[size++] = corners[k];
            if (keep != nextKeep)
                polygon[size++] =
                    clipPoint(data, world[k], world[next], corners[k], corners[next], kNearDepth);
        }
        // Both parts of a clipped quad carry the same t, so samples still name the soup's
        // triangle.
        for (int k = 1; k + 1 < size; ++k)
            result.push_back({{polygon[0], polygon[k], polygon[k + 1]}, t});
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
