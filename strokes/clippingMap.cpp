#include "edges/edgeDetector.h"

#include "base/log.h"
#include "strokes/screenSamples.h"

#include <maya/MRenderData.h>

// The clipping map: for each chain sample, how many of the nine depth-buffer pixels around it
// lie behind it, so that pressure drops where the chain passes behind other surfaces.

namespace {

// Number of depth-buffer pixels around `pixel` (region coordinates) whose stored depth is
// greater than `screenDepth`.
int depthsBehind(const MRenderData& data, const tPixel& pixel, float screenDepth) {
    int behind = 0;
    forEachDepthAround(data, pixel, [&](float depth) {
        if (depth > screenDepth) ++behind;
        return true;
    });
    return behind;
}

}  // namespace

bool tEdgeDetector::makeClippingPressureMap(int count, int steps, bool closed, tPressureMap& map) {
    const MRenderData& data = *cameraInfo->renderData;
    if (!data.depthArr) {
        logVerbose("makeClippingPressureMap : no zBuffer available");
        return true;
    }
    logVerbose("     clipping curve ");
    map.values.clear();
    map.points.clear();
    if (count <= 0) return false;

    double sum = 0.0;
    tPreviousPixel previous;
    const auto clipSample = [&](const MFloatPoint&, const MFloatPoint& screen) {
        const tPixel pixel = regionPixelOf(data, screen);
        double value;
        if (previous.repeats(pixel)) {
            value = map.values[map.values.length() - 1];
        } else {
            const int behind = depthsBehind(data, pixel, screen.z);
            value = behind <= 3 ? behind / 3.0 : 1.0;
            previous.remember(pixel);
        }
        map.values.append(value);
        map.points.append(screen.x, screen.y, 0.0, 1.0);
        sum += value;
    };
    forEachChainSample(*buffers, data, count, steps, closed, clipSample);
    return sum != 0.0;
}
