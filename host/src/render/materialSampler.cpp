#include "render/materialSampler.h"

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"

namespace host::renderer {

namespace {

PlugRef plugOf(const std::shared_ptr<Node>& node, const char* name) {
    auto attribute = node->findAttribute(name);
    if (!attribute) return PlugRef();
    return makePlugRef(node, attribute);
}

// The child plugs of a numeric compound input, or none when the node lacks the input or it is
// fed by a connection (the connection's value wins over anything the renderer sets).
std::vector<PlugRef> inputChildren(const std::shared_ptr<Node>& node, const char* name,
                                   size_t count) {
    PlugRef parent = plugOf(node, name);
    if (parent.isNull() || parent.attribute->children.size() != count) return {};
    if (!sourceOf(parent).isNull()) return {};
    std::vector<PlugRef> children;
    for (const auto& child : parent.attribute->children)
        children.push_back(makePlugRef(node, child));
    return children;
}

void setChildren(const std::vector<PlugRef>& plugs, const float* values) {
    for (size_t i = 0; i < plugs.size(); ++i) {
        const PlugData* current = plugs[i].node->plugData(plugs[i], false);
        // An unchanged input leaves the outputs clean, so a shader that ignores it is computed
        // once, not once per sample.
        if (current && current->number == static_cast<double>(values[i]) && !current->dirty)
            continue;
        setPlugNumber(plugs[i], values[i]);
    }
}

void readTriple(const PlugRef& plug, float fallback, float out[3]) {
    const PlugData* data = plug.isNull() ? nullptr : evaluatePlug(plug);
    for (int i = 0; i < 3; ++i)
        out[i] = data && data->children.size() == 3 ? static_cast<float>(data->children[i].number)
                                                    : fallback;
}

}  // namespace

MaterialSampler::MaterialSampler(const std::shared_ptr<Node>& shadingGroup) {
    if (!shadingGroup) return;
    PlugRef surfaceShader = plugOf(shadingGroup, "surfaceShader");
    if (surfaceShader.isNull()) return;
    PlugRef source = sourceOf(surfaceShader);
    if (source.isNull()) {
        // The source may feed the group's colour children one by one.
        for (const auto& child : surfaceShader.attribute->children) {
            source = sourceOf(makePlugRef(shadingGroup, child));
            if (!source.isNull()) break;
        }
    }
    if (source.isNull() || !source.node->alive) return;
    shader_ = source.node;
    outColor_ = plugOf(shader_, "outColor");
    outTransparency_ = plugOf(shader_, "outTransparency");
    outMatteOpacity_ = plugOf(shader_, "outMatteOpacity");
    pointWorld_ = inputChildren(shader_, "pointWorld", 3);
    pixelCenter_ = inputChildren(shader_, "pixelCenter", 2);
    normalCamera_ = inputChildren(shader_, "normalCamera", 3);
    xHighRenderRegion_ = plugOf(shader_, "xHighRenderRegion");
    yHighRenderRegion_ = plugOf(shader_, "yHighRenderRegion");
}

void MaterialSampler::beginFrame(int imageWidth, int imageHeight) {
    if (!xHighRenderRegion_.isNull() && sourceOf(xHighRenderRegion_).isNull())
        setPlugNumber(xHighRenderRegion_, imageWidth);
    if (!yHighRenderRegion_.isNull() && sourceOf(yHighRenderRegion_).isNull())
        setPlugNumber(yHighRenderRegion_, imageHeight);
}

void MaterialSampler::shade(const ShadingInputs& inputs, ShadingResult& result) {
    if (!shader_ || !shader_->alive) {
        for (int i = 0; i < 3; ++i) {
            result.color[i] = 0.0f;
            result.transparency[i] = 0.0f;
            result.matteOpacity[i] = 1.0f;
        }
        return;
    }
    setChildren(pointWorld_, inputs.pointWorld);
    setChildren(pixelCenter_, inputs.pixelCenter);
    setChildren(normalCamera_, inputs.normalCamera);
    // The renderer asks for the colour first, as the shaded sample's main result; a compute
    // that fills every output at once is then not run again for the other two.
    readTriple(outColor_, 0.0f, result.color);
    readTriple(outTransparency_, 0.0f, result.transparency);
    readTriple(outMatteOpacity_, 1.0f, result.matteOpacity);
}

}  // namespace host::renderer
