#include "paint/strokePainter.h"

#include "render/surfaceRenderer.h"
#include "renderFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using host::paint::PathPoint;
using host::paint::PressureMapping;
using host::paint::StrokeDrawing;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// An orthographic camera one world unit per 10 pixels: a 64 x 48 picture of the plane z = 0
// from x = -3.2 to 3.2 and y = -2.4 to 2.4, seen from z = 10 (screen depth 10 on the plane).
std::unique_ptr<host::RenderFrame> canvas(unsigned short bytesPerChannel = 1) {
    return rendertest::makeFrame(
        rendertest::orthoCamera(MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 0), 6.4f), kWidth, kHeight,
        bytesPerChannel);
}

// A path through the points, evenly spread over the curve parameter.
std::vector<PathPoint> pathThrough(const std::vector<MFloatPoint>& points) {
    std::vector<PathPoint> path;
    for (size_t i = 0; i < points.size(); ++i)
        path.push_back(
            {points[i], points.size() > 1 ? double(i) / double(points.size() - 1) : 0.0});
    return path;
}

// A horizontal red stroke across the middle of the canvas, 0.6 world units (6 pixels) wide,
// from pixel column 7 to 57.
StrokeDrawing horizontalStroke() {
    StrokeDrawing stroke;
    stroke.path = pathThrough({MFloatPoint(-2.5f, 0.0f, 0.0f), MFloatPoint(2.5f, 0.0f, 0.0f)});
    stroke.brush.width = 0.6;
    stroke.brush.softness = 0.0f;
    stroke.brush.color[0] = 1.0f;
    return stroke;
}

float alphaAt(const host::RenderFrame& frame, int column, int row) {
    float value[4];
    rendertest::framePixel(frame, column, row, value);
    return value[3];
}

// The stroke's width at a column: the summed coverage across it, in pixels.
float widthAt(const host::RenderFrame& frame, int column) {
    float sum = 0.0f;
    for (int row = 0; row < kHeight; ++row) sum += alphaAt(frame, column, row);
    return sum;
}

std::unique_ptr<host::RenderFrame> painted(const StrokeDrawing& stroke) {
    auto frame = canvas();
    if (frame) host::paint::paintStroke(stroke, frame->data());
    return frame;
}

