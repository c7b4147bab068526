#ifndef INKLINE_BENCH_LINEQUALITY_DRAWNLINES_H
#define INKLINE_BENCH_LINEQUALITY_DRAWNLINES_H

#include "bench/lineQuality/lineMetrics.h"

#include <string>
#include <vector>

namespace inkline::quality {

// One unbroken line of a stroke as drawn: its points and the width of each segment, pixels.
struct DrawnRun {
    std::vector<Point2> points;
    std::vector<double> segmentWidths;  // points.size() - 1 of them
};

// A frame's outlines as an SVG file holds them: one stroke per element that holds polylines,
// each stroke's polylines joined into runs where one starts at the point the one before ends
// (a stroke is cut into polylines wherever its width changes).
struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<std::vector<DrawnRun>> strokes;
    std::size_t pointCount = 0;  // the points the file lists
};

// Reads the polylines of an SVG document's text. False, with a reason, for text that is no SVG
// document or a polyline whose points cannot be read.
bool parseDrawing(const std::string& text, Drawing& drawing, std::string& error);
bool readDrawing(const std::string& path, Drawing& drawing, std::string& error);

// Every run of the drawing, with the stroke's place.
std::vector<const DrawnRun*> allRuns(const Drawing& drawing);

}  // namespace inkline::quality

#endif
