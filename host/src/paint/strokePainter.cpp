#include "paint/strokePainter.h"

#include "render/surfaceRenderer.h"

#include <algorithm>
#include <cmath>

namespace host::paint {

namespace {

constexpr int kMaxSmoothingPasses = 64;
// A dab is hidden where the stored surface is nearer than the dab by more than this fraction
// of the dab's depth: a stroke drawn on a surface is not hidden by that surface itself.
constexpr float kDepthTolerance = 1e-3f;
// Dabs are placed at this fraction of their radius apart, and at least this many pixels.
constexpr double kDabSpacing = 0.25;
constexpr double kMinDabStep = 0.25;

struct ScreenPoint {
    double x, y, z;
    double along;  // path length up to here, in pixels
};

struct Dab {
    double x, y, z;
    double radius;    // pixels
    double softness;  // 0..1
    float color[3];
    float opacity;
};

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
        columnBegin_ = std::max<int>(data.left, static_cast<int>(std::floor(minX)));
        columnEnd_ = std::min<int>(data.right - 1, static_cast<int>(std::ceil(maxX)));
        rowBegin_ = std::max<int>(data.bottom, static_cast<int>(std::floor(minY)));
        rowEnd_ = std::min<int>(data.top - 1, static_cast<int>(std::ceil(maxY)));
        if (columnBegin_ > columnEnd_ || rowBegin_ > rowEnd_) return;
        width_ = static_cast<size_t>(columnEnd_ - columnBegin_ + 1);
        alpha_.assign(width_ * static_cast<size_t>(rowEnd_ - rowBegin_ + 1), 0.0f);
        color_.assign(alpha_.size() * 3, 0.0f);
    }

    void stamp(const Dab& dab) {
        if (alpha_.empty()) return;
        const double reach = dab.radius + 1.0;
        const int columnBegin = std::max(columnBegin_, static_cast<int>(std::floor(dab.x - reach)));
        const int columnEnd = std::min(columnEnd_, static_cast<int>(std::ceil(dab.x + reach)));
        const int rowBegin = std::max(rowBegin_, static_cast<int>(std::floor(dab.y - reach)));
        const int rowEnd = std::min(rowEnd_, static_cast<int>(std::ceil(dab.y + reach)));
        // The soft edge is at least a pixel wide, which anti-aliases a hard dab.
        const double fade = std::max(1.0, dab.softness * dab.radius);
        const float hiddenBeyond = static_cast<float>(dab.z) * (1.0f - kDepthTolerance);
        for (int row = rowBegin; row <= rowEnd; ++row) {
            for (int column = columnBegin; column <= columnEnd; ++column) {
                const double dx = column + 0.5 - dab.x;
                const double dy = row + 0.5 - dab.y;
                const double distance = std::sqrt(dx * dx + dy * dy);
                const double edge = std::clamp((dab.radius + 0.5 - distance) / fade, 0.0, 1.0);
                const float alpha = static_cast<float>(edge) * dab.opacity;
                if (alpha <= 0.0f) continue;
                if (data_.depthArr && data_.depthArr[framePixel(column, row)] < hiddenBeyond)
                    continue;
                const size_t local = static_cast<size_t>(row - rowBegin_) * width_ +
                                     static_cast<size_t>(column - columnBegin_);
                if (alpha <= alpha_[local]) continue;
                alpha_[local] = alpha;
                for (int c = 0; c < 3; ++c) color_[local * 3 + c] = dab.color[c];
            }
        }
    }

    // Lays the stroke over the image.
    void composite() const {
        if (!data_.rgbaArr) return;
        for (size_t local = 0; local < alpha_.size(); ++local) {
            const float a = alpha_[local];
            if (a <= 0.0f) continue;
            const int column = columnBegin_ + static_cast<int>(local % width_);
            const int row = rowBegin_ + static_cast<int>(local / width_);
            const size_t pixel = framePixel(column, row);
            float value[4];
            renderer::loadPixel(data_.rgbaArr, data_.bytesPerChannel, pixel, value);
            for (int c = 0; c < 3; ++c)
                value[c] = value[c] * (1.0f - a) + color_[local * 3 + c] * a;
            value[3] = value[3] + a * (1.0f - value[3]);
            renderer::storePixel(data_.rgbaArr, data_.bytesPerChannel, pixel, value);
        }
    }

private:
    size_t framePixel(int column, int row) const {
        return static_cast<size_t>(row - data_.bottom) * data_.xsize +
               static_cast<size_t>(column - data_.left);
    }

