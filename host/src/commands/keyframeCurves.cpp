#include "commands/keyframeCurves.h"

#include "dg/attribute.h"
#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "shapes/builtInCompute.h"

#include <algorithm>
#include <utility>

namespace host::commands {

namespace {

constexpr int kStepTangent = 5;

const PlugData* storedArray(const std::shared_ptr<Node>& curve, const char* attributeName) {
    auto attribute = curve->findAttribute(attributeName);
    if (!attribute) return nullptr;
    return curve->plugData(makePlugRef(curve, attribute), false);
}

void computeCurve(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "output") return;
    const std::shared_ptr<Node> curve = node.self();
    const double time = readNumber(node, "input", 1.0);
    std::vector<Key> keys = curveKeys(curve);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    const PlugData* outTangents = storedArray(curve, "keyTanOutType");
    auto holds = [outTangents](const Key& key) {
        if (!outTangents) return false;
        const auto found = outTangents->elements.find(key.index);
        return found != outTangents->elements.end() &&
               static_cast<int>(found->second.number) == kStepTangent;
    };
    double value = keys.empty() ? 0.0 : keys.front().value;
    for (size_t k = 0; k < keys.size() && time >= keys[k].time; ++k) {
        value = keys[k].value;
        if (k + 1 == keys.size() || holds(keys[k])) continue;
        const Key& next = keys[k + 1];
        if (time < next.time)
            value += (next.value - value) * (time - keys[k].time) / (next.time - keys[k].time);
    }
    PlugData* storage = node.plugData(plug, true);
    if (!storage) return;
    storage->number = value;
    storage->dirty = false;
}

void defineCurveType(Scene& scene, const std::string& name) {
    using namespace builtin;
    if (scene.findType(name)) return;
    auto type = defineType(scene, name, MFn::kDependencyNode, "dependNode");
    type->creator = builtInCompute(computeCurve);
    auto keyTime = number("keyTime", "kt", NumericType::Double);
    auto keyValue = number("keyValue", "kv", NumericType::Double);
    auto keys = arrayOf(compound("keyTimeValue", "ktv", {keyTime, keyValue}));
    auto inTangents = arrayOf(number("keyTanInType", "kit", NumericType::Short));
    auto outTangents = arrayOf(number("keyTanOutType", "kot", NumericType::Short));
    auto input = number("input", "i", NumericType::Double, 1.0);
    auto result = output(number("output", "o", NumericType::Double));
    // The tangents' directions and the infinities are kept as scene files write them; the
    // straight-line output does not use them.
    add(*type,
        {keys, inTangents, outTangents, arrayOf(number("keyTanInX", "kix", NumericType::Double)),
         arrayOf(number("keyTanInY", "kiy", NumericType::Double)),
         arrayOf(number("keyTanOutX", "kox", NumericType::Double)),
         arrayOf(number("keyTanOutY", "koy", NumericType::Double)),
         number("tangentType", "tan", NumericType::Short, 18),
         number("weightedTangents", "wgt", NumericType::Boolean),
         number("preInfinity", "pre", NumericType::Short),
         number("postInfinity", "pst", NumericType::Short), input, result});
    for (const auto& from : {keys, keyTime, keyValue, outTangents, input})
        type->addAffects(from.get(), result.get());
}

}  // namespace

void ensureCurveTypes() {
    for (const char* name : {"animCurveTL", "animCurveTA", "animCurveTU"})
        defineCurveType(scene(), name);
}

std::string curveTypeFor(const std::string& attributeName) {
    auto startsWith = [&attributeName](const char* prefix) {
        return attributeName.rfind(prefix, 0) == 0;
    };
    if (startsWith("translate")) return "animCurveTL";
    if (startsWith("rotate") && !startsWith("rotateOrder") && !startsWith("rotatePivot"))
        return "animCurveTA";
    return "animCurveTU";
}

int tangentTypeNumber(const std::string& name) {
    static const std::pair<const char*, int> numbers[] = {
        {"fixed", 1},  {"linear", 2},   {"flat", 3},     {"step", 5},      {"slow", 6}, {"fast", 7},
        {"spline", 9}, {"clamped", 10}, {"plateau", 16}, {"stepnext", 17}, {"auto", 18}};
    for (const auto& [tangent, number] : numbers)
        if (name == tangent) return number;
    return -1;
}

std::vector<Key> curveKeys(const std::shared_ptr<Node>& curve) {
    std::vector<Key> keys;
    const PlugData* stored = storedArray(curve, "keyTimeValue");
    if (!stored) return keys;
    for (const auto& [index, element] : stored->elements)
        if (element.children.size() >= 2)
            keys.push_back({element.children[0].number, element.children[1].number, index});
    return keys;
}

}  // namespace host::commands
