#ifndef INKLINE_BENCH_LINEQUALITY_LINEMETRICS_H
#define INKLINE_BENCH_LINEQUALITY_LINEMETRICS_H

#include <cstddef>
#include <unordered_map>
#include <vector>

// Measures of drawn lines in picture space: x to the right and y down, in pixels, the centre of
// pixel (column c, row r) at (c + 0.5, r + 0.5), as SVG files and pictures have it.
namespace inkline::quality {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

double distance(const Point2& a, const Point2& b);
double distanceToSegment(const Point2& p, const Point2& a, const Point2& b);
// Infinite for an empty polyline; the distance to the point for a one-point one.
double distanceToPolyline(const Point2& p, const std::vector<Point2>& polyline);

// Turns along the polyline sharper than `thresholdDegrees` (the angle between one segment's
// direction and the next's; 180 is a full reversal). Points closer than `minimumSegment` to the
// last point kept are merged into it, so that the two-decimal rounding of a file and repeated
// points make no turns. A closed polyline (last point on the first) is also measured where it
// closes.
int sharpTurnCount(const std::vector<Point2>& polyline, double thresholdDegrees,
                   double minimumSegment);

// A weighted point along a line: `weight` is the length of line it stands for, in pixels.
struct LineSample {
    Point2 at;
    double weight = 0.0;
};

// Samples at the middles of equal pieces no longer than `spacing` along each segment.
std::vector<LineSample> samplesAlong(const std::vector<Point2>& polyline, double spacing);

double polylineLength(const std::vector<Point2>& polyline);

// Nearest-distance queries against many points or segments, on a grid of square cells.
class NearestIndex {
public:
    // `reach` is the farthest distance a query needs; farther answers are +infinity.
    explicit NearestIndex(double reach);
    void addPoint(const Point2& p);
    void addSegment(const Point2& a, const Point2& b);
    void addPolyline(const std::vector<Point2>& polyline);
    // The distance to the nearest point or segment, or +infinity beyond the reach.
    double nearest(const Point2& p) const;
    bool empty() const { return segments_.empty(); }

private:
    struct Segment {
        Point2 a, b;
    };
    double reach_;
    std::vector<Segment> segments_;
    // Cell (packed column and row) -> the segments that pass through it.
    std::unordered_map<unsigned long long, std::vector<std::size_t>> cells_;
};

// The weight share of `samples` within `tolerance` of what `index` holds (1 for no samples).
double shareWithin(const std::vector<LineSample>& samples, const NearestIndex& index,
                   double tolerance);

double median(std::vector<double> values);

}  // namespace inkline::quality

#endif
