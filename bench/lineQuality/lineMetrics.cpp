/*
 * Measures polylines in pixels: distances, lengths, sharp turns, and how much of some lines lies
 * near others. For the last, samplesAlong turns lines into points weighted by length, a
 * NearestIndex is filled with the lines to compare against, and shareWithin looks up each sample
 * there. The index files segments under square cells as wide as its reach, so a query reads just
 * the nine cells around its point but can't report distances beyond that reach.
 */
#include "bench/lineQuality/lineMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkline::quality {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// The mask stops a negative row from spreading its sign bits over the column. Indices that agree
// in their low 32 bits share a key, which just adds candidates, since nearest measures true
// distances.
unsigned long long packCell(long long column, long long row) {
    return static_cast<unsigned long long>(column) << 32 ^
           (static_cast<unsigned long long>(row) & 0xffffffffULL);
}

}  // namespace

double distance(const Point2& a, const Point2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distanceToSegment(const Point2& p, const Point2& a, const Point2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) return distance(p, a);
    // Clamping moves the foot of the perpendicular to an end when it falls outside: from (0,0) to
    // (10,0), the point (13,4) gives t = 1.3, clamped to 1, and a distance of 5.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

double distanceToPolyline(const Point2& p, const std::vector<Point2>& polyline) {
    if (polyline.empty()) return kInfinity;
    if (polyline.size() == 1) return distance(p, polyline.front());
    double nearest = kInfinity;
    for (size_t i = 0; i + 1 < polyline.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, polyline[i], polyline[i + 1]));
    return nearest;
}

int sharpTurnCount(const std::vector<Point2>& polyline, double thresholdDegrees,
                   double minimumSegment) {
    std::vector<Point2> kept;
    for (const Point2& p : polyline)
        if (kept.empty() || distance(kept.back(), p) >= minimumSegment) kept.push_back(p);
    // A closed line comes back to its start: the points that do are the first one again.
    const bool closed =
        polyline.size() > 3 && distance(polyline.front(), polyline.back()) < minimumSegment;
    // Dropping the tail points near the start keeps the closing turn from being measured on a tiny
    // segment.
    if (closed)
        while (kept.size() > 1 && distance(kept.back(), kept.front()) < minimumSegment)
            kept.pop_back();
    // The cosine falls as the angle grows, so a sharper turn has a smaller one: at 60 degrees the
    // limit is 0.5, and a right angle, with cosine 0, counts.
    const double cosThreshold = std::cos(thresholdDegrees * kPi / 180.0);
    const size_t n = kept.size();
    const auto turnsSharply = [&](const Point2& a, const Point2& b, const Point2& c) {
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
        return lengths > 0.0 && (ux * vx + uy * vy) / lengths < cosThreshold;
    };
    int turns = 0;
    if (closed && n > 2) {
        for (size_t i = 0; i < n; ++i)
            turns += turnsSharply(kept[(i + n - 1) % n], kept[i], kept[(i + 1) % n]) ? 1 : 0;
        return turns;
    }
    for (size_t i = 1; i + 1 < n; ++i)
        turns += turnsSharply(kept[i - 1], kept[i], kept[i + 1]) ? 1 : 0;
    return turns;
}

std::vector<LineSample> samplesAlong(const std::vector<Point2>& polyline, double spacing) {
    std::vector<LineSample> samples;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const Point2& a = polyline[i];
        const Point2& b = polyline[i + 1];
        const double length = distance(a, b);
        if (length == 0.0) continue;
        // A segment of length 5 at spacing 2 gives 3 pieces with samples at 1/6, 1/2 and 5/6, each
        // weighing 5/3, so the weights add up to the segment's length.
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int k = 0; k < pieces; ++k) {
            const double t = (k + 0.5) / pieces;
            samples.push_back({{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, length / pieces});
        }
    }
    return samples;
}

double polylineLength(const std::vector<Point2>& polyline) {
    double length = 0.0;
    for (size_t i = 0; i + 1 < polyline.size(); ++i)
        length += distance(polyline[i], polyline[i + 1]);
    return length;
}

// The lower bound keeps the divisions by the cell size defined for a zero or negative reach.
NearestIndex::NearestIndex(double reach) : reach_(std::max(reach, 1e-6)) {}

void NearestIndex::addPoint(const Point2& p) { addSegment(p, p); }

void NearestIndex::addSegment(const Point2& a, const Point2& b) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    const size_t id = segments_.size();
    segments_.push_back({a, b});
    // Every cell the segment's box touches: segments are short next to the cells.
    const long long c0 = static_cast<long long>(std::floor(std::min(a.x, b.x) / reach_));
    const long long c1 = static_cast<long long>(std::floor(std::max(a.x, b.x) / reach_));
    const long long r0 = static_cast<long long>(std::floor(std::min(a.y, b.y) / reach_));
    const long long r1 = static_cast<long long>(std::floor(std::max(a.y, b.y) / reach_));
    // A segment can sit in several cells and be measured more than once by a query, which doesn't
    // change a minimum.
    for (long long c = c0; c <= c1; ++c)
        for (long long r = r0; r <= r1; ++r) cells_[packCell(c, r)].push_back(id);
}

void NearestIndex::addPolyline(const std::vector<Point2>& polyline) {
    if (polyline.size() == 1) addPoint(polyline.front());
    for (size_t i = 0; i + 1 < polyline.size(); ++i) addSegment(polyline[i], polyline[i + 1]);
}

double NearestIndex::nearest(const Point2& p) const {
    const long long column = static_cast<long long>(std::floor(p.x / reach_));
    const long long row = static_cast<long long>(std::floor(p.y / reach_));
    double best = kInfinity;
    // Anything within the reach is at most one cell away on each axis, because cells are as wide
    // as the reach.
    for (long long c = column - 1; c <= column + 1; ++c) {
        for (long long r = row - 1; r <= row + 1; ++r) {
            const auto found = cells_.find(packCell(c, r));
            if (found == cells_.end()) continue;
            for (const size_t id : found->second)
                best = std::min(best, distanceToSegment(p, segments_[id].a, segments_[id].b));
        }
    }
    // The nine cells can also hold segments beyond the reach. Dropping those keeps the answer
    // independent of how the cells happen to fall.
    return best <= reach_ ? best : kInfinity;
}

double shareWithin(const std::vector<LineSample>& samples, const NearestIndex& index,
                   double tolerance) {
    double total = 0.0, within = 0.0;
    for (const LineSample& sample : samples) {
        total += sample.weight;
        // The tolerance should not exceed the index's reach: a distance between the two comes back
        // infinite and counts as outside.
        if (index.nearest(sample.at) <= tolerance) within += sample.weight;
    }
    return total > 0.0 ? within / total : 1.0;
}

// Takes a copy, so sorting leaves the caller's order alone. For 4, 1, 3, 2 it averages 2 and 3 to
// give 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace inkline::quality
