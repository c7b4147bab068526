#include "edges/edgeDetector.h"

#include "base/log.h"

#include <maya/MDoubleArray.h>
#include <maya/MPoint.h>

#include <cmath>

// Smoothing: each value becomes a weighted mean of the values within `width` screen pixels of
// it along the chain, the weight falling smoothly from 1 to 0 over that distance.

namespace {

double screenDistance(const MPoint& a, const MPoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The weight of a sample `walked` pixels along the chain from the centre: 1 at the centre, 0
// at `width`.
double weightAt(double walked, double width) {
    const double u = (width - walked) / width;
    return u * u * (3.0 - 2.0 * u);
}

// The sum of weightAt(walked + m * lap) over every lap m >= 0 that keeps the distance below
// `width`: what one sample weighs in all the laps of a closed chain from here on. The weight is
// a cubic in the distance, so the sum over laps has a closed form, and a chain far shorter on
// screen than the width costs no more than two laps. `lap` must be positive.
double weightOverLaps(double walked, double lap, double width) {
    if (!(walked < width)) return 0.0;
    // m runs over 0 ... laps - 1; the estimate is made exact where one lap more or less matters.
    double laps = std::ceil((width - walked) / lap);
    if (laps < 1.0e15) {
        while (laps > 1.0 && !(walked + (laps - 1.0) * lap < width)) laps -= 1.0;
        while (walked + laps * lap < width) laps += 1.0;
    }
    // With u = a - m b, the weight is 3u^2 - 2u^3; sums of m^k over the laps give its total.
    const double a = (width - walked) / width;
    const double b = lap / width;
    const double s1 = laps * (laps - 1.0) / 2.0;
    const double s2 = (laps - 1.0) * laps * (2.0 * laps - 1.0) / 6.0;
    const double s3 = s1 * s1;
    const double squares = a * a * laps - 2.0 * a * b * s1 + b * b * s2;
    const double cubes =
        a * a * a * laps - 3.0 * a * a * b * s1 + 3.0 * a * b * b * s2 - b * b * b * s3;
    return 3.0 * squares - 2.0 * cubes;
}

// Sums of weight x value and of weight over one side of sample `centre`, walking `direction`
// (-1 or +1) from sample `first`. The distance a sample weighs by is the one walked before the
// step to it. An open chain stops at its end. A closed one wraps around and walks on while the
// distance stays below the width, lap after lap (one lap each way weighed a chain shorter on
// screen than the width by its far samples more than by its near ones); it stops after one lap
// when that lap adds no distance, so a chain whose samples share one screen position ends.
void accumulateSide(const tPressureMap& map, int centre, int first, int direction, bool closed,
                    double width, double& weightedSum, double& weightSum) {
    const int n = static_cast<int>(map.values.length());
    MPoint previous = map.points[static_cast<unsigned int>(centre)];
    double walked = 0.0;
    double walkedAfterFirst = 0.0;
    int j = first;
    auto visit = [&](double weight) {
        const unsigned int sample = static_cast<unsigned int>(j);
        weightedSum += weight * map.values[sample];
        weightSum += weight;
        walked += screenDistance(map.points[sample], previous);
        previous = map.points[sample];
    };
    for (int visited = 0; visited < n && walked < width; ++visited, j += direction) {
        if (j < 0 || j >= n) {
            if (!closed) return;
            j = (j + n) % n;
        }
        visit(weightAt(walked, width));
        if (visited == 0) walkedAfterFirst = walked;
    }
    if (!closed || !(walked < width)) return;

    // From the second lap on, every sample lies one lap's length farther than in the lap before
    // (the first step of the first lap is the odd one: the backward walk starts at the centre
    // itself), so the second lap's samples carry the weight of all the laps after it.
    j = (j % n + n) % n;
    const double lap = walked + screenDistance(map.points[static_cast<unsigned int>(j)], previous) -
                       walkedAfterFirst;
    if (!(lap > 0.0) || !std::isfinite(lap)) return;
    for (int visited = 0; visited < n && walked < width; ++visited, j += direction) {
        j = (j % n + n) % n;
        visit(weightOverLaps(walked, lap, width));
    }
}

}  // namespace

void tEdgeDetector::smoothPressureMap(tPressureMap* map, int width, bool closed) {
    logVerbose("     smoothing pressure map");
    if (!map || map->values.length() < 3 || width <= 0) return;
    const int n = static_cast<int>(map->values.length());
    MDoubleArray smoothed(static_cast<unsigned int>(n), 0.0);
    for (int c = 0; c < n; ++c) {
        if (map->values[static_cast<unsigned int>(c)] <= 0.01) continue;
        double weightedSum = 0.0;
        double weightSum = 0.0;
        accumulateSide(*map, c, c, -1, closed, width, weightedSum, weightSum);
        accumulateSide(*map, c, c + 1, +1, closed, width, weightedSum, weightSum);
        smoothed[static_cast<unsigned int>(c)] = weightedSum / weightSum;
    }
    map->values = smoothed;
}
