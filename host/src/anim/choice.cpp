/*
 * Defines a node that passes on one element of its input array, picked by number, and stores 0
 * when nothing matches.
 */
#include "anim/choice.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

namespace host {

namespace {

using namespace builtin;

void computeChoice(Node& node, const PlugRef& plug) {
    const double selector = anim::numberOf(anim::plugNamed(node, "selector"), 0.0);
    double value = 0.0;
    // Negative selectors are kept from the unsigned cast, which cannot represent them.
    if (selector >= 0.0) {
        const auto index = static_cast<unsigned int>(selector);
        // Looks among the existing elements first: with elements 0 and 5, selector 2 leaves the
        // value at 0.
        for (unsigned int present : anim::elementIndices(node, "input"))
            if (present == index)
                value = anim::numberOf(anim::elementPlug(node, "input", index), 0.0);
    }
    anim::storeNumber(plug, value);
}

}  // namespace

void registerChoiceType(Scene& scene) {
    anim::defineComputedType(scene, "choice", MFn::kDependencyNode, "dependNode",
                             {number("selector", "s", NumericType::Int),
                              arrayOf(number("input", "i", NumericType::Double))},
                             {number("output", "o", NumericType::Double)}, computeChoice);
}

}  // namespace host
