#include "strokes/lineVisibility.h"

#include "base/screenPoints.h"

#include <algorithm>
#include <cmath>

namespace {

// How far around a line point pixel centres are looked at, in pixels. A line on a silhouette
// has background (or a farther surface) on one side; whatever way the silhouette runs through
// the pixel grid, a pixel centre on that side lies within 1.12 pixels of the line.
constexpr double kReach = 1.2;
// How much nearer than the line point a stored surface may be and still not hide it, in pixel
// footprints at the point's depth: the pixel centres next to a line on a surface see that
// surface itself, which near a silhouette or in a fold can run steeply toward the eye.
constexpr double kToleranceFootprints = 2.0;
// And in parts of the point's depth, for the rounding of single-precision depths.
constexpr double kToleranceRelative = 1e-5;
// Spacing of the tests along a line, in pixels, and the most tests one segment gets (a segment
// that passes behind the eye spans an unbounded screen length).
constexpr double kTestSpacing = 1.0;
constexpr int kMostTestsPerSegment = 4096;
// Halvings that place a change between seen and hidden between two tests.
constexpr int kBoundaryHalvings = 8;
// A hidden stretch shorter than this does not cut a run (a gap of a line's width, which its
// round ends would nearly close, is more often a contour point a hair behind the faces next to
// it than a real hiding surface, and cutting there makes strokes come and go between frames); a
// run shorter than this is left out; both in pixels.
constexpr double kShortestGap = 2.0;
constexpr double kShortestRun = 1.0;

double screenDistance(const MFloatPoint& a, const MFloatPoint& b) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// World units across one pixel at screen depth `depth`, at the image's centre.
double footprintAt(const MRenderData& data, float depth) {
    const float x = 0.5f * data.resX;
    const float y = 0.5f * data.resY;
    MFloatPoint a, b;
    data.screenToWorld(MFloatPoint(x, y, depth), a);
    data.screenToWorld(MFloatPoint(x + 1.0f, y, depth), b);
    const double length = (b - a).length();
    return std::isfinite(length) ? length : 0.0;
}

MPoint between(const MPoint& a, const MPoint& b, double t) {
    return MPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                  a.w + (b.w - a.w) * t);
}

// Screen length of the stretch between two places of one polyline, walking its points.
double screenLength(const MRenderData& data, const std::vector<MPoint>& points,
                    const tLinePlace& from, const tLinePlace& to) {
    double length = 0.0;
    MFloatPoint previous = screenPointOf(data, pointAt(points, from));
    for (int i = from.segment + 1; i <= to.segment; ++i) {
        const MFloatPoint next = screenPointOf(data, points[static_cast<size_t>(i)]);
        length += screenDistance(previous, next);
        previous = next;
    }
    return length + screenDistance(previous, screenPointOf(data, pointAt(points, to)));
}

}  // namespace

tLineVisibility::tLineVisibility(const MRenderData& data) : data_(data) {
    const double atOne = footprintAt(data, 1.0f);
    const double atTwo = footprintAt(data, 2.0f);
    footprintSlope_ = atTwo - atOne;
    footprintAtZero_ = atOne - footprintSlope_;
}

bool tLineVisibility::seen(const MFloatPoint& screen) const {
    if (!data_.depthArr) return true;
    const double x = screen.x;
    const double y = screen.y;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(screen.z)) return true;
    const double footprint = std::max(0.0, footprintAtZero_ + footprintSlope_ * screen.z);
    const double tolerance =
        kToleranceFootprints * footprint + kToleranceRelative * std::fabs(screen.z);
    const float nearestAllowed = static_cast<float>(screen.z - tolerance);
    // Pixel centres lie at half-integer screen coordinates.
    const double firstColumn = std::max<double>(data_.left, std::ceil(x - kReach - 0.5));
    const double lastColumn = std::min<double>(data_.right - 1.0, std::floor(x + kReach - 0.5));
    const double firstRow = std::max<double>(data_.bottom, std::ceil(y - kReach - 0.5));
    const double lastRow = std::min<double>(data_.top - 1.0, std::floor(y + kReach - 0.5));
    bool nearAny = false;
    for (double row = firstRow; row <= lastRow; ++row) {
        const double dy = row + 0.5 - y;
        for (double column = firstColumn; column <= lastColumn; ++column) {
            const double dx = column + 0.5 - x;
            if (dx * dx + dy * dy > kReach * kReach) continue;
            nearAny = true;
            const size_t index = static_cast<size_t>(row - data_.bottom) * data_.xsize +
                                 static_cast<size_t>(column - data_.left);
            if (!(data_.depthArr[index] < nearestAllowed)) return true;
        }
    }
    return !nearAny;
}

MPoint pointAt(const std::vector<MPoint>& points, const tLinePlace& place) {
    const size_t i = static_cast<size_t>(place.segment);
    if (place.fraction <= 0.0) return points[i];
    if (place.fraction >= 1.0) return points[i + 1];
    return between(points[i], points[i + 1], place.fraction);
}

bool isWholeLine(const std::vector<tSeenRun>& runs, int pointCount) {
    return runs.size() == 1 && runs[0].from.segment == 0 && runs[0].from.fraction == 0.0 &&
           runs[0].to.segment == pointCount - 2 && runs[0].to.fraction == 1.0;
}

std::vector<tSeenRun> seenRuns(const tLineVisibility& visibility, const MRenderData& data,
                               const std::vector<MPoint>& points) {
    std::vector<tSeenRun> runs;
    const int count = static_cast<int>(points.size());
    if (count < 2) return runs;
    const auto seenAt = [&](int segment, double fraction) {
        return visibility.seen(screenPointOf(data, pointAt(points, {segment, fraction})));
    };

    bool inRun = seenAt(0, 0.0);
    tLinePlace runStart{0, 0.0};
    for (int segment = 0; segment + 1 < count; ++segment) {
        const double length =
            screenDistance(screenPointOf(data, points[static_cast<size_t>(segment)]),
                           screenPointOf(data, points[segment + 1u]));
        const int tests = std::isfinite(length)
                              ? std::clamp(static_cast<int>(std::ceil(length / kTestSpacing)), 1,
                                           kMostTestsPerSegment)
                              : kMostTestsPerSegment;
        double previous = 0.0;
        for (int k = 1; k <= tests; ++k) {
            const double fraction = static_cast<double>(k) / tests;
            if (seenAt(segment, fraction) == inRun) {
                previous = fraction;
                continue;
            }
            // The change lies between the two tests; the seen side is kept.
            double seenSide = inRun ? previous : fraction;
            double hiddenSide = inRun ? fraction : previous;
            for (int h = 0; h < kBoundaryHalvings; ++h) {
                const double middle = 0.5 * (seenSide + hiddenSide);
                (seenAt(segment, middle) ? seenSide : hiddenSide) = middle;
            }
            const tLinePlace boundary{segment, seenSide};
            if (inRun) {
                runs.push_back({runStart, boundary});
            } else {
                runStart = boundary;
                // A gap too short to matter joins the runs around it.
                if (!runs.empty() &&
                    screenLength(data, points, runs.back().to, boundary) < kShortestGap) {
                    runStart = runs.back().from;
                    runs.pop_back();
                }
            }
            inRun = !inRun;
            previous = fraction;
        }
    }
    if (inRun) runs.push_back({runStart, {count - 2, 1.0}});
    if (isWholeLine(runs, count)) return runs;
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const tSeenRun& run) {
                                  return screenLength(data, points, run.from, run.to) <
                                         kShortestRun;
                              }),
               runs.end());
    return runs;
}
