/*
 * Registers a node type that combines two number triples component by component and holds the
 * function that computes its output. The compute function reads both inputs and the operation code
 * from the node and stores the whole output triple in one go, so it ignores which plug was asked
 * for. It keeps no state of its own between calls.
 */
#include "anim/multiplyDivide.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

#include <cmath>

namespace host {

namespace {

using namespace builtin;

enum Operation { kNoOperation = 0, kMultiply = 1, kDivide = 2, kPower = 3 };

void computeMultiplyDivide(Node& node, const PlugRef&) {
    const auto first = anim::tripleOf(anim::plugNamed(node, "input1"), {0.0, 0.0, 0.0});
    // The fallback of 1 is neutral for multiplying, dividing and powers alike.
    const auto second = anim::tripleOf(anim::plugNamed(node, "input2"), {1.0, 1.0, 1.0});
    const int operation = static_cast<int>(anim::numberOf(anim::plugNamed(node, "operation"), 1));
    // Starting from input1 means that operation 0, an unknown code and a zero divisor need no
    // branch of their own.
    std::array<double, 3> result = first;
    for (size_t i = 0; i < 3; ++i) {
        if (operation == kMultiply) result[i] = first[i] * second[i];
        // Dividing by zero leaves the component as input1 gives it, not an infinity that
        // would throw the transforms it drives out of the picture.
        if (operation == kDivide && second[i] != 0.0) result[i] = first[i] / second[i];
        // A zero exponent gives 1 for any base.
        if (operation == kPower) result[i] = std::pow(first[i], second[i]);
    }
    anim::storeTriple(anim::plugNamed(node, "output"), result);
}

}  // namespace

void registerMultiplyDivideType(Scene& scene) {
    anim::defineComputedType(
        scene, "multiplyDivide", MFn::kDependencyNode, "dependNode",
        {triple("input1", "i1", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
         triple("input2", "i2", NumericType::Float3, 1, {"X", "Y", "Z"}, {"x", "y", "z"}),
         enumeration("operation", "op", kMultiply,
                     {{"noOperation", kNoOperation},
                      {"multiply", kMultiply},
                      {"divide", kDivide},
                      {"power", kPower}})},
        {triple("output", "o", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"})},
        computeMultiplyDivide);
}

}  // namespace host
