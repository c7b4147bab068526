#include "edges/edgeDetector.h"

#include "base/log.h"
#include "strokes/screenSamples.h"

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The pixel-width map: the world width of one pixel along the chain, the pressure on width that
// makes the brush's width a width in pixels at every depth.

namespace {

// How far the width may stray, as a share of it, where fewer values than chain points are
// spread over a chain.
constexpr double widthTolerance = 0.01;

// The value at `position` (0 at the first entry, size - 1 at the last) of values spread evenly,
// linearly interpolated.
double valueAt(const std::vector<double>& values, double position) {
    const size_t last = values.size() - 1;
    const size_t below = std::min(static_cast<size_t>(position), last - 1);
    const double along = position - static_cast<double>(below);
    return values[below] + (values[below + 1] - values[below]) * along;
}

// `count` values spread evenly over the same stretch as `values`, linearly interpolated.
std::vector<double> spread(const std::vector<double>& values, unsigned int count) {
    std::vector<double> spreadValues(count);
    const double step = static_cast<double>(values.size() - 1) / (count - 1);
    for (unsigned int k = 0; k < count; ++k) spreadValues[k] = valueAt(values, step * k);
    return spreadValues;
}

// The fewest values spread evenly over the chain (2, 3, 5, 9, ... up to one per point) that
// give every point's value to within widthTolerance.
unsigned int fewestValues(const std::vector<double>& atPoints) {
    const unsigned int points = static_cast<unsigned int>(atPoints.size());
    for (unsigned int count = 2; count < points; count = 2 * count - 1) {
        const std::vector<double> values = spread(atPoints, count);
        const double step = static_cast<double>(count - 1) / (points - 1);
        bool close = true;
        for (unsigned int i = 0; i < points && close; ++i)
            close =
                std::fabs(valueAt(values, step * i) - atPoints[i]) <= widthTolerance * atPoints[i];
        if (close) return count;
    }
    return points;
}

}  // namespace

void tEdgeDetector::makePixelWidthPressureMap(int count, unsigned int sampleCount,
                                              tPressureMap& map) {
    logVerbose("     pixel width pressure map");
    map.values.clear();
    map.points.clear();
    if (count < 2) return;
    const MRenderData& data = *cameraInfo->renderData;
    const tShapeBuffers& b = *buffers;
    // A pixel's world width grows linearly with the depth, and the depth linearly along a
    // segment: the widths at the chain points give it everywhere in between.
    std::vector<double> widths(static_cast<size_t>(count)), screenX(widths.size()),
        screenY(widths.size());
    int firstDrawn = -1;
    for (int i = 0; i < count; ++i) {
        const MFloatPoint screen = screenPointOf(data, b.chainPoints[b.strokePositions[i]]);
        screenX[i] = screen.x;
        screenY[i] = screen.y;
        const bool drawn = screen.z > 0.0f && std::isfinite(screen.x) && std::isfinite(screen.y);
        const double unit = drawn ? worldPerPixel(data, screen) : 0.0;
        // A point at or behind the eye is not drawn; it takes the width next to it, so that
        // the drawn part keeps its own up to the break.
        if (unit > 0.0 && std::isfinite(unit)) {
            if (firstDrawn < 0) {
                firstDrawn = i;
                std::fill(widths.begin(), widths.begin() + i, unit);
            }
            widths[i] = unit;
        } else {
            widths[i] = firstDrawn < 0 ? 1.0 : widths[i - 1];
        }
    }
    if (sampleCount == 0) sampleCount = fewestValues(widths);
    if (sampleCount < 2) return;
    const std::vector<double> values = spread(widths, sampleCount);
    const std::vector<double> x = spread(screenX, sampleCount), y = spread(screenY, sampleCount);
    for (unsigned int k = 0; k < sampleCount; ++k) {
        map.values.append(values[k]);
        map.points.append(x[k], y[k], 0.0, 1.0);
    }
}
