// Animation curves against values worked out by hand for each tangent and infinity type.
#include "anim/animCurveMath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace host::anim;

Curve curveOf(std::vector<Key> keys, int tangentType) {
    Curve curve;
    curve.keys = std::move(keys);
    curve.tangentType = tangentType;
    curve.weighted = false;
    return curve;
}

Key key(double time, double value) {
    Key k;
    k.time = time;
    k.value = value;
    return k;
}

struct CurveCase {
    std::string name;
    Curve curve;
    double time;
    double expected;
};

void expectCases(const std::vector<CurveCase>& cases) {
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateCurve(c.curve, c.time), c.expected, 1e-6)
            << c.name << " at frame " << c.time;
}

// A peak: 0 at frame 0, 10 at frame 10, 0 at frame 20.
const std::vector<Key> peak{key(0, 0), key(10, 10), key(20, 0)};

TEST(AnimCurveMath, TangentTypesBetweenKeys) {
    // A level start: 0, 0, then 10 at frame 20.
    const std::vector<Key> levelStart{key(0, 0), key(10, 0), key(20, 10)};
    // Rising keys with a steep last segment: a smooth tangent would dip below the first key.
    const std::vector<Key> steep{key(0, 0), key(10, 1), key(20, 100)};
    const std::vector<Key> rising{key(0, 0), key(10, 5), key(20, 20)};
    expectCases({
        {"linear", curveOf(peak, kTangentLinear), 5, 5},
        {"linear, falling side", curveOf(peak, kTangentLinear), 15, 5},
        {"step holds the key", curveOf(peak, kTangentStep), 9.99, 0},
        {"step reaches the next key", curveOf(peak, kTangentStep), 10, 10},
        {"step after the peak", curveOf(peak, kTangentStep), 15, 10},
        {"step next jumps ahead", curveOf(peak, kTangentStepNext), 0.01, 10},
        {"step next at its key", curveOf(peak, kTangentStepNext), 0, 0},
        {"flat eases in and out", curveOf(peak, kTangentFlat), 2.5, 1.5625},
        {"flat midway", curveOf(peak, kTangentFlat), 5, 5},
        // End slope 1 towards the peak, slope 0 at the peak (its neighbours are level).
        {"spline", curveOf(peak, kTangentSpline), 5, 6.25},
        {"spline after a level start", curveOf(levelStart, kTangentSpline), 15, 4.375},
        // A key level with its neighbour is flat instead.
        {"clamped after a level start", curveOf(levelStart, kTangentClamped), 15, 3.75},
        {"clamped away from level keys", curveOf(peak, kTangentClamped), 5, 6.25},
        // Flat at the ends and at the peak.
        {"plateau at a peak", curveOf(peak, kTangentPlateau), 2.5, 1.5625},
        {"plateau between rising keys", curveOf(rising, kTangentPlateau), 5, 1.25},
        {"plateau limits the slope", curveOf(steep, kTangentPlateau), 5, 0.125},
        {"spline overshoots there", curveOf(steep, kTangentSpline), 5, -5.625},
        {"auto at a peak", curveOf(peak, kTangentAuto), 2.5, 1.5625},
        {"auto limits the slope", curveOf(steep, kTangentAuto), 5, 0.125},
        {"on a key", curveOf(peak, kTangentSpline), 10, 10},
    });
}

TEST(AnimCurveMath, KeysTakeTheirOwnTypesOverTheCurves) {
    // In and out types of the key itself; kTangentGlobal takes the curve's.
    std::vector<Key> keys = peak;
    keys[0].outType = kTangentStep;
    keys[1].inType = kTangentLinear;
    Curve curve = curveOf(keys, kTangentLinear);
    EXPECT_NEAR(evaluateCurve(curve, 5), 0, 1e-9);
    EXPECT_NEAR(evaluateCurve(curve, 15), 5, 1e-9);
    // Keys come in any order.
    std::swap(curve.keys[0], curve.keys[2]);
    EXPECT_NEAR(evaluateCurve(curve, 5), 0, 1e-9);
}

