#ifndef INKLINE_STROKES_SCREENSAMPLES_H
#define INKLINE_STROKES_SCREENSAMPLES_H

#include "edges/shapeBuffers.h"

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

// What the pressure maps and the stroke builder share about screen space: projecting chain
// points, the pixel a screen position falls in, and the samples that the clipping and mapping
// maps take along a chain.

// The screen point (x, y in pixels, z the screen depth) of a world point, projected in single
// precision as the renderer projects.
inline MFloatPoint screenPointOf(const MRenderData& data, const MPoint& world) {
    MFloatPoint screen;
    data.worldToScreen(MFloatPoint(world), screen);
    return screen;
}

// A pixel of the image, or of the rendered region once its origin is taken off.
struct tPixel {
    int x;
    int y;
    bool operator==(const tPixel& other) const { return x == other.x && y == other.y; }
};

// The pixel coordinate of a screen coordinate, truncated toward zero. A coordinate beyond any
// image (or not a number) is held at a far-off pixel instead of being truncated into a small
// integer type, where it would wrap around onto a real pixel.
inline int pixelOf(float screenCoordinate) {
    constexpr float farOff = 1.0e9f;
    if (!(screenCoordinate > -farOff)) return -1000000000;
    if (!(screenCoordinate < farOff)) return 1000000000;
    return static_cast<int>(screenCoordinate);
}

inline tPixel pixelOf(const MFloatPoint& screen) { return {pixelOf(screen.x), pixelOf(screen.y)}; }

// Remembers the pixel of the previous sample along a chain, so that a sample in the same pixel
// repeats the previous result instead of reading the buffers again.
class tPreviousPixel {
public:
    // Whether `pixel` is the remembered one; the first sample never is.
    bool repeats(const tPixel& pixel) const { return remembered && pixel == last; }
    void remember(const tPixel& pixel) {
        last = pixel;
        remembered = true;
    }

private:
    tPixel last{0, 0};
    bool remembered = false;
};

// Number of samples that forEachChainSample takes: `steps` per segment, and for a closed chain
// one more at its last point.
inline unsigned int chainSampleCount(int count, int steps, bool closed) {
    if (count <= 0 || steps <= 0) return 0;
    return static_cast<unsigned int>((count - 1) * steps + (closed ? 1 : 0));
}

// Calls visit(world sample, screen sample) for every sample of the current chain (the first
// `count` entries of the buffers' strokePositions): for each segment, `steps` samples from its
// start at equal steps toward its end, in single precision; then for a closed chain one more
// at its last point.
template <class Visit>
void forEachChainSample(const tShapeBuffers& buffers, const MRenderData& data, int count, int steps,
                        bool closed, Visit visit) {
    if (chainSampleCount(count, steps, closed) == 0) return;
    const auto pointAt = [&](int i) {
        return MFloatPoint(buffers.chainPoints[buffers.strokePositions[i]]);
    };
    MFloatPoint start = pointAt(0);
    MFloatPoint screen;
    for (int i = 0; i + 1 < count; ++i) {
        const MFloatPoint end = pointAt(i + 1);
        const MFloatVector step = (end - start) / static_cast<float>(steps);
        for (int k = 0; k < steps; ++k) {
            const MFloatPoint sample = start + step * static_cast<float>(k);
            data.worldToScreen(sample, screen);
            visit(sample, screen);
        }
        start = end;
    }
    if (closed) {
        data.worldToScreen(start, screen);
        visit(start, screen);
    }
}

#endif
