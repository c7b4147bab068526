#include "edges/edgeDetector.h"

#include "plugin/state/log.h"
#include "strokes/screenSamples.h"

#include <maya/MRenderData.h>

// The clipping map: for each chain sample, how many of the nine depth-buffer pixels around it
// lie behind it, so that pressure drops where the chain passes behind other surfaces.

namespace {

// Number of depth-buffer pixels around `pixel` (region coordinates) whose stored depth is
// greater than `screenDepth`. Column and row are checked each on its own, so that a neighbour
// past the left or right border is not read from the next row; 64-bit, as width x height can
// pass an int.
int depthsBehind(const MRenderData& data, const tPixel& pixel, float screenDepth) {
    const long long width = data.xsize;
    const long long height = data.ysize;
    int behind = 0;
    for (long long row = pixel.y - 1LL; row <= pixel.y + 1LL; ++row) {
        if (row < 0 || row >= height) continue;
        for (long long column = pixel.x - 1LL; column <= pixel.x + 1LL; ++column) {
            if (column < 0 || column >= width) continue;
            if (data.depthArr[row * width + column] > screenDepth) ++behind;
        }
    }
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
        const tPixel imagePixel = pixelOf(screen);
        const tPixel pixel{imagePixel.x - data.left, imagePixel.y - data.bottom};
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