    const MRenderData& data_;
    int columnBegin_ = 0, columnEnd_ = -1, rowBegin_ = 0, rowEnd_ = -1;
    size_t width_ = 0;
    std::vector<float> alpha_;
    std::vector<float> color_;
};

Dab makeDab(const StrokeDrawing& stroke, const MRenderData& data, const ScreenPoint& at,
            double fraction) {
    const float pressure = pressureAt(stroke.pressure, fraction);
    const BrushLook& brush = stroke.brush;
    Dab dab{at.x,         at.y,           at.z,
            0.0,          brush.softness, {brush.color[0], brush.color[1], brush.color[2]},
            brush.opacity};
    double width = brush.width;
    switch (static_cast<PressureMapping>(stroke.pressureMapping)) {
        case PressureMapping::Scale:
        case PressureMapping::Width:
            // A round dab has no other extent to scale than its width.
            width *= pressure;
            break;
        case PressureMapping::Softness:
            dab.softness *= pressure;
            break;
        case PressureMapping::Color:
            for (float& c : dab.color) c *= pressure;
            break;
        case PressureMapping::Transparency:
            dab.opacity *= pressure;
            break;
        default:
            break;
    }
    const MFloatPoint screen(static_cast<float>(at.x), static_cast<float>(at.y),
                             static_cast<float>(at.z));
    const double unit = worldPerPixel(data, screen);
    dab.radius = unit > 0.0 ? std::max(0.0, width) * 0.5 / unit : 0.0;
    dab.softness = std::clamp(dab.softness, 0.0, 1.0);
    dab.opacity = std::clamp(dab.opacity, 0.0f, 1.0f);
    for (float& c : dab.color) c = std::clamp(c, 0.0f, 1.0f);
    return dab;
}

}  // namespace

void smoothPath(std::vector<MFloatPoint>& path, double smoothing) {
    if (!(smoothing > 0.0) || path.size() < 3) return;
    const int passes = std::min(kMaxSmoothingPasses, static_cast<int>(std::ceil(smoothing)));
    std::vector<MFloatPoint> previous;
    for (int pass = 0; pass < passes; ++pass) {
        const float weight = static_cast<float>(std::min(1.0, smoothing - pass)) * 0.5f;
        previous = path;
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const float average = (previous[i - 1][axis] + previous[i + 1][axis]) * 0.5f;
                path[i][axis] = previous[i][axis] + weight * (average - previous[i][axis]);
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

void paintStroke(const StrokeDrawing& stroke, const MRenderData& data) {
    if (stroke.path.empty() || data.xsize == 0 || data.ysize == 0) return;
    std::vector<ScreenPoint> screen;
    screen.reserve(stroke.path.size());
    for (const MFloatPoint& world : stroke.path) {
        MFloatPoint s;
        data.worldToScreen(world, s);
        // Points at or behind the eye have no place on the screen.
        if (!(s.z > 0.0f) || !std::isfinite(s.x) || !std::isfinite(s.y)) continue;
        const double along =
            screen.empty()
                ? 0.0
                : screen.back().along + std::hypot(s.x - screen.back().x, s.y - screen.back().y);
        screen.push_back({s.x, s.y, s.z, along});
    }
    if (screen.empty()) return;

    std::vector<Dab> dabs;
    const double total = screen.back().along;
    auto fractionAt = [total](double along) { return total > 0.0 ? along / total : 0.0; };
    dabs.push_back(makeDab(stroke, data, screen[0], 0.0));
    for (size_t i = 1; i < screen.size(); ++i) {
        const ScreenPoint& a = screen[i - 1];
        const ScreenPoint& b = screen[i];
        const double length = b.along - a.along;
        double done = 0.0;
        while (true) {
            done += std::max(kMinDabStep, dabs.back().radius * kDabSpacing);
            if (done >= length) break;
            const double t = done / length;
            const ScreenPoint at{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                                 a.z + t * (b.z - a.z), a.along + done};
            dabs.push_back(makeDab(stroke, data, at, fractionAt(at.along)));
        }
        // Every path point gets a dab of its own, so corners stay round.
        dabs.push_back(makeDab(stroke, data, b, fractionAt(b.along)));
    }
    Coverage coverage(data, dabs);
    for (const Dab& dab : dabs) coverage.stamp(dab);
    coverage.composite();
}

}  // namespace host::paint
