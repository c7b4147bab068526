/*
 * Registers the animation curve node types and computes their output from keys stored as plugs.
 * Evaluation runs from the node's settings and sparse key arrays to a curve sorted by time, which
 * is cached on the node, and then to one number read at the curve's input. The attribute relations
 * declared at registration and the compute function depend on each other: the cache stays valid
 * across time changes only because the input is not declared to affect it. Scene units lie outside
 * those relations, so they are compared on each evaluation.
 */
#include "anim/animCurve.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "dg/sceneUnits.h"
#include "shapes/builtInCompute.h"

#include <map>
#include <memory>
#include <utility>

namespace host {

namespace {

using namespace builtin;

// What a curve type's input and output measure.
enum class Measure { Time, Distance, Angle, Number };

// One row per concrete curve type. The measures decide where the input is read from and how stored
// tangents are scaled; Distance and Number outputs are treated alike there.
struct CurveKind {
    const char* name;
    Measure input;
    Measure output;
};

// Used both to register the types and to look up a node's kind, so a new row gets its attributes,
// compute function and unit handling together.
const CurveKind kCurveKinds[] = {
    {"animCurveTL", Measure::Time, Measure::Distance},
    {"animCurveTA", Measure::Time, Measure::Angle},
    {"animCurveTU", Measure::Time, Measure::Number},
    {"animCurveTT", Measure::Time, Measure::Time},
    {"animCurveUL", Measure::Number, Measure::Distance},
    {"animCurveUA", Measure::Number, Measure::Angle},
    {"animCurveUU", Measure::Number, Measure::Number},
    {"animCurveUT", Measure::Number, Measure::Time},
};

// Gives null for a node of no listed type. computeCurve then does nothing, and curveSettingsOf
// keeps a frame rate of 1 and the default tangent scale.
const CurveKind* kindOf(const Node& node) {
    for (const auto& kind : kCurveKinds)
        if (node.type->isA(kind.name)) return &kind;
    return nullptr;
}

std::shared_ptr<Attribute> infinity(const std::string& name, const std::string& shortName) {
    return enumeration(name, shortName, anim::kInfinityConstant,
                       {{"constant", anim::kInfinityConstant},
                        {"linear", anim::kInfinityLinear},
                        {"cycle", anim::kInfinityCycle},
                        {"cycleRelative", anim::kInfinityCycleRelative},
                        {"oscillate", anim::kInfinityOscillate}});
}

std::shared_ptr<Attribute> numberArray(const std::string& name, const std::string& shortName,
                                       NumericType type, double defaultValue = 0.0) {
    return arrayOf(number(name, shortName, type, defaultValue));
}

// The numbers of a numeric array attribute by logical index.
std::map<unsigned int, double> numbersByIndex(Node& node, const char* arrayName) {
    // A map keeps an element that is absent apart from one that holds 0, which curveOf relies on
    // when it picks defaults.
    std::map<unsigned int, double> numbers;
    for (unsigned int index : anim::elementIndices(node, arrayName))
        numbers[index] = anim::numberOf(anim::elementPlug(node, arrayName, index), 0.0);
    return numbers;
}

// The time the curve is read at: its input, or the scene's time when a time curve's input is
// fed by nothing.
double inputValue(Node& node, const CurveKind& kind) {
    const PlugRef input = anim::plugNamed(node, "input");
    // For an unconnected time curve, a value set on the input plug itself is passed over as long
    // as a live time1 node exists.
    if (kind.input == Measure::Time && !node.incoming.count(input.key())) {
        auto times = scene().nodesNamed("time1");
        for (const auto& time : times)
            if (time->alive) return anim::numberOf(anim::plugNamed(*time, "outTime"), 1.0);
    }
    // Reached by driven keys, by connected time curves, and by time curves in a scene without a
    // live time node.
    return anim::numberOf(input, 0.0);
}

// The curve's keys in time order, kept on the node in a hidden output that only the keys and
// the curve's settings affect: a change of time reads the curve without rebuilding it from its
// plugs.
class SortedCurve : public Object {
public:
    explicit SortedCurve(anim::Curve sorted) : curve(std::move(sorted)) {}
    MFn::Type apiType() const override { return MFn::kData; }
    // Const because the node and its readers share one object; a changed curve is put into a new
    // object instead.
    const anim::Curve curve;
};

anim::Curve sortedCurve(Node& node) {
    anim::Curve curve = anim::curveOf(node);
    anim::sortKeys(curve);
    return curve;
}

// The node's sorted curve, built again when it is out of date or the scene's units changed.
std::shared_ptr<const SortedCurve> sortedCurveOf(Node& node) {
    auto cached = std::dynamic_pointer_cast<const SortedCurve>(readData(node, "sortedKeys"));
    // Units are no input of the node; their change is seen here.
    const anim::Curve settings = anim::curveSettingsOf(node);
    // Only the unit-dependent settings need comparing, since the others affect sortedKeys through
    // the declared relations. Going from 24 to 25 frames per second makes a cached time curve
    // stale, while a number-to-number curve has a fixed rate of 1 and is kept.
    if (cached && cached->curve.framesPerSecond == settings.framesPerSecond &&
        cached->curve.tangentScale == settings.tangentScale)
        return cached;
    auto sorted = std::make_shared<SortedCurve>(sortedCurve(node));
    // Storing the rebuilt curve lets later evaluations compare against the new units instead of
    // rebuilding each time.
    writeData(anim::plugNamed(node, "sortedKeys"), sorted);
    return sorted;
}

void computeCurve(Node& node, const PlugRef& plug) {
    const CurveKind* kind = kindOf(node);
    if (!kind) return;
    // This branch builds straight from the plugs; going through sortedCurveOf here would read the
    // very plug being computed.
    if (plug.attribute->name == "sortedKeys") {
        writeData(plug, std::make_shared<SortedCurve>(sortedCurve(node)));
        return;
    }
    if (plug.attribute->name != "output") return;
    const auto sorted = sortedCurveOf(node);
    anim::storeNumber(plug, anim::evaluateSortedCurve(sorted->curve, inputValue(node, *kind)));
}

}  // namespace

namespace anim {

Curve curveSettingsOf(Node& curveNode) {
    Curve curve;
    const CurveKind* kind = kindOf(curveNode);
    curve.tangentType = static_cast<int>(numberOf(plugNamed(curveNode, "tangentType"), 0));
    curve.weighted = numberOf(plugNamed(curveNode, "weightedTangents"), 0) != 0.0;
    curve.preInfinity = static_cast<int>(numberOf(plugNamed(curveNode, "preInfinity"), 0));
    curve.postInfinity = static_cast<int>(numberOf(plugNamed(curveNode, "postInfinity"), 0));
    // A stored tangent's x is seconds on a time curve and input units on a driven key; its y
    // is in internal units (radians, seconds) where the output's scene unit differs.
    const bool timeInput = kind && kind->input == Measure::Time;
    curve.framesPerSecond = timeInput ? sceneFramesPerSecond() : 1.0;
    // Scene angle units per radian: about 57.3 when the scene uses degrees.
    if (kind && kind->output == Measure::Angle) curve.tangentScale = 1.0 / radiansPerSceneAngle();
    // Frames per second of output time: at 24 frames per second the scale is 24.
    if (kind && kind->output == Measure::Time) curve.tangentScale = sceneFramesPerSecond();
    return curve;
}

// Joins the separate arrays by logical index, not by position: a key at index 5 takes its tangent
// type from keyTanInType[5], however many elements come before it. The keys are not in time order
// yet; sortedCurve sorts them before evaluation.
Curve curveOf(Node& curveNode) {
    Curve curve = curveSettingsOf(curveNode);
    const auto inTypes = numbersByIndex(curveNode, "keyTanInType");
    const auto outTypes = numbersByIndex(curveNode, "keyTanOutType");
    const auto inX = numbersByIndex(curveNode, "keyTanInX");
    const auto inY = numbersByIndex(curveNode, "keyTanInY");
    const auto outX = numbersByIndex(curveNode, "keyTanOutX");
    const auto outY = numbersByIndex(curveNode, "keyTanOutY");
    for (unsigned int index : elementIndices(curveNode, "keyTimeValue")) {
        Key key;
        key.time = numberOf(elementPlug(curveNode, "keyTimeValue", index, "keyTime"), 0.0);
        key.value = numberOf(elementPlug(curveNode, "keyTimeValue", index, "keyValue"), 0.0);
        auto found = inTypes.find(index);
        // A key without an entry of its own follows the curve-wide tangent type.
        key.inType = found != inTypes.end() ? static_cast<int>(found->second) : kTangentGlobal;
        found = outTypes.find(index);
        key.outType = found != outTypes.end() ? static_cast<int>(found->second) : kTangentGlobal;
        auto x = inX.find(index), y = inY.find(index);
        // A stored tangent counts only when both its x and its y exist; with just one of them, the
        // key is treated as having none.
        key.hasInTangent = x != inX.end() && y != inY.end();
        if (key.hasInTangent) key.inX = x->second, key.inY = y->second;
        x = outX.find(index), y = outY.find(index);
        key.hasOutTangent = x != outX.end() && y != outY.end();
        if (key.hasOutTangent) key.outX = x->second, key.outY = y->second;
        curve.keys.push_back(key);
    }
    return curve;
}

}  // namespace anim

void registerAnimCurveTypes(Scene& scene) {
    auto curve = defineType(scene, "animCurve", MFn::kDependencyNode, "dependNode", true);
    auto keyTimeValue = arrayOf(compound("keyTimeValue", "ktv",
                                         {number("keyTime", "kt", NumericType::Double),
                                          number("keyValue", "kv", NumericType::Double)}));
    auto tangentType = number("tangentType", "tan", NumericType::Short, anim::kTangentAuto);
    auto weighted = number("weightedTangents", "wgt", NumericType::Boolean, 1);
    auto pre = infinity("preInfinity", "pre");
    auto post = infinity("postInfinity", "pst");
    auto inTypes = numberArray("keyTanInType", "kit", NumericType::Short);
    auto outTypes = numberArray("keyTanOutType", "kot", NumericType::Short);
    auto inX = numberArray("keyTanInX", "kix", NumericType::Double);
    auto inY = numberArray("keyTanInY", "kiy", NumericType::Double);
    auto outX = numberArray("keyTanOutX", "kox", NumericType::Double);
    auto outY = numberArray("keyTanOutY", "koy", NumericType::Double);
    add(*curve,
        {keyTimeValue, tangentType, weighted, pre, post, inTypes, outTypes, inX, inY, outX, outY,
         numberArray("keyTanLocked", "kl", NumericType::Boolean, 1),
         numberArray("keyWeightLocked", "kwl", NumericType::Boolean, 1),
         numberArray("keyBreakdown", "kbd", NumericType::Boolean),
         number("useCurveColor", "ucc", NumericType::Boolean),
         triple("curveColor", "cc", NumericType::Float3, 0, {"R", "G", "B"}, {"r", "g", "b"}),
         enumeration("rotationInterpolation", "ro", 1,
                     {{"none", 0},
                      {"euler", 1},
                      {"quaternionSlerp", 2},
                      {"quaternion", 3},
                      {"quaternionSquad", 4}})});

    for (const auto& kind : kCurveKinds) {
        auto type = defineType(scene, kind.name, MFn::kDependencyNode, "animCurve");
        // All types share one compute function, which finds the kind again from the node's type.
        type->creator = builtInCompute(computeCurve);
        auto input = number("input", "i", NumericType::Double);
        auto output = builtin::output(number("output", "o", NumericType::Double));
        auto sortedKeys = builtin::output(typed("sortedKeys", "sks", MFn::kData));
        sortedKeys->hidden = true;
        add(*type, {input, output, sortedKeys});
        // These are the attributes curveOf reads, so an attribute newly read there must be added
        // here or the cached curve goes stale. Locks, breakdown flags and curve colour are left
        // out because they do not change the result.
        for (const auto& setting : {keyTimeValue, tangentType, weighted, pre, post, inTypes,
                                    outTypes, inX, inY, outX, outY}) {
            type->addAffects(setting.get(), sortedKeys.get());
            type->addAffects(setting.get(), output.get());
        }
        // The input affects the output alone, so moving through time keeps the sorted keys.
        type->addAffects(input.get(), output.get());
        if (kind.input == Measure::Time) type->timeInput = input.get();
    }
}

}  // namespace host