TEST(StrokePainter, PressureDrivesItsMappedProperty) {
    struct Case {
        const char* name;
        PressureMapping mapping;
        float width;  // pixels across at the middle column
        float red;    // the stroke's own colour
        float alpha;  // its coverage at the middle pixel
    } cases[] = {
        {"off", PressureMapping::Off, 6.0f, 0.8f, 1.0f},
        {"width", PressureMapping::Width, 3.0f, 0.8f, 1.0f},
        {"scale", PressureMapping::Scale, 3.0f, 0.8f, 1.0f},
        {"colour", PressureMapping::Color, 6.0f, 0.6f, 1.0f},
        {"incandescence", PressureMapping::Incandescence, 6.0f, 0.6f, 1.0f},
        {"transparency", PressureMapping::Tranparency, 3.0f, 0.8f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeDrawing stroke = horizontalStroke();
        stroke.brush.color[0] = 0.4f;
        stroke.brush.incandescence[0] = 0.4f;
        stroke.pressure = {0.5f, 0.5f, 0.5f};
        stroke.pressureMapping = static_cast<int>(c.mapping);
        auto frame = painted(stroke);
        ASSERT_TRUE(frame);
        EXPECT_NEAR(widthAt(*frame, 32), c.width, 0.15f);
        float middle[4];
        rendertest::framePixel(*frame, 32, 24, middle);
        EXPECT_NEAR(middle[0], c.red * c.alpha, 1.5f / 255.0f);
        EXPECT_NEAR(middle[3], c.alpha, 1.5f / 255.0f);
        // Nothing beyond the ends, plus the radius.
        EXPECT_EQ(alphaAt(*frame, 2, 24), 0.0f);
        EXPECT_EQ(alphaAt(*frame, 61, 24), 0.0f);
        EXPECT_GT(alphaAt(*frame, 8, 24), 0.4f);
    }
}

// Pressure on a property a flat stroke cannot show, or on no property the host knows, is
// accepted and draws exactly what no pressure does.
TEST(StrokePainter, MappingsAFlatStrokeCannotShowChangeNothing) {
    StrokeDrawing stroke = horizontalStroke();
    auto unpressed = painted(stroke);
    ASSERT_TRUE(unpressed);
    const std::vector<unsigned char> expected(unpressed->image(),
                                              unpressed->image() + unpressed->imageSize());
    stroke.pressure = {0.25f, 0.0f};
    for (const PressureMapping mapping :
         {PressureMapping::TubeWidth, PressureMapping::TubeLength, PressureMapping::GlowSpread,
          PressureMapping::TubesPerStep, PressureMapping::Elevation, PressureMapping::Azimuth,
          PressureMapping::PathFollow, PressureMapping::PathAttract, PressureMapping::Random,
          PressureMapping::Wiggle, PressureMapping::Curl, PressureMapping::Noise,
          PressureMapping::Turbulence, PressureMapping::NumTwigs, PressureMapping::NumLeaves,
          PressureMapping::NumPetals, PressureMapping::SurfaceOffset,
          static_cast<PressureMapping>(24), static_cast<PressureMapping>(-1)}) {
        stroke.pressureMapping = static_cast<int>(mapping);
        auto frame = painted(stroke);
        ASSERT_TRUE(frame);
        EXPECT_EQ(std::vector<unsigned char>(frame->image(), frame->image() + frame->imageSize()),
                  expected)
            << "mapping " << stroke.pressureMapping;
    }
}

// Softness widens the fade at the dab's edge, so the edge pixel is partly covered and the
// centre still fully; pressure scales the softness.
TEST(StrokePainter, SoftnessFadesTheEdge) {
    StrokeDrawing stroke = horizontalStroke();
    stroke.brush.width = 1.2;
    auto hard = painted(stroke);
    stroke.brush.softness = 1.0f;
    auto soft = painted(stroke);
    stroke.pressureMapping = static_cast<int>(PressureMapping::Softness);
    stroke.pressure = {0.0f};
    auto pressed = painted(stroke);
    ASSERT_TRUE(hard && soft && pressed);
    EXPECT_NEAR(alphaAt(*hard, 32, 24), 1.0f, 1e-6f);
    EXPECT_GT(alphaAt(*soft, 32, 24), 0.9f);
    // Five pixels from the centre line: just inside a 6-pixel radius.
    EXPECT_NEAR(alphaAt(*hard, 32, 29), 1.0f, 1e-6f);
    EXPECT_LT(alphaAt(*soft, 32, 29), 0.5f);
    EXPECT_NEAR(alphaAt(*pressed, 32, 29), 1.0f, 1e-6f);
}

// Pressure values are spread over the curve parameter, not over the drawn length: with a short
// first span and a long second one, the middle value sits at the end of the short span.
TEST(StrokePainter, PressureFollowsTheCurveParameter) {
    StrokeDrawing stroke = horizontalStroke();
    stroke.path = pathThrough({MFloatPoint(-2.5f, 0.0f, 0.0f), MFloatPoint(-1.5f, 0.0f, 0.0f),
                               MFloatPoint(2.5f, 0.0f, 0.0f)});
    stroke.brush.width = 1.0;
    stroke.pressure = {0.2f, 1.0f, 0.2f};
    stroke.pressureMapping = static_cast<int>(PressureMapping::Width);
    auto frame = painted(stroke);
    ASSERT_TRUE(frame);
    // Column 17 is x = -1.45 (fraction 0.5 + 0.05 / 4 / 2); column 37 is x = 0.55 (fraction
    // 0.756): the widths are 10 * pressure pixels.
    EXPECT_NEAR(widthAt(*frame, 17), 10.0f * (1.0f - 0.8f * 0.025f), 0.6f);
    EXPECT_NEAR(widthAt(*frame, 37), 10.0f * (1.0f - 0.8f * 0.5125f), 0.6f);
    EXPECT_FLOAT_EQ(host::paint::pressureAt(stroke.pressure, 0.25), 0.6f);
    EXPECT_FLOAT_EQ(host::paint::pressureAt({}, 0.5), 1.0f);
    EXPECT_FLOAT_EQ(host::paint::pressureAt({0.3f}, 0.9), 0.3f);
}

// Bands of surface at set depths under a horizontal stroke at depth 10: a surface nearer than
// the stroke hides it; one at the stroke's depth (the stroke lies on it) or behind does not.
TEST(StrokePainter, DepthBufferHidesStrokesBehindSurfaces) {
    auto frame = canvas();
    ASSERT_TRUE(frame);
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            frame->depth()[row * kWidth + column] = column < 20   ? 5.0f
                                                    : column < 40 ? 10.0f
                                                                  : 15.0f;
    host::paint::paintStroke(horizontalStroke(), frame->data());
    EXPECT_EQ(widthAt(*frame, 12), 0.0f);
    EXPECT_NEAR(widthAt(*frame, 30), 6.0f, 0.15f);
    EXPECT_NEAR(widthAt(*frame, 50), 6.0f, 0.15f);
}

// A ball of radius 1.5 (15 pixels) at the origin, its depth written as the renderer would:
// the silhouette circle (at depth 10) shows whole although half of the line lies over the ball,
// which is nearer there; a circle on the ball's visible face shows; the same circle on its far
// face is hidden.
TEST(StrokePainter, LinesOnAVisibleSurfaceShowAndLinesBehindItDoNot) {
    constexpr float kRadius = 1.5f;
    struct Case {
        const char* name;
        float circleRadius;  // world units
        float circleZ;
        bool shows;
    } cases[] = {
        {"silhouette", kRadius, 0.0f, true},
        {"front face", 0.9f, 1.2f, true},
        {"far face", 0.9f, -1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = canvas();
        ASSERT_TRUE(frame);
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const float x = (column + 0.5f - 32.0f) / 10.0f, y = (row + 0.5f - 24.0f) / 10.0f;
                const float inside = kRadius * kRadius - x * x - y * y;
                frame->depth()[row * kWidth + column] =
                    inside >= 0.0f ? 10.0f - std::sqrt(inside)
                                   : std::numeric_limits<float>::infinity();
            }
        }
        StrokeDrawing stroke = horizontalStroke();
        stroke.brush.width = 0.3;
        std::vector<MFloatPoint> circle;
        for (int i = 0; i <= 64; ++i) {
            const double angle = 2.0 * M_PI * i / 64;
            circle.emplace_back(static_cast<float>(c.circleRadius * std::cos(angle)),
                                static_cast<float>(c.circleRadius * std::sin(angle)), c.circleZ);
        }
        stroke.path = pathThrough(circle);
        host::paint::paintStroke(stroke, frame->data());
        // Pixels on the circle, and one pixel inside and outside it.
        for (int i = 0; i < 16; ++i) {
            const double angle = 2.0 * M_PI * (i + 0.5) / 16;
            for (const double offset : {-0.1, 0.0, 0.1}) {
                const double r = (c.circleRadius + offset) * 10.0;
                const int column = static_cast<int>(std::floor(32.0 + r * std::cos(angle)));
                const int row = static_cast<int>(std::floor(24.0 + r * std::sin(angle)));
                const float alpha = alphaAt(*frame, column, row);
                if (c.shows)
                    EXPECT_GT(alpha, 0.5f) << "column " << column << " row " << row;
                else
                    EXPECT_EQ(alpha, 0.0f) << "column " << column << " row " << row;
            }
        }
    }
}

