#ifndef INKLINE_PLUGIN_POLYLINEREDUCTION_H
#define INKLINE_PLUGIN_POLYLINEREDUCTION_H

#include <cstddef>
#include <vector>

// A point of a line in picture coordinates, in pixels.
struct tPicturePoint {
    double x = 0.0;
    double y = 0.0;
};

// The points a polyline needs to stay within `tolerance` pixels of the line through all of
// `points`: the indices, in order, of its two ends and, between two kept points, of the one
// farthest from the segment joining them for as long as one lies farther than `tolerance`. Every
// point dropped, and so the whole line through them, lies within `tolerance` of the line kept,
// and every point of the line kept within `tolerance` of the line through them. Fewer than
// three points are all kept.
std::vector<size_t> pointsToKeep(const std::vector<tPicturePoint>& points, double tolerance);

// The points where a line sampled along straight runs turns: the indices, in order, of its two
// ends and of the last point of each run of points that stays within `tolerance` pixels of the
// segment joining its ends (and of every 255th point of a longer run). For a small tolerance
// these are the corners of the line the samples were taken along.
std::vector<size_t> turningPoints(const std::vector<tPicturePoint>& points, double tolerance);

#endif
