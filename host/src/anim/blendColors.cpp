/*
 * Defines a node that mixes two colours by a single weight; the compute reads both colours and the
 * weight, then writes all three output channels together.
 */
#include "anim/blendColors.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

namespace host {

namespace {

using namespace builtin;

void computeBlendColors(Node& node, const PlugRef&) {
    // The fallbacks repeat the defaults given at registration, so the two places should change
    // together.
    const auto first = anim::tripleOf(anim::plugNamed(node, "color1"), {1.0, 0.0, 0.0});
    const auto second = anim::tripleOf(anim::plugNamed(node, "color2"), {0.0, 0.0, 1.0});
    const double blender = anim::numberOf(anim::plugNamed(node, "blender"), 0.5);
    std::array<double, 3> result{};
    // With the default colours and a blender of 0.25 the result is (0.25, 0, 0.75).
    for (size_t i = 0; i < 3; ++i) result[i] = first[i] * blender + second[i] * (1.0 - blender);
    anim::storeTriple(anim::plugNamed(node, "output"), result);
}

std::shared_ptr<Attribute> color(const std::string& name, const std::string& shortName,
                                 std::array<double, 3> defaults) {
    auto attribute = rgb(name, shortName, 0);
    // The rgb helper takes one default for all channels, so differing ones are set child by child.
    for (size_t i = 0; i < 3; ++i) attribute->children[i]->defaultValue = defaults[i];
    return attribute;
}

}  // namespace

void registerBlendColorsType(Scene& scene) {
    auto blender = number("blender", "b", NumericType::Float, 0.5);
    blender->hasMin = blender->hasMax = true;
    blender->maxValue = 1.0;
    anim::defineComputedType(
        scene, "blendColors", MFn::kDependencyNode, "dependNode",
        {color("color1", "c1", {1.0, 0.0, 0.0}), color("color2", "c2", {0.0, 0.0, 1.0}), blender},
        {color("output", "op", {0.0, 0.0, 0.0})}, computeBlendColors);
}

}  // namespace host
