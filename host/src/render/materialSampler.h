#ifndef INKLINE_HOST_RENDER_MATERIALSAMPLER_H
#define INKLINE_HOST_RENDER_MATERIALSAMPLER_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <vector>

namespace host::renderer {

// What the renderer knows about one shading sample.
struct ShadingInputs {
    float pointWorld[3];    // the surface point, world space
    float pixelCenter[2];   // the sample's pixel position in the whole image
    float normalCamera[3];  // unit surface normal facing the camera, camera space
};

// What a material gives for one sample. The colour is already weighted by the surface's
// opacity, so layers composite as colour + transparency * what lies behind.
struct ShadingResult {
    float color[3];
    float transparency[3];
    float matteOpacity[3];
};

// One shading group's material as the renderer samples it: the node feeding the group's
// surfaceShader, its outColor, outTransparency and outMatteOpacity evaluated through the
// dependency graph after the render-state inputs the node declares (pointWorld, pixelCenter,
// normalCamera, xHighRenderRegion, yHighRenderRegion) are set for the sample. A plug-in
// shader's compute therefore runs for every sample whose inputs changed.
class MaterialSampler {
public:
    // A group without a surface shader renders black and opaque.
    explicit MaterialSampler(const std::shared_ptr<Node>& shadingGroup);

    // Sets the sample grid size, the whole image: the renderer's pixelCenter values index it.
    void beginFrame(int imageWidth, int imageHeight);
    void shade(const ShadingInputs& inputs, ShadingResult& result);

    // The shader node, null when the group has none.
    const std::shared_ptr<Node>& shader() const { return shader_; }

private:
    std::shared_ptr<Node> shader_;
    PlugRef outColor_, outTransparency_, outMatteOpacity_;
    std::vector<PlugRef> pointWorld_, pixelCenter_, normalCamera_;  // child plugs, x first
    PlugRef xHighRenderRegion_, yHighRenderRegion_;
};

}  // namespace host::renderer

#endif
