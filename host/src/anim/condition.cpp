#include "anim/condition.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"

namespace host {

namespace {

using namespace builtin;

enum Operation { kEqual, kNotEqual, kGreater, kGreaterOrEqual, kLess, kLessOrEqual };

bool holds(int operation, double first, double second) {
    switch (operation) {
        case kNotEqual:
            return first != second;
        case kGreater:
            return first > second;
        case kGreaterOrEqual:
            return first >= second;
        case kLess:
            return first < second;
        case kLessOrEqual:
            return first <= second;
        default:
            return first == second;
    }
}

void computeCondition(Node& node, const PlugRef&) {
    const bool result =
        holds(static_cast<int>(anim::numberOf(anim::plugNamed(node, "operation"), kEqual)),
              anim::numberOf(anim::plugNamed(node, "firstTerm"), 0.0),
              anim::numberOf(anim::plugNamed(node, "secondTerm"), 0.0));
    const auto chosen = anim::tripleOf(
        anim::plugNamed(node, result ? "colorIfTrue" : "colorIfFalse"), {0.0, 0.0, 0.0});
    anim::storeTriple(anim::plugNamed(node, "outColor"), chosen);
}

std::shared_ptr<Attribute> color(const std::string& name, const std::string& shortName,
                                 double defaultValue) {
    auto attribute = triple(name, shortName, NumericType::Float3, defaultValue, {"R", "G", "B"},
                            {"r", "g", "b"});
    attribute->usedAsColor = true;
    return attribute;
}

}  // namespace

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
                              color("colorIfTrue", "ct", 0.0), color("colorIfFalse", "cf", 1.0)},
                             {color("outColor", "oc", 0.0)}, computeCondition);
}

}  // namespace host
