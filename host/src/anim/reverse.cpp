/*
 * Registers a node type whose output is one minus its input in each component, and computes the
 * full triple whichever output plug is asked for.
 */
#include "anim/reverse.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

namespace host {

namespace {

using namespace builtin;

void computeReverse(Node& node, const PlugRef&) {
    const auto input = anim::tripleOf(anim::plugNamed(node, "input"), {0.0, 0.0, 0.0});
    // Nothing is clamped: 0.25 gives 0.75, and 1.5 gives -0.5.
    anim::storeTriple(anim::plugNamed(node, "output"),
                      {1.0 - input[0], 1.0 - input[1], 1.0 - input[2]});
}

}  // namespace

void registerReverseType(Scene& scene) {
    anim::defineComputedType(
        scene, "reverse", MFn::kDependencyNode, "dependNode",
        {triple("input", "i", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"})},
        {triple("output", "o", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"})},
        computeReverse);
}

}  // namespace host