// Overlapping dabs of a half-transparent stroke do not build up; a second stroke over it does.
TEST(StrokePainter, DabsOfOneStrokeDoNotBuildUp) {
    auto frame = canvas();
    ASSERT_TRUE(frame);
    StrokeDrawing stroke = horizontalStroke();
    stroke.brush.opacity = 0.5f;
    host::paint::paintStroke(stroke, frame->data());
    EXPECT_NEAR(alphaAt(*frame, 32, 24), 0.5f, 1.0f / 255.0f);
    host::paint::paintStroke(stroke, frame->data());
    EXPECT_NEAR(alphaAt(*frame, 32, 24), 0.75f, 1.0f / 255.0f);
}

// Two-byte frames keep the finer value; a region that does not start at the image corner is
// addressed from its own corner. The stroke's colour is 0.3 at full coverage.
TEST(StrokePainter, OneAndTwoBytesPerChannelAndRegions) {
    struct Case {
        const char* name;
        unsigned short bytesPerChannel;
        host::RenderRegion region;
        float tolerance;
    } cases[] = {
        {"one byte", 1, {0, 64, 0, 48}, 0.5f / 255.0f + 1e-6f},
        {"two bytes", 2, {0, 64, 0, 48}, 0.5f / 65535.0f + 1e-6f},
        {"two bytes, region", 2, {10, 50, 12, 40}, 0.5f / 65535.0f + 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto frame = host::RenderFrame::create(
            rendertest::orthoCamera(MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 0), 6.4f), kWidth,
            kHeight, c.region, c.bytesPerChannel, &error);
        ASSERT_TRUE(frame) << error;
        StrokeDrawing stroke = horizontalStroke();
        stroke.brush.color[0] = 0.3f;
        host::paint::paintStroke(stroke, frame->data());
        // Image column 32, row 24 in region coordinates; the region's left edge stays clear
        // but for the stroke running through it.
        float middle[4];
        rendertest::framePixel(*frame, 32 - c.region.left, 24 - c.region.bottom, middle);
        EXPECT_NEAR(middle[0], 0.3f, c.tolerance);
        EXPECT_NEAR(middle[3], 1.0f, c.tolerance);
        float above[4];
        rendertest::framePixel(*frame, 32 - c.region.left, 30 - c.region.bottom, above);
        EXPECT_EQ(above[3], 0.0f);
    }
}

