#ifndef INKLINE_HOST_RENDER_MATERIALSAMPLER_H
#define INKLINE_HOST_RENDER_MATERIALSAMPLER_H

#include "dg/node.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"

#include <memory>
#include <vector>

namespace host {
class StorageOverlay;
}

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
//
// The per-sample inputs are written straight into the node's storage and only the node's own
// outputs that they affect are marked out of date, as a renderer fills a shading sample rather
// than editing the scene; endFrame tells the rest of the graph once. Nodes whose affected
// outputs are array elements take the ordinary graph writes instead.
//
// Several threads may shade the same material at once, each with its own copy of the sampler
// and with a StorageOverlay of the material's network (addNetworkTo) installed: the samples
// then change only the thread's copies of the nodes' values.
class MaterialSampler {
public:
    // A group without a surface shader renders black and opaque.
    explicit MaterialSampler(const std::shared_ptr<Node>& shadingGroup);

    // Sets the sample grid size, the whole image: the renderer's pixelCenter values index it.
    void beginFrame(int imageWidth, int imageHeight);
    void shade(const ShadingInputs& inputs, ShadingResult& result);
    // Adds the shader node and every node that feeds it, directly or not, to the overlay.
    void addNetworkTo(StorageOverlay& overlay) const;
    // Gives those nodes the values an overlay made with addNetworkTo holds now: the state
    // after the samples shaded through it.
    void keepNetworkValues(const StorageOverlay& overlay) const;
    // Marks everything downstream of the sample inputs out of date, as one change for the
    // frame.
    void endFrame();

    // The shader node, null when the group has none.
    const std::shared_ptr<Node>& shader() const { return shader_; }

private:
    // An output the renderer reads, and whether it can be read from storage while clean (no
    // connection into it or its parts).
    struct Output {
        PlugRef plug;
        bool unconnected = false;
    };

    // Writes one input's children (storage from position `first` on); gives true when a value
    // changed.
    bool writeInputs(const std::vector<PlugRef>& plugs, size_t first, const float* values);
    void refreshStorage();
    void readOutput(const Output& output, float fallback, float out[3]);
    // The shader node and every node that feeds it, directly or not.
    std::vector<std::shared_ptr<Node>> network() const;

    std::shared_ptr<Node> shader_;
    Output outColor_, outTransparency_, outMatteOpacity_;
    std::vector<PlugRef> pointWorld_, pixelCenter_, normalCamera_;  // child plugs, x first
    PlugRef xHighRenderRegion_, yHighRenderRegion_;

    bool directWrites_ = false;
    // Storage of the sample inputs (by plug, in the order pointWorld, pixelCenter,
    // normalCamera) and of the outputs they affect; found again when the node's storage moves.
    std::vector<PlugRef> inputPlugs_;
    std::vector<PlugData*> inputStorage_;
    std::vector<PlugRef> affectedPlugs_;
    std::vector<PlugData*> affectedStorage_;
    const PlugData* storageBase_ = nullptr;
    size_t storageSize_ = 0;
};

}  // namespace host::renderer

#endif
