#include "anim/animCurveMath.h"

#include <algorithm>
#include <cmath>

namespace host::anim {

namespace {

// A segment's tangent handle at one key, as a step in time (frames) and value from the key.
struct Handle {
    double dt = 0.0;
    double dv = 0.0;
};

// Keys whose values differ by less than this count as level, for the tangent types that
// flatten there.
constexpr double kLevel = 1e-9;

double slopeBetween(const Key& a, const Key& b) {
    const double dt = b.time - a.time;
    return dt > 0.0 ? (b.value - a.value) / dt : 0.0;
}

int resolved(int type, const Curve& curve) {
    return type == kTangentGlobal ? curve.tangentType : type;
}

// The smooth (Catmull-Rom) slope of key i: through its neighbours, or towards the one it has.
double splineSlope(const std::vector<Key>& keys, size_t i) {
    const bool hasPrevious = i > 0, hasNext = i + 1 < keys.size();
    if (hasPrevious && hasNext) {
        const double dt = keys[i + 1].time - keys[i - 1].time;
        return dt > 0.0 ? (keys[i + 1].value - keys[i - 1].value) / dt : 0.0;
    }
    if (hasNext) return slopeBetween(keys[i], keys[i + 1]);
    if (hasPrevious) return slopeBetween(keys[i - 1], keys[i]);
    return 0.0;
}

// Plateau and auto: flat at the ends and at a local extreme or a level neighbour, otherwise
// the smooth slope limited so that neither segment overshoots its keys.
double plateauSlope(const std::vector<Key>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return 0.0;
    const double before = slopeBetween(keys[i - 1], keys[i]);
    const double after = slopeBetween(keys[i], keys[i + 1]);
    if (before * after <= 0.0 || std::fabs(keys[i].value - keys[i - 1].value) < kLevel ||
        std::fabs(keys[i + 1].value - keys[i].value) < kLevel)
        return 0.0;
    const double limit = 3.0 * std::min(std::fabs(before), std::fabs(after));
    const double slope = splineSlope(keys, i);
    return std::copysign(std::min(std::fabs(slope), limit), slope);
}

// The slope (value per frame) of key i's in or out tangent, for the types worked out from
// the keys and for a fixed tangent.
double tangentSlope(const Curve& curve, const std::vector<Key>& keys, size_t i, bool in) {
    const Key& key = keys[i];
    switch (resolved(in ? key.inType : key.outType, curve)) {
        case kTangentFixed: {
            const double x = (in ? key.inX : key.outX) * curve.framesPerSecond;
            const double y = (in ? key.inY : key.outY) * curve.tangentScale;
            if (!(in ? key.hasInTangent : key.hasOutTangent) || std::fabs(x) < 1e-12) return 0.0;
            return y / x;
        }
        case kTangentLinear:
            if (in && i > 0) return slopeBetween(keys[i - 1], key);
            if (!in && i + 1 < keys.size()) return slopeBetween(key, keys[i + 1]);
            return splineSlope(keys, i);
        case kTangentFlat:
        case kTangentStep:
        case kTangentStepNext:
            return 0.0;
        case kTangentClamped: {
            const bool levelBefore = i > 0 && std::fabs(key.value - keys[i - 1].value) < kLevel;
            const bool levelAfter =
                i + 1 < keys.size() && std::fabs(keys[i + 1].value - key.value) < kLevel;
            return levelBefore || levelAfter ? 0.0 : splineSlope(keys, i);
        }
        case kTangentPlateau:
        case kTangentAuto:
            return plateauSlope(keys, i);
        default:  // spline, slow, fast and types this host does not know
            return splineSlope(keys, i);
    }
}

// The handle of key i towards the segment that spans `span` frames: a third of the span along
// the slope, or the stored tangent itself on a weighted curve that keeps one.
Handle handleOf(const Curve& curve, const std::vector<Key>& keys, size_t i, bool in, double span) {
    const Key& key = keys[i];
    if (curve.weighted && (in ? key.hasInTangent : key.hasOutTangent)) {
        const double x = (in ? key.inX : key.outX) * curve.framesPerSecond / 3.0;
        const double y = (in ? key.inY : key.outY) * curve.tangentScale / 3.0;
        // A handle cannot reach past the segment's other key.
        const double dt = std::clamp(std::fabs(x), 0.0, span);
        const double dv = std::fabs(x) > 1e-12 ? y * dt / std::fabs(x) : 0.0;
        return {dt, dv};
    }
    const double slope = tangentSlope(curve, keys, i, in);
    return {span / 3.0, slope * span / 3.0};
}

double cubicBezier(double p0, double p1, double p2, double p3, double s) {
    const double r = 1.0 - s;
    return r * r * r * p0 + 3.0 * r * r * s * p1 + 3.0 * r * s * s * p2 + s * s * s * p3;
}

// The value between keys a and b (a.time <= time <= b.time).
double evaluateSegment(const Curve& curve, const std::vector<Key>& keys, size_t a, double time) {
    const Key& from = keys[a];
    const Key& to = keys[a + 1];
    const double span = to.time - from.time;
    if (span <= 0.0 || time >= to.time) return to.value;
    const int outType = resolved(from.outType, curve);
    if (outType == kTangentStep) return from.value;
    if (outType == kTangentStepNext) return time > from.time ? to.value : from.value;

    const Handle out = handleOf(curve, keys, a, false, span);
    const Handle in = handleOf(curve, keys, a + 1, true, span);
    const double x1 = from.time + out.dt, x2 = to.time - in.dt;
    const double y1 = from.value + out.dv, y2 = to.value - in.dv;
    // Find the curve parameter at the time: the handles keep x(s) within the segment and
    // rising, so halving the interval converges.
    double low = 0.0, high = 1.0;
    for (int step = 0; step < 60; ++step) {
        const double middle = 0.5 * (low + high);
        if (cubicBezier(from.time, x1, x2, to.time, middle) < time)
            low = middle;
        else
            high = middle;
    }
    return cubicBezier(from.value, y1, y2, to.value, 0.5 * (low + high));
}

double evaluateWithin(const Curve& curve, const std::vector<Key>& keys, double time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](double t, const Key& key) { return t < key.time; });
    return evaluateSegment(curve, keys, static_cast<size_t>(after - keys.begin()) - 1, time);
}

}  // namespace

