#include "paint/strokePainter.h"

#include "render/surfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host::paint {

namespace {

constexpr int kMaxSmoothingPasses = 64;
// A dab is hidden where the stored surface is nearer than the dab by more than this fraction
// of the dab's depth plus the dab's own radius: a line of some width lying on a surface pokes
// out of it by up to that radius, so the surface it lies on does not hide it.
constexpr float kDepthTolerance = 1e-3f;
// The depth test of a dab looks at the pixels this many pixels around its centre and keeps the
// dab when any of them lets it through: a line along a silhouette has background on one side.
constexpr int kVisibilityReach = 1;
// Dabs are placed at this fraction of their radius apart, and at least this many pixels.
constexpr double kDabSpacing = 0.25;
constexpr double kMinDabStep = 0.25;

struct ScreenPoint {
    double x, y, z;
    double fraction;  // along the path curve, for the pressure
};

struct Dab {
    double x, y, z;
    double radius;       // pixels
    double worldRadius;  // world units, for the depth test
    double softness;     // 0..1
    float color[3];
    float opacity;
};

// A pixel column or row from a screen coordinate, clamped before it becomes an int so that a
// point far off the screen cannot overflow.
int clampedPixel(double coordinate, int lowest, int highest) {
    return static_cast<int>(
        std::clamp(coordinate, static_cast<double>(lowest), static_cast<double>(highest)));
}

// World units per pixel at a screen point, through the frame's own mappings.
double worldPerPixel(const MRenderData& data, const MFloatPoint& screen) {
    MFloatPoint a;
    MFloatPoint b;
    data.screenToWorld(screen, a);
    data.screenToWorld(MFloatPoint(screen.x + 1.0f, screen.y, screen.z), b);
    return (b - a).length();
}

// Keeps the strongest dab per pixel over the box the stroke's dabs reach.
class Coverage {
public:
    Coverage(const MRenderData& data, const std::vector<Dab>& dabs) : data_(data) {
        double minX = data.right, maxX = data.left, minY = data.top, maxY = data.bottom;
        for (const Dab& dab : dabs) {
            const double reach = dab.radius + 1.0;
            minX = std::min(minX, dab.x - reach);
            maxX = std::max(maxX, dab.x + reach);
            minY = std::min(minY, dab.y - reach);
            maxY = std::max(maxY, dab.y + reach);
        }
        columnBegin_ = clampedPixel(std::floor(minX), data.left, data.right);
        columnEnd_ = clampedPixel(std::ceil(maxX), data.left - 1, data.right - 1);
        rowBegin_ = clampedPixel(std::floor(minY), data.bottom, data.top);
        rowEnd_ = clampedPixel(std::ceil(maxY), data.bottom - 1, data.top - 1);
        if (columnBegin_ > columnEnd_ || rowBegin_ > rowEnd_) return;
        width_ = static_cast<size_t>(columnEnd_ - columnBegin_ + 1);
        alpha_.assign(width_ * static_cast<size_t>(rowEnd_ - rowBegin_ + 1), 0.0f);
        color_.assign(alpha_.size() * 3, 0.0f);
    }

    void stamp(const Dab& dab) {
        if (alpha_.empty() || !visible(dab)) return;
        const double reach = dab.radius + 1.0;
        const int columnBegin =
            clampedPixel(std::floor(dab.x - reach), columnBegin_, columnEnd_ + 1);
        const int columnEnd = clampedPixel(std::ceil(dab.x + reach), columnBegin_ - 1, columnEnd_);
        const int rowBegin = clampedPixel(std::floor(dab.y - reach), rowBegin_, rowEnd_ + 1);
        const int rowEnd = clampedPixel(std::ceil(dab.y + reach), rowBegin_ - 1, rowEnd_);
        // The soft edge is at least a pixel wide, which anti-aliases a hard dab.
        const double fade = std::max(1.0, dab.softness * dab.radius);
        for (int row = rowBegin; row <= rowEnd; ++row) {
            for (int column = columnBegin; column <= columnEnd; ++column) {
                const double dx = column + 0.5 - dab.x;
                const double dy = row + 0.5 - dab.y;
                const double distance = std::sqrt(dx * dx + dy * dy);
                const double edge = std::clamp((dab.radius + 0.5 - distance) / fade, 0.0, 1.0);
                const float alpha = static_cast<float>(edge) * dab.opacity;
                const size_t local = static_cast<size_t>(row - rowBegin_) * width_ +
                                     static_cast<size_t>(column - columnBegin_);
                if (alpha <= alpha_[local]) continue;
                alpha_[local] = alpha;
                for (size_t c = 0; c < 3; ++c) color_[local * 3 + c] = dab.color[c];
            }
        }
    }

