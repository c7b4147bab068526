#include "edges/edgeDetector.h"

#include "base/frameRecord.h"
#include "base/indicatorData.h"
#include "base/log.h"
#include "strokes/screenSamples.h"

#include <maya/MIntArray.h>
#include <maya/MPoint.h>

#include <cmath>

// The indicators map: at each chain vertex, the product of the factors of the indicators whose
// unit sphere holds it.

namespace {

// The factor of one indicator for a point at distance `d` (0 <= d < 1) from its centre, in its
// unit-sphere space: the multiplier at the centre, shaped by the decay toward 1 at the surface.
double indicatorFactor(const tIndicatorData& indicator, double d) {
    const double multiplier = indicator.multiplier;
    switch (indicator.decay) {
        case kDecayNone:
            return multiplier;
        case kDecaySmooth:
            d = d * d * (3.0 - 2.0 * d);
            break;
        case kDecaySquare:
            d = d * d;
            break;
        case kDecaySquareRoot:
            d = std::sqrt(d);
            break;
        default:
            break;
    }
    return d + multiplier * (1.0 - d);
}

}  // namespace

void tEdgeDetector::makeIndicatorsPressureMap(int count, tShaderSettings settings,
                                              tPressureMap& map) {
    logVerbose("     Indicators pressure map");
    map.values.clear();
    map.points.clear();
    const tFrameIndicators& indicators = frame->indicators;
    if (indicators.count == 0 || !indicators.data) {
        logVerbose("          No indicators, aborting");
        return;
    }
    MIntArray applying;
    for (int k = 0; k < indicators.count; ++k)
        if (indicatorAffectsShader(indicators, k, settings.node)) applying.append(k);

    const MRenderData& data = *cameraInfo->renderData;
    const tShapeBuffers& b = *buffers;
    for (int i = 0; i + 1 < count; ++i) {
        const MPoint& world = b.chainPoints[b.strokePositions[i]];
        double value = 1.0;
        for (unsigned int a = 0; a < applying.length(); ++a) {
            const tIndicatorData& indicator = indicators.data[applying[a]];
            const MPoint local = world * indicator.worldInverse;
            const double d = std::sqrt(local.x * local.x + local.y * local.y + local.z * local.z);
            if (d < 1.0) value *= indicatorFactor(indicator, d);
        }
        map.values.append(value);
        const MFloatPoint screen = screenPointOf(data, world);
        map.points.append(screen.x, screen.y, 0.0, 1.0);
    }
}
