/*
 * Shades samples for one shading group in one of two ways: with a material read from its surface
 * shader or, when there is none, by putting each sample's inputs on the shader node's plugs and
 * evaluating its outputs. The constructors choose the way and bindShader prepares the plugs. For
 * the graph way, beginFrame sets the picture size, shade runs per sample, and endFrame lets the
 * graph catch up with values written straight into storage. Pointers into that storage are kept
 * between samples and renewed when the storage moves.
 */
#include "render/materialSampler.h"

#include "commands/sceneFileName.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/nodeType.h"
#include "dg/storageOverlay.h"

#include <algorithm>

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
    // The count must match because writeInputs pairs plugs with values by position. One connected
    // child drops the whole input: with only the first of two fed, neither is written.
    if (parent.isNull() || parent.attribute->children.size() != count) return {};
    if (!sourceOf(parent).isNull()) return {};
    std::vector<PlugRef> children;
    for (const auto& child : parent.attribute->children) {
        PlugRef plug = makePlugRef(node, child);
        if (!sourceOf(plug).isNull()) return {};
        children.push_back(plug);
    }
    return children;
}

bool hasArrayOnChain(const Attribute* attribute) {
    for (auto current = attribute; current; current = current->parentAttribute().get())
        if (current->array) return true;
    return false;
}

// Whether anything is connected into the plug, one of its parents or one of its parts.
bool fedByConnection(const PlugRef& plug) {
    if (!sourceOf(plug).isNull()) return true;
    for (auto parent = plug.attribute->parentAttribute(); parent;
         parent = parent->parentAttribute())
        if (!sourceOf(makePlugRef(plug.node, parent)).isNull()) return true;
    for (const auto& child : plug.attribute->children)
        if (!sourceOf(makePlugRef(plug.node, child)).isNull()) return true;
    return false;
}

// The node's attributes that a change of the input attribute (or of its compound parents)
// makes out of date, as the graph's own dirty marking finds them.
void collectAffected(const Node& node, const Attribute* input,
                     std::vector<const Attribute*>& affected) {
    // Walks up the compound parents and, for each, up the base types, since each type holds its
    // own affects table. An attribute reached twice is listed once.
    for (auto current = input; current; current = current->parentAttribute().get())
        for (const NodeType* type = node.type.get(); type; type = type->base) {
            auto found = type->affects.find(current);
            if (found == type->affects.end()) continue;
            for (const Attribute* attribute : found->second)
                if (std::find(affected.begin(), affected.end(), attribute) == affected.end())
                    affected.push_back(attribute);
        }
}

}  // namespace

MaterialSampler::MaterialSampler(const std::shared_ptr<Node>& shadingGroup) {
    // The first binding only finds the shader. The plugs are prepared by a second one, and only if
    // no material could be read; with no shader at all, shade falls back to opaque black.
    bindShader(shadingGroup, false);
    if (shader_) {
        shading::MaterialReader reader(nullptr, currentSceneFileName());
        bool unsupported = false;
        material_ = reader.read(shader_, unsupported);
    }
    if (!material_) bindShader(shadingGroup, true);
}

MaterialSampler::MaterialSampler(const std::shared_ptr<Node>& shadingGroup,
                                 std::shared_ptr<const shading::SurfaceMaterial> material)
    : material_(std::move(material)) {
    bindShader(shadingGroup, !material_);
}

std::shared_ptr<Node> surfaceShaderOf(const std::shared_ptr<Node>& shadingGroup) {
    if (!shadingGroup) return nullptr;
    PlugRef surfaceShader = plugOf(shadingGroup, "surfaceShader");
    if (surfaceShader.isNull()) return nullptr;
    PlugRef source = sourceOf(surfaceShader);
    if (source.isNull()) {
        // The source may feed the group's colour children one by one.
        for (const auto& child : surfaceShader.attribute->children) {
            source = sourceOf(makePlugRef(shadingGroup, child));
            if (!source.isNull()) break;
        }
    }
    if (source.isNull() || !source.node->alive) return nullptr;
    return source.node;
}

