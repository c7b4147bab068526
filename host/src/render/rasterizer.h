#ifndef INKLINE_HOST_RENDER_RASTERIZER_H
#define INKLINE_HOST_RENDER_RASTERIZER_H

#include <maya/MRenderData.h>

#include <limits>
#include <vector>

namespace host::renderer {

// The frame's renderable surfaces as one list of triangles in world space.
struct TriangleSoup {
    std::vector<float> positions;    // xyz per vertex, world space
    std::vector<float> normals;      // xyz per vertex, world space (need not be unit length)
    std::vector<int> indices;        // three vertex ids per triangle
    std::vector<int> shadingGroups;  // per triangle: the frame's shading group number
    // uv per vertex, two floats each, NaN for a vertex without one; it ends at the last
    // vertex that has one (empty when none has).
    std::vector<float> uvs;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Appends a vertex; gives its id.
    int addVertex(const float position[3], const float normal[3]);
    // Gives a vertex its uv.
    void setUv(int vertex, const float uv[2]);
    void addTriangle(int a, int b, int c, int shadingGroup);
};

// What one sample point sees in one layer: the nearest fragment's screen depth, its triangle
// (-1: none) and the perspective-correct weights of the triangle's vertices 1 and 2 there
// (vertex 0 has 1 - b1 - b2).
struct PixelSample {
    float depth;
    int triangle;
    float b1;
    float b2;
};

// Screen positions of the soup's vertices: x, y and screen depth per vertex, through the frame's
// own worldToScreen, so the picture agrees exactly with what render callbacks compute.
std::vector<float> projectVertices(const MRenderData& data, const TriangleSoup& soup);

// A corner of a triangle ready to scan: screen position and depth, and the weights of the soup
// triangle's vertices 1 and 2 that it stands for (it differs from a soup corner once the
// triangle has been clipped).
struct ScanVertex {
    double x, y, z;
    double b1, b2;
};

// A piece of a soup triangle in front of the near plane, in screen space.
struct ScreenTriangle {
    ScanVertex corners[3];
    int triangle;  // the soup triangle it comes from
};

// The screen depths the camera sees between: its near and far clipping planes.
struct DepthRange {
    double nearDepth = 0.0;  // never nearer than a small depth, as the eye cannot be projected
    double farDepth = std::numeric_limits<double>::infinity();
};

// The soup's triangles in screen space: parts nearer than the near plane or farther than the
// far plane clipped away (a triangle may become several), in soup order.
std::vector<ScreenTriangle> screenTriangles(const MRenderData& data, const TriangleSoup& soup,
                                            const std::vector<float>& screenVertices,
                                            const DepthRange& range = DepthRange());

// Pixels of the image: columns left..right-1, rows bottom..top-1.
struct PixelRect {
    int left, bottom, right, top;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
};

// The pixel rectangle a screen triangle's corners span, widened by `margin` pixels.
PixelRect triangleBounds(const ScreenTriangle& triangle, int margin);

// Scan-converts the chosen triangles (ids into `triangles`, in ascending order) at one sample
// point per pixel of the rectangle, (column + offsetX, row + offsetY): for each, the nearest
// fragment whose screen depth is strictly greater than behind[pixel] (behind may be null: no
// bound). `layer` is indexed by (row - rect.bottom) * rect.width() + column - rect.left.
// Triangles are two-sided; shared edges cover each sample point once; of fragments at equal
// depth, the first triangle's wins.
void rasterizeRect(const MRenderData& data, const std::vector<ScreenTriangle>& triangles,
                   const std::vector<int>& chosen, const PixelRect& rect, double offsetX,
                   double offsetY, const float* behind, std::vector<PixelSample>& layer);

}  // namespace host::renderer

#endif
