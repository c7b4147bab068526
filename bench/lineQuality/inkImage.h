#ifndef INKLINE_BENCH_LINEQUALITY_INKIMAGE_H
#define INKLINE_BENCH_LINEQUALITY_INKIMAGE_H

#include "bench/lineQuality/drawnLines.h"
#include "bench/lineQuality/lineMetrics.h"

#include <vector>

namespace inkline::quality {

// A value per pixel, rows from the top down (picture space).
template <class T>
struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<T> values;

    PixelGrid() = default;
    PixelGrid(int w, int h, T fill) : width(w), height(h), values(size_t(w) * size_t(h), fill) {}
    T& at(int column, int row) { return values[size_t(row) * size_t(width) + size_t(column)]; }
    const T& at(int column, int row) const {
        return values[size_t(row) * size_t(width) + size_t(column)];
    }
    static Point2 centre(int column, int row) { return {column + 0.5, row + 0.5}; }
};

// How much of each pixel ink covers, 0 to 1.
using InkCoverage = PixelGrid<float>;

// The ink of a drawing, each segment a line of its width with round ends: a pixel is covered by
// the share of a one-pixel band across the line's edge that lies inside it.
InkCoverage rasteriseDrawing(const Drawing& drawing);

double totalInk(const InkCoverage& ink);

// Distances from pixel centres to the nearest of a set of points, up to `reach` (farther
// pixels hold `reach`).
class DistanceField {
public:
    DistanceField(int width, int height, double reach);
    void addPoint(const Point2& p);
    // Every pixel whose coverage is at least `threshold`, at its centre.
    void addInk(const InkCoverage& ink, float threshold);
    double at(int column, int row) const { return grid_.at(column, row); }
    double reach() const { return reach_; }

private:
    PixelGrid<float> grid_;
    double reach_;
};

// Groups of 8-connected marked pixels, with the sum of `weights` over each group.
std::vector<double> connectedWeights(const PixelGrid<unsigned char>& marked,
                                     const InkCoverage& weights);

}  // namespace inkline::quality

#endif
