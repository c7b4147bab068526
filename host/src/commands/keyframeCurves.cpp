/*
 * Answers what setKeyframe needs to know about animation curves: which curve type suits an
 * attribute, which number a tangent name has, and which keys a curve holds. The first two go by
 * name alone. The keys are read from the curve's stored keyTimeValue array, and nothing here
 * changes the scene.
 */
#include "commands/keyframeCurves.h"

#include "anim/animCurveMath.h"

#include "dg/attribute.h"
#include "dg/scene.h"

#include <algorithm>
#include <utility>

namespace host::commands {

namespace {

const PlugData* storedArray(const std::shared_ptr<Node>& curve, const char* attributeName) {
    auto attribute = curve->findAttribute(attributeName);
    if (!attribute) return nullptr;
    return curve->plugData(makePlugRef(curve, attribute), false);
}

}  // namespace

std::string curveTypeFor(const std::string& attributeName) {
    auto startsWith = [&attributeName](const char* prefix) {
        return attributeName.rfind(prefix, 0) == 0;
    };
    if (startsWith("translate")) return "animCurveTL";
    // rotateX gives animCurveTA, but rotateOrder and rotatePivotX share the prefix without being
    // rotation angles, so they fall through to animCurveTU, as scaleX does.
    if (startsWith("rotate") && !startsWith("rotateOrder") && !startsWith("rotatePivot"))
        return "animCurveTA";
    return "animCurveTU";
}

// Names must match exactly, case included; -1 means unknown.
int tangentTypeNumber(const std::string& name) {
    using namespace anim;
    static const std::pair<const char*, int> numbers[] = {
        {"fixed", kTangentFixed},       {"linear", kTangentLinear},   {"flat", kTangentFlat},
        {"step", kTangentStep},         {"slow", kTangentSlow},       {"fast", kTangentFast},
        {"spline", kTangentSpline},     {"clamped", kTangentClamped}, {"plateau", kTangentPlateau},
        {"stepnext", kTangentStepNext}, {"auto", kTangentAuto}};
    for (const auto& [tangent, number] : numbers)
        if (name == tangent) return number;
    return -1;
}

std::vector<Key> curveKeys(const std::shared_ptr<Node>& curve) {
    std::vector<Key> keys;
    const PlugData* stored = storedArray(curve, "keyTimeValue");
    if (!stored) return keys;
    // The element index travels with each key, since elements may have gaps and setKey needs it to
    // write back.
    for (const auto& [index, element] : stored->elements)
        if (element.children.size() >= 2)
            keys.push_back({element.children[0].number, element.children[1].number, index});
    return keys;
}

}  // namespace host::commands