    // Lays the stroke over the strokes painted before it.
    void composite(LineLayer& lines) const {
        if (alpha_.empty()) return;
        lines.firstPainted = std::min(lines.firstPainted, framePixel(columnBegin_, rowBegin_));
        lines.lastPainted = std::max(lines.lastPainted, framePixel(columnEnd_, rowEnd_));
        for (size_t local = 0; local < alpha_.size(); ++local) {
            const float a = alpha_[local];
            if (a <= 0.0f) continue;
            const int column = columnBegin_ + static_cast<int>(local % width_);
            const int row = rowBegin_ + static_cast<int>(local / width_);
            float* value = &lines.rgba[framePixel(column, row) * 4];
            for (size_t c = 0; c < 3; ++c)
                value[c] = value[c] * (1.0f - a) + color_[local * 3 + c] * a;
            value[3] = value[3] * (1.0f - a) + a;
        }
    }

private:
    // Whether any pixel near the dab's centre (the nearest region pixels, for a centre outside
    // the region) has no surface in front of the dab.
    bool visible(const Dab& dab) const {
        if (!data_.depthArr) return true;
        const int column = clampedPixel(std::floor(dab.x), data_.left, data_.right - 1);
        const int row = clampedPixel(std::floor(dab.y), data_.bottom, data_.top - 1);
        const float hiddenBeyond =
            static_cast<float>(dab.z * (1.0 - kDepthTolerance) - dab.worldRadius);
        for (int r = std::max<int>(data_.bottom, row - kVisibilityReach);
             r <= std::min<int>(data_.top - 1, row + kVisibilityReach); ++r)
            for (int c = std::max<int>(data_.left, column - kVisibilityReach);
                 c <= std::min<int>(data_.right - 1, column + kVisibilityReach); ++c)
                if (!(data_.depthArr[framePixel(c, r)] < hiddenBeyond)) return true;
        return false;
    }

    // Index of a region pixel in the frame's buffers; 64-bit, as width times height of 16-bit
    // sizes overflows an int.
    size_t framePixel(int column, int row) const {
        return static_cast<size_t>(row - data_.bottom) * static_cast<size_t>(data_.xsize) +
               static_cast<size_t>(column - data_.left);
    }

    const MRenderData& data_;
    int columnBegin_ = 0, columnEnd_ = -1, rowBegin_ = 0, rowEnd_ = -1;
    size_t width_ = 0;
    std::vector<float> alpha_;
    std::vector<float> color_;
};

Dab makeDab(const StrokeDrawing& stroke, const MRenderData& data, const ScreenPoint& at) {
    const float pressure = pressureAt(stroke.pressure, at.fraction);
    const BrushLook& brush = stroke.brush;
    double width = brush.width;
    double softness = brush.softness;
    float color = 1.0f;
    float incandescence = 1.0f;
    float opacity = brush.opacity;
    switch (static_cast<PressureMapping>(stroke.pressureMapping)) {
        case PressureMapping::Scale:
        case PressureMapping::Width:
            width *= pressure;
            break;
        case PressureMapping::Softness:
            softness *= pressure;
            break;
        case PressureMapping::Color:
            color = pressure;
            break;
        case PressureMapping::Tranparency:
            opacity *= pressure;
            break;
        case PressureMapping::Incandescence:
            incandescence = pressure;
            break;
        default:
            break;
    }
    Dab dab{at.x,
            at.y,
            at.z,
            0.0,
            std::max(0.0, width) * 0.5,
            std::clamp(softness, 0.0, 1.0),
            {},
            std::clamp(opacity, 0.0f, 1.0f)};
    for (size_t c = 0; c < 3; ++c)
        dab.color[c] =
            std::clamp(brush.color[c] * color + brush.incandescence[c] * incandescence, 0.0f, 1.0f);
    const MFloatPoint screen(static_cast<float>(at.x), static_cast<float>(at.y),
                             static_cast<float>(at.z));
    const double unit = worldPerPixel(data, screen);
    dab.radius = unit > 0.0 ? dab.worldRadius / unit : 0.0;
    return dab;
}

ScreenPoint between(const ScreenPoint& a, const ScreenPoint& b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z),
            a.fraction + t * (b.fraction - a.fraction)};
}

