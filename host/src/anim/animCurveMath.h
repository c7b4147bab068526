#ifndef INKLINE_HOST_ANIM_ANIMCURVEMATH_H
#define INKLINE_HOST_ANIM_ANIMCURVEMATH_H

#include <vector>

namespace host::anim {

// Tangent types as scene files number them (keyTanInType, keyTanOutType, tangentType).
enum TangentType {
    kTangentGlobal = 0,  // the curve's own tangentType
    kTangentFixed = 1,
    kTangentLinear = 2,
    kTangentFlat = 3,
    kTangentStep = 5,
    kTangentSlow = 6,
    kTangentFast = 7,
    kTangentSpline = 9,
    kTangentClamped = 10,
    kTangentPlateau = 16,
    kTangentStepNext = 17,
    kTangentAuto = 18
};

// Pre- and post-infinity modes as scene files number them.
enum Infinity {
    kInfinityConstant = 0,
    kInfinityLinear = 1,
    kInfinityCycle = 3,
    kInfinityCycleRelative = 4,
    kInfinityOscillate = 5
};

// One key. Times are frames. A stored tangent (x, y) is what the scene file keeps in
// keyTanInX/Y and keyTanOutX/Y: x in seconds, y in the curve's tangent units; fixed tangents
// and the tangents of weighted curves use it, the other types work theirs out from the keys.
struct Key {
    double time = 0.0;
    double value = 0.0;
    int inType = kTangentGlobal;
    int outType = kTangentGlobal;
    bool hasInTangent = false;
    bool hasOutTangent = false;
    double inX = 0.0, inY = 0.0;
    double outX = 0.0, outY = 0.0;
};

struct Curve {
    std::vector<Key> keys;           // any order; evaluated in time order
    int tangentType = kTangentAuto;  // for keys whose type is kTangentGlobal
    bool weighted = false;
    int preInfinity = kInfinityConstant;
    int postInfinity = kInfinityConstant;
    double framesPerSecond = 24.0;  // turns a stored tangent's x into frames
    double tangentScale = 1.0;      // turns a stored tangent's y into output units
};

// The curve's value at a time (frames). A curve without keys gives 0.
double evaluateCurve(const Curve& curve, double time);

// Puts the keys in time order (keys at the same time keep their order), as
// evaluateSortedCurve takes them.
void sortKeys(Curve& curve);
// evaluateCurve for a curve whose keys are in time order already: no copy, no sort.
double evaluateSortedCurve(const Curve& curve, double time);

}  // namespace host::anim

#endif
