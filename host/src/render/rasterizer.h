#ifndef INKLINE_HOST_RENDER_RASTERIZER_H
#define INKLINE_HOST_RENDER_RASTERIZER_H

#include <maya/MRenderData.h>

#include <functional>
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

// What one pixel of the region sees in one layer: the nearest fragment's screen depth, its
// triangle (-1: none) and the perspective-correct weights of the triangle's vertices 1 and 2
// at the pixel centre (vertex 0 has 1 - b1 - b2).
struct PixelSample {
    float depth;
    int triangle;
    float b1;
    float b2;
};

// Screen positions of the soup's vertices: x, y and screen depth per vertex, through the frame's
// own worldToScreen, so the picture agrees exactly with what render callbacks compute.
std::vector<float> projectVertices(const MRenderData& data, const TriangleSoup& soup);

// Scan-converts the soup into one layer over the frame's region: for each pixel centre, the
// nearest fragment whose screen depth is strictly greater than behind[pixel] (behind may be
// null: no bound). Triangles are two-sided; parts nearer than the near plane are clipped away.
// Shared edges cover each pixel once. `interrupted` is asked now and then; when it gives true
// the scan stops and the function gives false.
bool rasterizeLayer(const MRenderData& data, const TriangleSoup& soup,
                    const std::vector<float>& screenVertices, const float* behind,
                    std::vector<PixelSample>& layer, const std::function<bool()>& interrupted);

}  // namespace host::renderer

#endif