// The part [t0, t1] of the screen segment a-b inside the region grown by `margin` pixels;
// false when none of it is.
bool clipToRegion(const MRenderData& data, const ScreenPoint& a, const ScreenPoint& b,
                  double margin, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double sides[4][2] = {{-dx, a.x - (data.left - margin)},
                                {dx, (data.right + margin) - a.x},
                                {-dy, a.y - (data.bottom - margin)},
                                {dy, (data.top + margin) - a.y}};
    for (const auto& [p, q] : sides) {
        if (p == 0.0) {
            if (q < 0.0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

// The dabs of one run of screen points, only where they can reach the region: a path may run
// far off the screen, and stepping along all of it would never end.
void addRunDabs(const StrokeDrawing& stroke, const MRenderData& data,
                const std::vector<ScreenPoint>& run, std::vector<Dab>& dabs) {
    const double regionDiagonal =
        std::hypot(static_cast<double>(data.xsize), static_cast<double>(data.ysize));
    if (run.size() == 1) {
        const Dab dab = makeDab(stroke, data, run[0]);
        double t0, t1;
        if (clipToRegion(data, run[0], run[0], dab.radius + 1.0, t0, t1)) dabs.push_back(dab);
        return;
    }
    bool joined = false;  // whether the segment before ended with a dab at this one's start
    for (size_t i = 1; i < run.size(); ++i) {
        const ScreenPoint& a = run[i - 1];
        const ScreenPoint& b = run[i];
        const Dab first = makeDab(stroke, data, a);
        const Dab last = makeDab(stroke, data, b);
        const double margin = std::min(std::max(first.radius, last.radius), regionDiagonal) + 1.0;
        double t0, t1;
        if (!clipToRegion(data, a, b, margin, t0, t1)) {
            joined = false;
            continue;
        }
        // Every path point gets a dab of its own, so corners stay round.
        const Dab start = t0 > 0.0 ? makeDab(stroke, data, between(a, b, t0)) : first;
        if (!joined || t0 > 0.0) dabs.push_back(start);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double end = t1 * length;
        double done = t0 * length;
        double radius = start.radius;
        while (true) {
            done += std::max(kMinDabStep, radius * kDabSpacing);
            if (done >= end) break;
            dabs.push_back(makeDab(stroke, data, between(a, b, done / length)));
            radius = dabs.back().radius;
        }
        dabs.push_back(t1 < 1.0 ? makeDab(stroke, data, between(a, b, t1)) : last);
        joined = t1 >= 1.0;
    }
}

}  // namespace

void smoothPath(std::vector<PathPoint>& path, double smoothing) {
    if (!(smoothing > 0.0) || path.size() < 3) return;
    const int passes = std::min(kMaxSmoothingPasses, static_cast<int>(std::ceil(smoothing)));
    std::vector<PathPoint> previous;
    for (int pass = 0; pass < passes; ++pass) {
        const float weight = static_cast<float>(std::min(1.0, smoothing - pass)) * 0.5f;
        previous = path;
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const float here = previous[i].world[axis];
                const float average =
                    (previous[i - 1].world[axis] + previous[i + 1].world[axis]) * 0.5f;
                path[i].world[axis] = here + weight * (average - here);
            }
        }
    }
}

float pressureAt(const std::vector<float>& pressure, double fraction) {
    if (pressure.empty()) return 1.0f;
    if (pressure.size() == 1) return pressure[0];
    const double position =
        std::clamp(fraction, 0.0, 1.0) * static_cast<double>(pressure.size() - 1);
    const size_t index = std::min(static_cast<size_t>(position), pressure.size() - 2);
    const double t = position - static_cast<double>(index);
    return static_cast<float>(pressure[index] * (1.0 - t) + pressure[index + 1] * t);
}

LineLayer::LineLayer(const MRenderData& data)
    : rgba(static_cast<size_t>(data.xsize) * data.ysize * 4, 0.0f), firstPainted(rgba.size()) {}

void compositeLines(const LineLayer& lines, const MRenderData& data) {
    if (!data.rgbaArr) return;
    const size_t pixels =
        std::min(lines.rgba.size() / 4, static_cast<size_t>(data.xsize) * data.ysize);
    const size_t end = std::min(pixels, lines.lastPainted + 1);
    for (size_t pixel = lines.firstPainted; pixel < end; ++pixel) {
        const float* line = &lines.rgba[pixel * 4];
        const float a = line[3];
        if (a <= 0.0f) continue;
        float value[4];
        renderer::loadPixel(data.rgbaArr, data.bytesPerChannel, pixel, value);
        // Premultiplied over: the same as each stroke laid over the image in turn.
        for (size_t c = 0; c < 3; ++c) value[c] = value[c] * (1.0f - a) + line[c];
        value[3] = value[3] + a * (1.0f - value[3]);
        renderer::storePixel(data.rgbaArr, data.bytesPerChannel, pixel, value);
    }
}

void paintStroke(const StrokeDrawing& stroke, const MRenderData& data) {
    LineLayer lines(data);
    paintStroke(stroke, data, lines);
    compositeLines(lines, data);
}

void paintStroke(const StrokeDrawing& stroke, const MRenderData& data, LineLayer& lines) {
    if (stroke.path.empty() || data.xsize == 0 || data.ysize == 0) return;
    std::vector<Dab> dabs;
    std::vector<ScreenPoint> run;
    for (const PathPoint& point : stroke.path) {
        MFloatPoint s;
        data.worldToScreen(point.world, s);
        // Points at or behind the eye have no place on the screen: the path breaks there.
        if (!(s.z > 0.0f) || !std::isfinite(s.x) || !std::isfinite(s.y)) {
            if (!run.empty()) addRunDabs(stroke, data, run, dabs);
            run.clear();
            continue;
        }
        run.push_back({s.x, s.y, s.z, point.fraction});
    }
    if (!run.empty()) addRunDabs(stroke, data, run, dabs);
    if (dabs.empty()) return;
    Coverage coverage(data, dabs);
    for (const Dab& dab : dabs) coverage.stamp(dab);
    coverage.composite(lines);
}

}  // namespace host::paint
