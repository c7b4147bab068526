#include "plugin/polylineReduction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The distance from `p` to the segment from `a` to `b` (to `a` itself when the two coincide).
double distanceToSegment(const tPicturePoint& p, const tPicturePoint& a, const tPicturePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::vector<size_t> pointsToKeep(const std::vector<tPicturePoint>& points, double tolerance) {
    const size_t n = points.size();
    std::vector<size_t> kept;
    if (n < 3) {
        for (size_t i = 0; i < n; ++i) kept.push_back(i);
        return kept;
    }
    std::vector<bool> keep(n, false);
    keep.front() = keep.back() = true;
    // Spans still to look at, as a stack rather than by recursion: a long line must not run
    // the host's stack out.
    std::vector<std::pair<size_t, size_t>> spans = {{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = tolerance;
        size_t split = first;
        for (size_t i = first + 1; i < last; ++i) {
            const double distance = distanceToSegment(points[i], points[first], points[last]);
            if (distance > farthest) {
                farthest = distance;
                split = i;
            }
        }
        if (split == first) continue;
        keep[split] = true;
        spans.emplace_back(first, split);
        spans.emplace_back(split, last);
    }
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) kept.push_back(i);
    return kept;
}

std::vector<size_t> turningPoints(const std::vector<tPicturePoint>& points, double tolerance) {
    const size_t n = points.size();
    std::vector<size_t> kept;
    if (n == 0) return kept;
    kept.push_back(0);
    // A run is checked point by point at each step; a very long one is cut, so that a long
    // straight line costs time in proportion to its length. The cut is one point more to keep.
    constexpr size_t longestRun = 256;
    size_t runStart = 0;
    for (size_t end = 2; end < n; ++end) {
        bool straight = end - runStart < longestRun;
        for (size_t i = runStart + 1; i < end && straight; ++i)
            straight = distanceToSegment(points[i], points[runStart], points[end]) <= tolerance;
        if (straight) continue;
        runStart = end - 1;
        kept.push_back(runStart);
    }
    if (n > 1) kept.push_back(n - 1);
    return kept;
}