void MaterialSampler::bindShader(const std::shared_ptr<Node>& shadingGroup, bool throughGraph) {
    shader_ = surfaceShaderOf(shadingGroup);
    if (!shader_ || !throughGraph) return;
    for (auto [output, name] : {std::pair{&outColor_, "outColor"},
                                {&outTransparency_, "outTransparency"},
                                {&outMatteOpacity_, "outMatteOpacity"}}) {
        output->plug = plugOf(shader_, name);
        // An output fed from elsewhere must not be read from storage alone, so unconnected records
        // whether readOutput may use the stored value.
        output->unconnected = !output->plug.isNull() && !fedByConnection(output->plug);
    }
    pointWorld_ = inputChildren(shader_, "pointWorld", 3);
    pixelCenter_ = inputChildren(shader_, "pixelCenter", 2);
    normalCamera_ = inputChildren(shader_, "normalCamera", 3);
    xHighRenderRegion_ = plugOf(shader_, "xHighRenderRegion");
    yHighRenderRegion_ = plugOf(shader_, "yHighRenderRegion");

    std::vector<const Attribute*> affected;
    for (const auto* inputs : {&pointWorld_, &pixelCenter_, &normalCamera_})
        for (const PlugRef& plug : *inputs) {
            inputPlugs_.push_back(plug);
            collectAffected(*shader_, plug.attribute.get(), affected);
        }
    // Direct writes put numbers straight into storage and mark the affected outputs by hand,
    // sparing the graph's propagation per sample. An affected attribute in or under an array rules
    // this out, as a plug made from the attribute alone names no element.
    directWrites_ = true;
    for (const Attribute* attribute : affected) {
        if (hasArrayOnChain(attribute)) directWrites_ = false;
        affectedPlugs_.push_back(makePlugRef(
            shader_,
            std::static_pointer_cast<Attribute>(
                const_cast<Attribute*>(attribute)->shared_from_this())));
    }
}

std::vector<std::shared_ptr<Node>> MaterialSampler::network() const {
    std::vector<std::shared_ptr<Node>> nodes;
    if (!shader_) return nodes;
    std::vector<std::shared_ptr<Node>> pending{shader_};
    while (!pending.empty()) {
        const std::shared_ptr<Node> node = pending.back();
        pending.pop_back();
        // A node can be reached by several paths or round a cycle; this check visits it once and
        // makes the walk end.
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) continue;
        nodes.push_back(node);
        for (const auto& [key, connection] : node->incoming)
            if (connection.other.node) pending.push_back(connection.other.node);
    }
    return nodes;
}

void MaterialSampler::addNetworkTo(StorageOverlay& overlay) const {
    for (const auto& node : network()) overlay.add(node);
}

// The network is walked afresh here, so the nodes match those given to addNetworkTo only while the
// connections stay the same.
void MaterialSampler::keepNetworkValues(const StorageOverlay& overlay) const {
    for (const auto& node : network()) overlay.writeBack(*node);
}

void MaterialSampler::beginFrame(int imageWidth, int imageHeight) {
    if (material_) return;
    // A size input fed by a connection is left alone, so its source still decides it.
    if (!xHighRenderRegion_.isNull() && sourceOf(xHighRenderRegion_).isNull())
        setPlugNumber(xHighRenderRegion_, imageWidth);
    if (!yHighRenderRegion_.isNull() && sourceOf(yHighRenderRegion_).isNull())
        setPlugNumber(yHighRenderRegion_, imageHeight);
}

void MaterialSampler::endFrame() {
    if (material_ || !shader_ || !shader_->alive || !directWrites_) return;
    // Direct writes marked only this node's affected outputs, so the full propagation runs here
    // once per input instead of once per sample.
    for (const PlugRef& plug : inputPlugs_) propagateDirty(plug);
}

void MaterialSampler::refreshStorage() {
    const std::vector<PlugData>& storage = storageOf(*shader_);
    storageBase_ = storage.data();
    storageSize_ = storage.size();
    inputStorage_.clear();
    for (const PlugRef& plug : inputPlugs_) inputStorage_.push_back(shader_->plugData(plug, true));
    affectedStorage_.clear();
    for (const PlugRef& plug : affectedPlugs_)
        affectedStorage_.push_back(shader_->plugData(plug, true));
    // One missing entry turns direct writes off, and nothing here turns them on again; the same
    // shade call then goes on through setPlugNumber.
    for (const PlugData* storage : inputStorage_)
        if (!storage) directWrites_ = false;
    for (const PlugData* storage : affectedStorage_)
        if (!storage) directWrites_ = false;
}