TEST(StrokePainter, SmoothingPullsCornersInAndKeepsEnds) {
    std::vector<PathPoint> path =
        pathThrough({MFloatPoint(0, 0, 0), MFloatPoint(1, 1, 0), MFloatPoint(2, 0, 0)});
    host::paint::smoothPath(path, 0.0);
    EXPECT_FLOAT_EQ(path[1].world.y, 1.0f);
    host::paint::smoothPath(path, 1.0);
    EXPECT_FLOAT_EQ(path[1].world.y, 0.5f);
    host::paint::smoothPath(path, 0.5);
    EXPECT_FLOAT_EQ(path[1].world.y, 0.375f);
    EXPECT_FLOAT_EQ(path[0].world.x, 0.0f);
    EXPECT_FLOAT_EQ(path[2].world.x, 2.0f);
    EXPECT_DOUBLE_EQ(path[1].fraction, 0.5);
}

// Empty paths, single points, points behind the eye and points far off the screen draw what
// they can and no more.
TEST(StrokePainter, DegeneratePathsAreSafe) {
    auto frame = rendertest::makeFrame(
        rendertest::unitCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0)), 32, 32);
    ASSERT_TRUE(frame);
    StrokeDrawing stroke = horizontalStroke();
    stroke.path = {};
    host::paint::paintStroke(stroke, frame->data());
    stroke.path = pathThrough({MFloatPoint(0, 0, 0)});
    host::paint::paintStroke(stroke, frame->data());
    EXPECT_GT(alphaAt(*frame, 16, 16), 0.5f);

    // A path wholly behind the eye, and one that passes behind it between two visible points:
    // the path breaks there rather than joining the two across the picture.
    stroke.brush.color[1] = 1.0f;
    stroke.brush.width = 0.1;
    stroke.path = pathThrough({MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 6)});
    host::paint::paintStroke(stroke, frame->data());
    stroke.path =
        pathThrough({MFloatPoint(-0.5f, -1, 0), MFloatPoint(0, -1, 10), MFloatPoint(0.5f, -1, 0)});
    host::paint::paintStroke(stroke, frame->data());
    float value[4];
    rendertest::framePixel(*frame, 16, 16, value);
    EXPECT_EQ(value[1], 0.0f);
    rendertest::framePixel(*frame, 16, 9, value);
    EXPECT_EQ(value[1], 0.0f) << "nothing between the two visible ends";

    // A span from the middle to a point a million units off to the right: the part on the
    // picture is drawn, and the painter does not step along the rest.
    auto wide = canvas();
    ASSERT_TRUE(wide);
    stroke = horizontalStroke();
    stroke.path = pathThrough({MFloatPoint(0, 0, 0), MFloatPoint(1.0e6f, 0, 0)});
    host::paint::paintStroke(stroke, wide->data());
    EXPECT_EQ(alphaAt(*wide, 26, 24), 0.0f);
    EXPECT_NEAR(alphaAt(*wide, 40, 24), 1.0f, 1e-6f);
    EXPECT_NEAR(alphaAt(*wide, 63, 24), 1.0f, 1e-6f);
}

}  // namespace

