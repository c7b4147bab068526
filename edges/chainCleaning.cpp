#include "edges/chainCleaning.h"

#include "base/screenPoints.h"

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A turn sharper than this (the angle between one step and the next) doubles back.
const double doublingBackCosine = std::cos(100.0 * M_PI / 180.0);

// How far back along the line, in pixels, the point lies that gives a carried-on end its
// direction: far enough that the last small step's wobble does not swing the end round.
constexpr double reachDirectionBase = 3.0;

struct tScreenPoint {
    double x;
    double y;
};

tScreenPoint screenOf(const MRenderData& data, const MPoint& world) {
    const MFloatPoint screen = screenPointOf(data, world);
    return {screen.x, screen.y};
}

// The cell of lineMeetingReach pixels a screen point falls in; far-off coordinates are held
// where the cell number cannot overflow.
std::pair<long long, long long> cellOf(double x, double y) {
    const auto cell = [](double coordinate) {
        const double farOff = 1.0e15;
        return static_cast<long long>(
            std::floor(std::clamp(coordinate, -farOff, farOff) / lineMeetingReach));
    };
    return {cell(x), cell(y)};
}

double distance(const tScreenPoint& a, const tScreenPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Whether the path a -> b -> c turns back at b by more than doublingBackCosine allows.
bool turnsBack(const tScreenPoint& a, const tScreenPoint& b, const tScreenPoint& c) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double vx = c.x - b.x, vy = c.y - b.y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (!(lengths > 0.0)) return false;
    return (ux * vx + uy * vy) / lengths < doublingBackCosine;
}

// How many points to drop from the front of `points` (taken in order) so that it starts with
// no hook: an end piece up to longestEndHook long after which the path turns back.
size_t hookAtFront(const std::vector<tScreenPoint>& points, size_t first, size_t last) {
    double length = 0.0;
    for (size_t i = first + 1; i + 1 <= last; ++i) {
        length += distance(points[i - 1], points[i]);
        if (length > longestEndHook) return 0;
        if (turnsBack(points[i - 1], points[i], points[i + 1])) return i - first;
    }
    return 0;
}

size_t hookAtBack(const std::vector<tScreenPoint>& points, size_t first, size_t last) {
    double length = 0.0;
    for (size_t i = last - 1; i >= first + 1; --i) {
        length += distance(points[i + 1], points[i]);
        if (length > longestEndHook) return 0;
        if (turnsBack(points[i + 1], points[i], points[i - 1])) return last - i;
    }
    return 0;
}

// Carries the line on past the chain point at `positions[end]` along its own direction there,
// by contourEndReach pixels on screen, the direction taken from the end to the first point at
// least reachDirectionBase back along the line (`step` is +1 from the front, -1 from the back).
// Where a surface hides the way on, the hidden-line cut ends the line there.
void reachOn(tShapeBuffers& b, const std::vector<tScreenPoint>& points, int count, int end,
             int step) {
    const tScreenPoint& tip = points[static_cast<size_t>(end)];
    for (int i = end + step; i >= 0 && i < count; i += step) {
        const double back = distance(points[static_cast<size_t>(i)], tip);
        if (back < reachDirectionBase) continue;
        MPoint& point = b.chainPoints[b.strokePositions[end]];
        point += (point - b.chainPoints[b.strokePositions[i]]) * (contourEndReach / back);
        return;
    }
}

}  // namespace

bool cleanStrokeSelection(tShapeBuffers& b, const MRenderData& data, int& count, bool closed,
                          bool trimHooks, const tChainPointCells& others, int chainStart) {
    if (count < 2) return false;
    std::vector<tScreenPoint> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points[static_cast<size_t>(i)] = screenOf(data, b.chainPoints[b.strokePositions[i]]);
    int* const positions = b.strokePositions;
    const bool loop =
        closed && count > 3 && b.chains[positions[0]] == b.chains[positions[count - 1]];
    if (loop) {
        // The loop's last position repeats its first; the rest turn to start at the leftmost.
        const int distinct = count - 1;
        const auto leftmost = std::min_element(
            points.begin(), points.begin() + distinct,
            [](const tScreenPoint& a, const tScreenPoint& c) { return a.x < c.x; });
        const int start = static_cast<int>(leftmost - points.begin());
        std::rotate(positions, positions + start, positions + distinct);
        positions[distinct] = positions[0];
        std::rotate(points.begin(), points.begin() + start, points.begin() + distinct);
        points[static_cast<size_t>(distinct)] = points[0];
    } else if (trimHooks && count > 2) {
        size_t first = 0;
        size_t last = static_cast<size_t>(count) - 1;
        first += hookAtFront(points, first, last);
        if (last > first + 1) last -= hookAtBack(points, first, last);
        if (first > 0) {
            std::copy(positions + first, positions + last + 1, positions);
            std::copy(points.begin() + static_cast<long>(first),
                      points.begin() + static_cast<long>(last) + 1, points.begin());
        }
        count = static_cast<int>(last - first + 1);
    }
    double length = 0.0;
    for (int i = 1; i < count; ++i)
        length += distance(points[static_cast<size_t>(i - 1)], points[static_cast<size_t>(i)]);
    if (length < shortestCleanStroke) return false;
    if (trimHooks && !loop) {
        const tScreenPoint front = points.front();
        const tScreenPoint back = points[static_cast<size_t>(count) - 1];
        if (!others.meetsOtherChain(front.x, front.y, chainStart)) reachOn(b, points, count, 0, 1);
        if (!others.meetsOtherChain(back.x, back.y, chainStart))
            reachOn(b, points, count, count - 1, -1);
    }
    return true;
}

tChainPointCells::tChainPointCells(const tShapeBuffers& b, const MRenderData& data) {
    int chainStart = 0;
    for (int p = 0; p < b.chainLength; ++p) {
        if (b.chains[p] < 0) {
            chainStart = p;
            continue;
        }
        const tScreenPoint screen = screenOf(data, b.chainPoints[p]);
        // A point at or behind the eye has no place on screen to meet anything.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) continue;
        const std::pair<long long, long long> cell = cellOf(screen.x, screen.y);
        points_.push_back({cell, screen.x, screen.y, chainStart});
    }
    std::sort(points_.begin(), points_.end(),
              [](const tCellPoint& a, const tCellPoint& c) { return a.cell < c.cell; });
}

bool tChainPointCells::meetsOtherChain(double x, double y, int chainStart) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    const std::pair<long long, long long> centre = cellOf(x, y);
    for (long long column = centre.first - 1; column <= centre.first + 1; ++column)
        for (long long row = centre.second - 1; row <= centre.second + 1; ++row) {
            const auto byCell = [](const tCellPoint& point,
                                   const std::pair<long long, long long>& cell) {
                return point.cell < cell;
            };
            const std::pair<long long, long long> cell{column, row};
            for (auto it = std::lower_bound(points_.begin(), points_.end(), cell, byCell);
                 it != points_.end() && it->cell == cell; ++it)
                if (it->chainStart != chainStart &&
                    std::hypot(it->x - x, it->y - y) < lineMeetingReach)
                    return true;
        }
    return false;
}