// Returns true only for direct writes, after which shade must mark the outputs dirty itself; the
// other branch leaves that to setPlugNumber. first is where this input's entries begin in
// inputStorage_.
bool MaterialSampler::writeInputs(const std::vector<PlugRef>& plugs, size_t first,
                                  const float* values) {
    bool changed = false;
    for (size_t i = 0; i < plugs.size(); ++i) {
        if (directWrites_) {
            PlugData& storage = *inputStorage_[first + i];
            // Clamped before comparing, because storage holds the clamped number: with a range of
            // 0 to 1, 1.5 followed by 1.7 gives 1 twice, and the second write is skipped.
            const double value = plugs[i].attribute->clamp(values[i]);
            if (storage.number == value && !storage.dirty) continue;
            storage.number = value;
            storage.dirty = false;
            changed = true;
            continue;
        }
        const PlugData* current = plugs[i].node->plugData(plugs[i], false);
        // An unchanged input leaves the outputs clean, so a shader that ignores it is computed
        // once, not once per sample.
        if (current && current->number == static_cast<double>(values[i]) && !current->dirty)
            continue;
        setPlugNumber(plugs[i], values[i]);
    }
    return changed;
}

void MaterialSampler::readOutput(const Output& output, float fallback, float out[3]) {
    const PlugData* data = nullptr;
    if (!output.plug.isNull()) {
        // A clean, unconnected output holds its value already; the graph would only find that
        // out again.
        data = output.unconnected ? shader_->plugData(output.plug, false) : nullptr;
        if (!data || data->dirty) data = evaluatePlug(output.plug);
    }
    // The fallback fills in for an output the shader lacks, or one without exactly three children.
    for (int i = 0; i < 3; ++i)
        out[i] = data && data->children.size() == 3 ? static_cast<float>(data->children[i].number)
                                                    : fallback;
}

void MaterialSampler::shade(const ShadingInputs& inputs, ShadingResult& result) {
    if (material_) {
        material_->shade(inputs, result);
        return;
    }
    if (!shader_ || !shader_->alive) {
        for (int i = 0; i < 3; ++i) {
            result.color[i] = 0.0f;
            result.transparency[i] = 0.0f;
            result.matteOpacity[i] = 1.0f;
        }
        return;
    }
    if (directWrites_) {
        // Each thread shades through its own copy of the node's storage.
        const std::vector<PlugData>& storage = storageOf(*shader_);
        // A different base or size means the node's storage was reallocated or another copy is in
        // use, so the old pointers must not be followed.
        if (storage.data() != storageBase_ || storage.size() != storageSize_) refreshStorage();
    }
    // The storage lists the inputs in this order.
    const size_t pixelCenterFirst = pointWorld_.size();
    // An input left out shifts the later ones: normalCamera starts at 3 + 2 = 5 when both others
    // are present, but at 2 when pointWorld is connected.
    const size_t normalCameraFirst = pixelCenterFirst + pixelCenter_.size();
    bool changed = writeInputs(pointWorld_, 0, inputs.pointWorld);
    // The call stands left of || so that it runs even when an earlier input changed.
    changed = writeInputs(pixelCenter_, pixelCenterFirst, inputs.pixelCenter) || changed;
    changed = writeInputs(normalCamera_, normalCameraFirst, inputs.normalCamera) || changed;
    // changed is true only while direct writes are on, and refreshStorage turns them off on a null
    // entry, so the pointers followed here are non-null.
    if (changed)
        for (PlugData* storage : affectedStorage_) markSubtreeDirty(*storage);
    // The renderer asks for the colour first, as the shaded sample's main result; a compute
    // that fills every output at once is then not run again for the other two.
    readOutput(outColor_, 0.0f, result.color);
    readOutput(outTransparency_, 0.0f, result.transparency);
    readOutput(outMatteOpacity_, 1.0f, result.matteOpacity);
}

}  // namespace host::renderer
