#ifndef INKLINE_HOST_RENDER_MATERIALSAMPLER_H
#define INKLINE_HOST_RENDER_MATERIALSAMPLER_H

#include "dg/node.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"
#include "shading/shadingSample.h"
#include "shading/surfaceMaterial.h"

#include <memory>
#include <vector>

namespace host {
class StorageOverlay;
}

namespace host::renderer {

using host::ShadingInputs;
using host::ShadingResult;

// The node feeding the group's surfaceShader (or its colour children); null when there is none.
std::shared_ptr<Node> surfaceShaderOf(const std::shared_ptr<Node>& shadingGroup);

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
// A built-in material is shaded without the graph instead: its inputs are read once, when the
// sampler is made, and every sample is shaded from them alone (see SurfaceMaterial).
//
// Several threads may shade the same material at once, each with its own copy of the sampler
// and with a StorageOverlay of the material's network (addNetworkTo) installed: the samples
// then change only the thread's copies of the nodes' values.
class MaterialSampler {
public:
    // A group without a surface shader renders black and opaque. A built-in material is read
    // here; texture files it cannot read render grey without a warning.
    explicit MaterialSampler(const std::shared_ptr<Node>& shadingGroup);
    // The group's material as already read; null samples the shader through the graph.
    MaterialSampler(const std::shared_ptr<Node>& shadingGroup,
                    std::shared_ptr<const shading::SurfaceMaterial> material);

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
    // Whether samples run the shader's compute through the graph (a plug-in's shader), rather
    // than a built-in material read once.
    bool throughGraph() const { return shader_ && !material_; }

private:
    // An output the renderer reads, and whether it can be read from storage while clean (no
    // connection into it or its parts).
    struct Output {
        PlugRef plug;
        bool unconnected = false;
    };

    // Finds the group's shader, and for the graph's sampling its inputs and outputs.
    void bindShader(const std::shared_ptr<Node>& shadingGroup, bool throughGraph);
    // Writes one input's children (storage from position `first` on); gives true when a value
    // changed.
    bool writeInputs(const std::vector<PlugRef>& plugs, size_t first, const float* values);
    void refreshStorage();
    void readOutput(const Output& output, float fallback, float out[3]);
    // The shader node and every node that feeds it, directly or not.
    std::vector<std::shared_ptr<Node>> network() const;

    std::shared_ptr<Node> shader_;
    std::shared_ptr<const shading::SurfaceMaterial> material_;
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
