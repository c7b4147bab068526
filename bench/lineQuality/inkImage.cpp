/*
 * Turns drawn runs into a grid of ink coverage and measures such grids: the total ink, the
 * distance from each pixel to the nearest added point, and the summed weight of connected marked
 * pixels. Geometry is clamped to the grid, so what lies outside the picture is cut off without an
 * error. Overlapping ink combines by maximum and distances by minimum, so the order in which
 * segments or points arrive doesn't change the result.
 */
#include "bench/lineQuality/inkImage.h"

#include <algorithm>
#include <cmath>

namespace inkline::quality {

InkCoverage rasteriseDrawing(const Drawing& drawing) {
    InkCoverage ink(drawing.width, drawing.height, 0.0f);
    for (const DrawnRun* run : allRuns(drawing)) {
        // Writing i + 1 < size instead of subtracting keeps an empty run from wrapping around.
        // Segment i takes segmentWidths[i], so a run needs at least one width per segment.
        for (size_t i = 0; i + 1 < run->points.size(); ++i) {
            const Point2& a = run->points[i];
            const Point2& b = run->points[i + 1];
            const double half = 0.5 * run->segmentWidths[i];
            const int c0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
            const int c1 =
                std::min(ink.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
            const int r0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
            const int r1 = std::min(ink.height - 1,
                                    static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const double d = distanceToSegment(InkCoverage::centre(c, r), a, b);
                    // At width 2, half is 1: a centre 0.5 from the line gets 1, one at distance 1
                    // gets 0.5, and one at 1.5 gets 0.
                    const float cover = static_cast<float>(std::clamp(half - d + 0.5, 0.0, 1.0));
                    // Taking the maximum keeps the overlapping round ends at a joint from counting
                    // twice.
                    ink.at(c, r) = std::max(ink.at(c, r), cover);
                }
            }
        }
    }
    return ink;
}

double totalInk(const InkCoverage& ink) {
    double total = 0.0;
    for (const float value : ink.values) total += value;
    return total;
}

DistanceField::DistanceField(int width, int height, double reach)
    : grid_(width, height, static_cast<float>(reach)), reach_(reach) {}

void DistanceField::addPoint(const Point2& p) {
    // Converting a NaN or infinite coordinate to int below would be undefined.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const int c0 = std::max(0, static_cast<int>(std::floor(p.x - reach_)));
    const int c1 = std::min(grid_.width - 1, static_cast<int>(std::ceil(p.x + reach_)));
    const int r0 = std::max(0, static_cast<int>(std::floor(p.y - reach_)));
    const int r1 = std::min(grid_.height - 1, static_cast<int>(std::ceil(p.y + reach_)));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const float d = static_cast<float>(distance(PixelGrid<float>::centre(c, r), p));
            float& cell = grid_.at(c, r);
            // Corners of the square lie farther away than the reach; the minimum leaves them at
            // the starting value.
            cell = std::min(cell, d);
        }
    }
}

void DistanceField::addInk(const InkCoverage& ink, float threshold) {
    for (int r = 0; r < ink.height; ++r)
        for (int c = 0; c < ink.width; ++c)
            if (ink.at(c, r) >= threshold) addPoint(InkCoverage::centre(c, r));
}

std::vector<double> connectedWeights(const PixelGrid<unsigned char>& marked,
                                     const InkCoverage& weights) {
    std::vector<double> groups;
    PixelGrid<unsigned char> seen(marked.width, marked.height, 0);
    std::vector<std::pair<int, int>> stack;
    for (int r = 0; r < marked.height; ++r) {
        for (int c = 0; c < marked.width; ++c) {
            if (!marked.at(c, r) || seen.at(c, r)) continue;
            double sum = 0.0;
            // Marked when pushed, not when popped, so a pixel enters the stack once and its weight
            // is added once.
            seen.at(c, r) = 1;
            stack.push_back({c, r});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                sum += weights.at(x, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= marked.width || ny >= marked.height) continue;
                        if (!marked.at(nx, ny) || seen.at(nx, ny)) continue;
                        seen.at(nx, ny) = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            groups.push_back(sum);
        }
    }
    return groups;
}

}  // namespace inkline::quality