double evaluateCurve(const Curve& curve, double time) {
    Curve sorted = curve;
    sortKeys(sorted);
    return evaluateSortedCurve(sorted, time);
}

void sortKeys(Curve& curve) {
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

double evaluateSortedCurve(const Curve& curve, double time) {
    if (curve.keys.empty() || !std::isfinite(time)) return 0.0;
    const std::vector<Key>& keys = curve.keys;
    const Key& first = keys.front();
    const Key& last = keys.back();
    const double range = last.time - first.time;
    if (time >= first.time && time <= last.time) return evaluateWithin(curve, keys, time);

    const bool before = time < first.time;
    const int mode = before ? curve.preInfinity : curve.postInfinity;
    if (mode == kInfinityLinear) {
        // Straight on along the end key's outer tangent.
        if (before) return first.value + (time - first.time) * tangentSlope(curve, keys, 0, true);
        return last.value + (time - last.time) * tangentSlope(curve, keys, keys.size() - 1, false);
    }
    const bool repeats =
        mode == kInfinityCycle || mode == kInfinityCycleRelative || mode == kInfinityOscillate;
    if (!repeats || range <= 0.0) return before ? first.value : last.value;

    // Which repetition the time falls in (negative before the keys), and where within it.
    const double cycles = std::floor((time - first.time) / range);
    double local = time - cycles * range;
    if (mode == kInfinityOscillate && std::fmod(cycles, 2.0) != 0.0)
        local = first.time + last.time - local;  // every other repetition runs backwards
    double value = evaluateWithin(curve, keys, local);
    if (mode == kInfinityCycleRelative) value += cycles * (last.value - first.value);
    return value;
}

}  // namespace host::anim
