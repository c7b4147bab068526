/*
 * Defines a node that compares two numbers and passes on one of two colours. The operation number
 * selects the test in holds, and its result selects which colour plug computeCondition reads and
 * copies to the output.
 */
#include "anim/condition.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

namespace host {

namespace {

using namespace builtin;

// The enumerators count from 0 to 5 and double as the values of the operation attribute, so
// reordering them would change what a stored number means.
enum Operation { kEqual, kNotEqual, kGreater, kGreaterOrEqual, kLess, kLessOrEqual };

bool holds(int operation, double first, double second) {
    switch (operation) {
        case kNotEqual:
            // Terms are compared exactly, with no tolerance, so computed values that differ only
            // by rounding count as unequal.
            return first != second;
        case kGreater:
            return first > second;
        case kGreaterOrEqual:
            return first >= second;
        case kLess:
            return first < second;
        case kLessOrEqual:
            return first <= second;
        // Covers kEqual as well as numbers outside the enum.
        default:
            return first == second;
    }
}

void computeCondition(Node& node, const PlugRef&) {
    const bool result =
        holds(static_cast<int>(anim::numberOf(anim::plugNamed(node, "operation"), kEqual)),
              anim::numberOf(anim::plugNamed(node, "firstTerm"), 0.0),
              anim::numberOf(anim::plugNamed(node, "secondTerm"), 0.0));
    // Only the chosen colour is read, so this compute does not evaluate the other one.
    const auto chosen = anim::tripleOf(
        anim::plugNamed(node, result ? "colorIfTrue" : "colorIfFalse"), {0.0, 0.0, 0.0});
    anim::storeTriple(anim::plugNamed(node, "outColor"), chosen);
}

}  // namespace

// With nothing set, 0 equals 0 and the output is colorIfTrue, which is black.
void registerConditionType(Scene& scene) {
    anim::defineComputedType(scene, "condition", MFn::kDependencyNode, "dependNode",
                             {enumeration("operation", "op", kEqual,
                                          {{"Equal", kEqual},
                                           {"Not Equal", kNotEqual},
                                           {"Greater Than", kGreater},
                                           {"Greater or Equal", kGreaterOrEqual},
                                           {"Less Than", kLess},
                                           {"Less or Equal", kLessOrEqual}}),
                              number("firstTerm", "ft", NumericType::Float),
                              number("secondTerm", "st", NumericType::Float),
                              rgb("colorIfTrue", "ct", 0.0), rgb("colorIfFalse", "cf", 1.0)},
                             {rgb("outColor", "oc", 0.0)}, computeCondition);
}

}  // namespace host
