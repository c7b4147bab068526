#ifndef INKLINE_HOST_RENDER_SURFACERENDERER_H
#define INKLINE_HOST_RENDER_SURFACERENDERER_H

#include "dg/node.h"
#include "lights/frameLights.h"
#include "render/rasterizer.h"
#include "shading/surfaceMaterial.h"

#include <maya/MRenderData.h>

#include <functional>
#include <memory>
#include <vector>

namespace host::renderer {

// Everything the software renderer draws of one frame's surfaces.
struct SurfaceScene {
    TriangleSoup soup;
    // Indexed by the soup's shading group numbers; a null entry renders black and opaque.
    std::vector<std::shared_ptr<Node>> shadingGroups;
    // Per shading group, its material as read for the frame; a group without an entry (or
    // with a null one) is sampled through the graph, or read when the frame begins.
    std::vector<std::shared_ptr<const shading::SurfaceMaterial>> materials;
    // The frame's lights (none: the default light, when it is enabled), the lights of each
    // light-linking group, and per triangle its group; without groups every triangle is lit by
    // every light.
    std::vector<lights::FrameLight> lights;
    bool defaultLight = true;
    std::vector<std::vector<int>> linkGroups;
    std::vector<int> triangleLinkGroups;
};

// At most this many surfaces are composited per pixel; anything behind is dropped.
constexpr int kMaxTransparentLayers = 8;

// How the renderer samples the pixels.
struct SurfaceSampling {
    // Sample points per pixel: minSamples in every pixel, then up to maxSamples where the first
    // ones disagree (another surface, a sample that misses, or a colour or coverage difference
    // beyond the contrast thresholds) or where a neighbouring pixel's centre sees another
    // surface. Sample 0 is the pixel centre; the others are spread over the pixel.
    int minSamples = 1;
    int maxSamples = 1;
    // Visibility points per pixel, the shading samples among them: each point beyond those
    // shaded takes the colour of the shaded samples that saw the surface it sees (or is shaded
    // when none did), so a pixel's coverage of an edge counts with few shading samples.
    int visibilitySamples = 1;
    float colorContrast[3] = {0.4f, 0.3f, 0.6f};  // red, green, blue
    float coverageContrast = 0.125f;
    // What shows where no surface covers a sample, and through transparent ones.
    float background[3] = {0.0f, 0.0f, 0.0f};
    // Shading threads; the picture does not depend on their number.
    int threads = 1;
    // The camera's clipping planes.
    DepthRange depthRange;
};

// The sample points' offsets within a pixel, x and y in [0, 1): sample 0 is the centre, and
// the first n of them spread evenly over the pixel for any n.
void sampleOffset(int sample, double& offsetX, double& offsetY);

// Renders the surfaces into the frame's image and depth buffers (which must hold the region,
// as RenderFrame makes them), in tiles shared by the sampling's threads. Each sample is shaded
// through its group's material, transparent layers composited front to back over the
// background; a pixel is the mean of its samples, its alpha the samples' coverage. The
// materials' pixelCenter input is the pixel's centre whichever of its samples is shaded. The
// depth buffer receives the nearest surface's screen depth at the pixel centre (+infinity
// where there is none). Gives false when `interrupted` reported true; the buffers are then
// incomplete. `interrupted` and `shaded` (how much of the frame is shaded, 0 to 1) are called
// from the calling thread only.
bool renderSurfaces(const SurfaceScene& scene, const MRenderData& data,
                    const SurfaceSampling& sampling, const std::function<bool()>& interrupted,
                    const std::function<void(double)>& shaded = nullptr);

// Writes one pixel of an RGBA buffer with 1 or 2 bytes per channel from values in [0, 1]
// (clamped); 2-byte channels are native-endian.
void storePixel(unsigned char* rgba, unsigned short bytesPerChannel, size_t pixel,
                const float value[4]);
// Reads one pixel back as values in [0, 1].
void loadPixel(const unsigned char* rgba, unsigned short bytesPerChannel, size_t pixel,
               float value[4]);

}  // namespace host::renderer

#endif
