#include "edges/edgeDetector.h"

#include "plugin/state/log.h"
#include "strokes/screenSamples.h"

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

#include <algorithm>
#include <cmath>

// The pixel-width map: the world width of one pixel along the chain, the pressure on width that
// makes the brush's width a width in pixels at every depth.

void tEdgeDetector::makePixelWidthPressureMap(int count, unsigned int sampleCount,
                                              tPressureMap& map) {
    logVerbose("     pixel width pressure map");
    map.values.clear();
    map.points.clear();
    if (count < 2 || sampleCount < 2) return;
    const MRenderData& data = *cameraInfo->renderData;
    const tShapeBuffers& b = *buffers;
    // A pixel's world width grows linearly with the depth, and the depth linearly along a
    // segment: values where the painter places the pressure values keep the width right in
    // between as well.
    int firstDrawn = -1;
    for (unsigned int k = 0; k < sampleCount; ++k) {
        const double position = static_cast<double>(count - 1) * k / (sampleCount - 1);
        const int segment = std::min(static_cast<int>(position), count - 2);
        const double along = position - segment;
        const MPoint& start = b.chainPoints[b.strokePositions[segment]];
        const MPoint& end = b.chainPoints[b.strokePositions[segment + 1]];
        const MFloatPoint screen = screenPointOf(data, start + (end - start) * along);
        const bool drawn = screen.z > 0.0f && std::isfinite(screen.x) && std::isfinite(screen.y);
        const double unit = drawn ? worldPerPixel(data, screen) : 0.0;
        // A point at or behind the eye is not drawn; it keeps the width next to it, so the
        // drawn part keeps its own up to the break.
        if (unit > 0.0 && std::isfinite(unit)) {
            if (firstDrawn < 0) {
                firstDrawn = static_cast<int>(k);
                for (unsigned int before = 0; before < k; ++before) map.values[before] = unit;
            }
            map.values.append(unit);
        } else {
            map.values.append(firstDrawn < 0 ? 1.0 : map.values[k - 1]);
        }
        map.points.append(screen.x, screen.y, 0.0, 1.0);
    }
}
