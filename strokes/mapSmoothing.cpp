#include "edges/edgeDetector.h"

#include "plugin/state/log.h"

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

// Sums of weight x value and of weight over one side of sample `centre`, walking `direction`
// (-1 or +1) from sample `first`. The distance a sample weighs by is the one walked before the
// step to it. An open chain stops at its end; a closed one wraps around, for one lap at most,
// so a chain whose samples share one screen position still ends.
void accumulateSide(const tPressureMap& map, int centre, int first, int direction, bool closed,
                    double width, double& weightedSum, double& weightSum) {
    const int n = static_cast<int>(map.values.length());
    MPoint previous = map.points[static_cast<unsigned int>(centre)];
    double walked = 0.0;
    int j = first;
    for (int visited = 0; visited < n && walked < width; ++visited, j += direction) {
        if (j < 0 || j >= n) {
            if (!closed) return;
            j = (j + n) % n;
        }
        const double u = (width - walked) / width;
        const double weight = u * u * (3.0 - 2.0 * u);
        const unsigned int sample = static_cast<unsigned int>(j);
        weightedSum += weight * map.values[sample];
        weightSum += weight;
        walked += screenDistance(map.points[sample], previous);
        previous = map.points[sample];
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
