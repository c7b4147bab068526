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

// Renders the surfaces into the frame's image and depth buffers (which must hold the region,
// as RenderFrame makes them): one sample per pixel centre, shaded through each group's
// material, transparent layers composited front to back over a black, clear background. The
// depth buffer receives the nearest surface's screen depth (+infinity where there is none).
// Gives false when `interrupted` reported true; the buffers are then incomplete. `shaded`, when
// given, hears now and then how much of the nearest layer is shaded (0 to 1), most of the work.
bool renderSurfaces(const SurfaceScene& scene, const MRenderData& data,
                    const std::function<bool()>& interrupted,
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