namespace {

// Strokes painted once into a line layer and laid over the frame give the frame each stroke
// laid over it in turn gives (to within a step of the channels' rounding), over a background
// of several colours and coverages, translucent overlapping strokes included; the layer alone
// holds the strokes premultiplied, clear elsewhere.
TEST(StrokePainter, ALineLayerLaidOverOnceMatchesStrokesLaidOverInTurn) {
    std::vector<StrokeDrawing> strokes(3, horizontalStroke());
    strokes[1].path = pathThrough({MFloatPoint(0.0f, -2.0f, 0.0f), MFloatPoint(0.3f, 2.0f, 0.0f)});
    strokes[1].brush.color[0] = 0.1f;
    strokes[1].brush.color[2] = 0.9f;
    strokes[1].brush.opacity = 0.5f;
    strokes[2].path = pathThrough({MFloatPoint(-2.0f, -1.5f, 0.0f), MFloatPoint(1.5f, 0.4f, 0.0f)});
    strokes[2].brush.color[1] = 0.7f;
    strokes[2].brush.softness = 0.6f;
    for (const unsigned short bytes : {1, 2}) {
        SCOPED_TRACE(bytes);
        auto inTurn = canvas(bytes);
        auto once = canvas(bytes);
        ASSERT_TRUE(inTurn && once);
        const MRenderData& data = once->data();
        const size_t pixels = static_cast<size_t>(data.xsize) * data.ysize;
        for (size_t p = 0; p < pixels; ++p) {
            const float background[4] = {(p % 7) / 7.0f, (p % 5) / 5.0f, 0.4f, (p % 3) / 2.0f};
            host::renderer::storePixel(inTurn->image(), bytes, p, background);
            host::renderer::storePixel(once->image(), bytes, p, background);
        }
        for (const StrokeDrawing& stroke : strokes)
            host::paint::paintStroke(stroke, inTurn->data());
        host::paint::LineLayer lines(data);
        for (const StrokeDrawing& stroke : strokes) host::paint::paintStroke(stroke, data, lines);
        host::paint::compositeLines(lines, data);

        const float step = bytes == 2 ? 4.0f / 65535.0f : 2.0f / 255.0f;
        size_t covered = 0;
        for (size_t p = 0; p < pixels; ++p) {
            float a[4], b[4];
            host::renderer::loadPixel(inTurn->image(), bytes, p, a);
            host::renderer::loadPixel(once->image(), bytes, p, b);
            for (int c = 0; c < 4; ++c) ASSERT_NEAR(a[c], b[c], step) << "pixel " << p << " " << c;
            const float* line = &lines.rgba[p * 4];
            covered += line[3] > 0.0f;
            for (int c = 0; c < 3; ++c) ASSERT_LE(line[c], line[3] + 1e-6f) << "premultiplied";
        }
        EXPECT_GT(covered, 300u);
        EXPECT_LT(covered, pixels / 2) << "the layer is clear away from the strokes";
    }
}

}  // namespace