TEST(AnimCurveMath, FixedAndWeightedTangents) {
    // A fixed out tangent of one unit a second (1/24 a frame) into a flat in tangent.
    std::vector<Key> keys{key(0, 0), key(24, 0)};
    keys[0].outType = keys[1].inType = kTangentFixed;
    keys[0].hasOutTangent = keys[1].hasInTangent = true;
    keys[0].outX = 1, keys[0].outY = 1;
    keys[1].inX = 1, keys[1].inY = 0;
    Curve fixed = curveOf(keys, kTangentFixed);
    EXPECT_NEAR(evaluateCurve(fixed, 12), 0.125, 1e-9);
    // The same tangent on an angular curve of a degree scene: y is in radians.
    fixed.tangentScale = 180.0 / 3.141592653589793;
    EXPECT_NEAR(evaluateCurve(fixed, 12), 0.125 * fixed.tangentScale, 1e-6);

    // Weighted handles a third of the segment long match the unweighted curve; a handle twice
    // as long with the same slope pulls the curve further.
    std::vector<Key> handles{key(0, 0), key(10, 10)};
    handles[0].outType = handles[1].inType = kTangentFixed;
    handles[0].hasOutTangent = handles[1].hasInTangent = true;
    handles[0].outX = 10.0 / 24.0, handles[0].outY = 15;
    handles[1].inX = 10.0 / 24.0, handles[1].inY = 0;
    Curve weighted = curveOf(handles, kTangentFixed);
    weighted.weighted = true;
    EXPECT_NEAR(evaluateCurve(weighted, 5), 6.875, 1e-6);
    weighted.weighted = false;
    EXPECT_NEAR(evaluateCurve(weighted, 5), 6.875, 1e-6);
    handles[0].outX = 20.0 / 24.0, handles[0].outY = 30;
    weighted = curveOf(handles, kTangentFixed);
    weighted.weighted = true;
    EXPECT_NEAR(evaluateCurve(weighted, 5), 7.2815549, 1e-5);
    // A weighted curve without stored tangents is the unweighted one.
    Curve computed = curveOf(peak, kTangentSpline);
    computed.weighted = true;
    EXPECT_NEAR(evaluateCurve(computed, 5), 6.25, 1e-6);
}

TEST(AnimCurveMath, InfinityModes) {
    // A straight ramp from 0 at frame 0 to 10 at frame 10.
    auto ramp = [](int pre, int post) {
        Curve curve = curveOf({key(0, 0), key(10, 10)}, kTangentLinear);
        curve.preInfinity = pre;
        curve.postInfinity = post;
        return curve;
    };
    expectCases({
        {"constant before", ramp(kInfinityConstant, kInfinityConstant), -5, 0},
        {"constant after", ramp(kInfinityConstant, kInfinityConstant), 15, 10},
        {"linear before", ramp(kInfinityLinear, kInfinityLinear), -5, -5},
        {"linear after", ramp(kInfinityLinear, kInfinityLinear), 15, 15},
        {"cycle after", ramp(kInfinityCycle, kInfinityCycle), 15, 5},
        {"cycle two repeats on", ramp(kInfinityCycle, kInfinityCycle), 25, 5},
        {"cycle before", ramp(kInfinityCycle, kInfinityCycle), -5, 5},
        {"cycle relative after", ramp(kInfinityCycleRelative, kInfinityCycleRelative), 25, 25},
        {"cycle relative before", ramp(kInfinityCycleRelative, kInfinityCycleRelative), -5, -5},
        {"oscillate runs back", ramp(kInfinityOscillate, kInfinityOscillate), 12, 8},
        {"oscillate then forward", ramp(kInfinityOscillate, kInfinityOscillate), 22, 2},
        {"oscillate before", ramp(kInfinityOscillate, kInfinityOscillate), -2, 2},
        {"pre and post apart", ramp(kInfinityConstant, kInfinityCycle), -5, 0},
    });
    // Linear infinity follows the end key's tangent, not the line between the keys.
    Curve flat = curveOf({key(0, 0), key(10, 10)}, kTangentFlat);
    flat.postInfinity = kInfinityLinear;
    EXPECT_NEAR(evaluateCurve(flat, 20), 10, 1e-9);
}

TEST(AnimCurveMath, DegenerateCurves) {
    EXPECT_EQ(evaluateCurve(Curve(), 3), 0.0);
    Curve single = curveOf({key(4, 7)}, kTangentSpline);
    single.preInfinity = single.postInfinity = kInfinityCycle;
    for (double time : {-100.0, 4.0, 100.0}) EXPECT_EQ(evaluateCurve(single, time), 7.0) << time;
    // Two keys at one time: the later one holds from there on.
    Curve same = curveOf({key(0, 1), key(0, 2), key(10, 2)}, kTangentLinear);
    EXPECT_NEAR(evaluateCurve(same, 5), 2, 1e-9);
}

}  // namespace
