#ifndef INKLINE_STROKES_SCREENSAMPLES_H
#define INKLINE_STROKES_SCREENSAMPLES_H

#include "base/screenPoints.h"
#include "edges/shapeBuffers.h"

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

// What the pressure maps, the stroke builder and the vector output share about screen space:
// projecting chain points, the pixel a screen position falls in, the samples that the clipping
// and mapping maps take along a chain, and the depths around a pixel.

// World units across one pixel at a screen point, at that point's depth.
inline double worldPerPixel(const MRenderData& data, const MFloatPoint& screen) {
    MFloatPoint a, b;
    data.screenToWorld(screen, a);
    data.screenToWorld(MFloatPoint(screen.x + 1.0f, screen.y, screen.z), b);
    return (b - a).length();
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

// Calls visit(world sample, screen sample) for every sample along the points pointAt(0) ...
// pointAt(count - 1) (world space): for each segment, `steps` samples from its start at equal
// steps toward its end, in single precision; then, when `closed`, one more at the last point.
template <class PointAt, class Visit>
void forEachSampleAlong(PointAt pointAt, const MRenderData& data, int count, int steps, bool closed,
                        Visit visit) {
    if (chainSampleCount(count, steps, closed) == 0) return;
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

// The samples of the current chain (the first `count` entries of the buffers'
// strokePositions), as forEachSampleAlong takes them.
template <class Visit>
void forEachChainSample(const tShapeBuffers& buffers, const MRenderData& data, int count, int steps,
                        bool closed, Visit visit) {
    const auto pointAt = [&](int i) {
        return floatPointOf(buffers.chainPoints[buffers.strokePositions[i]]);
    };
    forEachSampleAlong(pointAt, data, count, steps, closed, visit);
}

// Calls visit(depth) for each depth-buffer pixel of the 3 x 3 block around `pixel` (region
// coordinates) until it gives false. Column and row are checked each on its own, so that a
// neighbour past the left or right border is not read from the next row; 64-bit, as width x
// height can pass an int. Gives whether any pixel of the block lies in the buffer.
template <class Visit>
bool forEachDepthAround(const MRenderData& data, const tPixel& pixel, Visit visit) {
    const long long width = data.xsize;
    const long long height = data.ysize;
    bool inside = false;
    for (long long row = pixel.y - 1LL; row <= pixel.y + 1LL; ++row) {
        if (row < 0 || row >= height) continue;
        for (long long column = pixel.x - 1LL; column <= pixel.x + 1LL; ++column) {
            if (column < 0 || column >= width) continue;
            inside = true;
            if (!visit(data.depthArr[row * width + column])) return true;
        }
    }
    return inside;
}

// The region pixel of a screen point: its image pixel less the region's origin.
inline tPixel regionPixelOf(const MRenderData& data, const MFloatPoint& screen) {
    const tPixel image = pixelOf(screen);
    return {image.x - data.left, image.y - data.bottom};
}

#endif
