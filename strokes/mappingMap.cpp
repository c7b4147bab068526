#include "edges/edgeDetector.h"

#include "base/frameRecord.h"
#include "base/log.h"
#include "base/renderedPixel.h"
#include "strokes/screenSamples.h"

#include <maya/MGlobal.h>
#include <maya/MRenderData.h>

#include <cmath>

// The mapping map: for each chain sample, the `map` value that the shader recorded for the
// rendered pixel near the sample whose surface point is nearest to it.

namespace {

// The nearest point the shader of `shaderIndex` recorded in the 7 x 7 pixels around `pixel`
// (image coordinates), or null. Records are read through the lookup that checks the record
// grid, so a window past a border never reads another row or past the records.
const tRenderedPixel* nearestRecord(const tShaderRecord& recorded, const tPixel& pixel,
                                    const MFloatPoint& worldSample, int shaderIndex) {
    const tRenderedPixel* nearest = nullptr;
    double nearestDistance = 100000.0;
    for (int row = pixel.y - 3; row <= pixel.y + 3; ++row) {
        for (int column = pixel.x - 3; column <= pixel.x + 3; ++column) {
            const tRenderedPixel* record = recorded.pixelAt(column, row);
            if (!record || record->shaderIndex != shaderIndex) continue;
            const double dx = static_cast<double>(record->worldPoint.x) - worldSample.x;
            const double dy = static_cast<double>(record->worldPoint.y) - worldSample.y;
            const double dz = static_cast<double>(record->worldPoint.z) - worldSample.z;
            const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = record;
            }
        }
    }
    return nearest;
}

}  // namespace

void tEdgeDetector::makeMappingPressureMap(MString shaderName, int count, int steps, bool closed,
                                           tPressureMap& map) {
    map.values.clear();
    map.points.clear();
    const tShaderRecord& recorded = frame->shaders;
    if (!recorded.hasPixels()) {
        logVerbose("makeMappingPressureMap : no map data available");
        return;
    }
    logVerbose("     mapping curve");
    const int shaderIndex = recorded.find(shaderName);
    if (shaderIndex < 0) {
        MGlobal::displayError("makeMappingPressureMap : shader has not been rendered");
        return;
    }

    // An unmatched sample takes the value held from the matched sample before it, once.
    double held = 1.0;
    tPreviousPixel previous;
    const auto mapSample = [&](const MFloatPoint& worldSample, const MFloatPoint& screen) {
        const tPixel pixel = pixelOf(screen);
        if (previous.repeats(pixel)) {
            map.values.append(held);
        } else {
            const tRenderedPixel* nearest =
                nearestRecord(recorded, pixel, worldSample, shaderIndex);
            if (nearest) {
                held = nearest->mapValue;
                map.values.append(held);
            } else {
                map.values.append(held);
                held = 1.0;
            }
            previous.remember(pixel);
        }
        map.points.append(screen.x, screen.y, 0.0, 1.0);
    };
    forEachChainSample(*buffers, *cameraInfo->renderData, count, steps, closed, mapSample);
}
