/*
 * Adds four renderer light types to the scene and turns their nodes into the FrameLight fields
 * that illumination works from. Types are registered under "light", which therefore has to exist
 * first. When a light is read, its attributes are evaluated through the two helpers, which fall
 * back to a default where a node gives no data.
 */
#include "lights/rendererLights.h"

#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <cmath>

namespace host {

namespace {

using namespace builtin;

double numberOf(const std::shared_ptr<Node>& node, const char* name, double fallback) {
    auto attribute = node->findAttribute(name);
    const PlugData* data = attribute ? evaluatePlug(makePlugRef(node, attribute)) : nullptr;
    return data ? data->number : fallback;
}

std::string textOf(const std::shared_ptr<Node>& node, const char* name) {
    auto attribute = node->findAttribute(name);
    const PlugData* data = attribute ? evaluatePlug(makePlugRef(node, attribute)) : nullptr;
    return data ? data->text : std::string();
}

}  // namespace

void registerRendererLightTypes(Scene& scene) {
    // A lambda, so that each type gets an attribute made by its own call.
    const auto exposure = [] { return number("aiExposure", "ai_exposure", NumericType::Float, 0); };
    auto area = defineType(scene, "aiAreaLight", MFn::kPluginLocatorNode, "light");
    add(*area, {exposure(), number("aiNormalize", "ai_normalize", NumericType::Boolean, 1),
                typed("aiTranslator", "ai_translator", MFn::kStringData)});
    auto dome = defineType(scene, "aiSkyDomeLight", MFn::kPluginLocatorNode, "light");
    add(*dome, {exposure()});
    auto photometric = defineType(scene, "aiPhotometricLight", MFn::kPluginLocatorNode, "light");
    add(*photometric, {exposure(), typed("aiFilename", "ai_filename", MFn::kStringData)});
    auto meshLight = defineType(scene, "aiMeshLight", MFn::kPluginLocatorNode, "light");
    add(*meshLight, {exposure(), number("aiNormalize", "ai_normalize", NumericType::Boolean, 1),
                     typed("inMesh", "imsh", MFn::kMeshData)});
}

namespace lights {

bool isRendererLight(const Node& node) {
    return node.type->isA("aiAreaLight") || node.type->isA("aiSkyDomeLight") ||
           node.type->isA("aiPhotometricLight") || node.type->isA("aiMeshLight");
}

void readRendererLight(const std::shared_ptr<Node>& node, FrameLight& light) {
    // Each step of exposure doubles the light: 0 gives 1, 3 gives 8, -1 gives 0.5.
    double scale = std::exp2(numberOf(node, "aiExposure", 0.0));
    if (node->type->isA("aiSkyDomeLight")) {
        light.kind = LightKind::Ambient;
        light.ambientShade = 0.0f;
    } else {
        light.kind = node->type->isA("aiAreaLight") ? LightKind::Area : LightKind::Point;
        light.decay = 2;
        scale /= M_PI;
    }
    // Multiplies what is there already, so the caller must have put colour times intensity in
    // light.color before the call.
    for (float& c : light.color) c = static_cast<float>(c * scale);
}

double rendererLightAreaScale(const std::shared_ptr<Node>& node, double halfEdgeArea) {
    // A node without the attribute counts as normalized. Otherwise, with half edges of lengths 1
    // and 2 at right angles, halfEdgeArea is 2: a quad gives 8, a disk about 6.28.
    if (!node->type->isA("aiAreaLight") || numberOf(node, "aiNormalize", 1.0) != 0.0) return 1.0;
    // The unit quad spans -1..1 on both axes; a disk has a radius of 1.
    return textOf(node, "aiTranslator") == "disk" ? M_PI * halfEdgeArea : 4.0 * halfEdgeArea;
}

}  // namespace lights

}  // namespace host
