#include "paint/strokePainter.h"

#include "renderFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using host::paint::PressureMapping;
using host::paint::StrokeDrawing;

// An orthographic camera one world unit per 10 pixels: a 64 x 48 picture of the plane z = 0
// from x = -3.2 to 3.2 and y = -2.4 to 2.4.
std::unique_ptr<host::RenderFrame> canvas() {
    return rendertest::makeFrame(
        rendertest::orthoCamera(MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 0), 6.4f), 64, 48);
}

// A horizontal stroke across the middle of the canvas, 0.6 world units (6 pixels) wide.
StrokeDrawing horizontalStroke() {
    StrokeDrawing stroke;
    stroke.path = {MFloatPoint(-2.5f, 0.0f, 0.0f), MFloatPoint(2.5f, 0.0f, 0.0f)};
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
    for (int row = 0; row < 48; ++row) sum += alphaAt(frame, column, row);
    return sum;
}

TEST(StrokePainter, PressureDrivesItsMappedProperty) {
    struct Case {
        const char* name;
        PressureMapping mapping;
        float width;  // pixels across at the middle column
        float red;    // colour of the stroke's middle pixel
        float alpha;  // its coverage
    } cases[] = {
        {"off", PressureMapping::Off, 6.0f, 1.0f, 1.0f},
        {"width", PressureMapping::Width, 3.0f, 1.0f, 1.0f},
        {"scale", PressureMapping::Scale, 3.0f, 1.0f, 1.0f},
        {"colour", PressureMapping::Color, 6.0f, 0.5f, 1.0f},
        {"transparency", PressureMapping::Transparency, 3.0f, 1.0f, 0.5f},
        // Mappings the painter does not draw are accepted and change nothing.
        {"glow", static_cast<PressureMapping>(7), 6.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = canvas();
        ASSERT_TRUE(frame);
        StrokeDrawing stroke = horizontalStroke();
        stroke.pressure = {0.5f, 0.5f, 0.5f};
        stroke.pressureMapping = static_cast<int>(c.mapping);
        host::paint::paintStroke(stroke, frame->data());
        EXPECT_NEAR(widthAt(*frame, 32), c.width, 0.15f);
        float middle[4];
        rendertest::framePixel(*frame, 32, 24, middle);
        EXPECT_NEAR(middle[0], c.red * c.alpha, 1.5f / 255.0f);
        EXPECT_NEAR(middle[3], c.alpha, 1.5f / 255.0f);
        // Nothing beyond the ends: the stroke runs from pixel 7 to 57, plus its radius.
        EXPECT_EQ(alphaAt(*frame, 2, 24), 0.0f);
        EXPECT_EQ(alphaAt(*frame, 61, 24), 0.0f);
        EXPECT_GT(alphaAt(*frame, 8, 24), 0.4f);
    }
}

// Softness widens the fade at the dab's edge, so the edge pixel is partly covered and the
// centre still fully; pressure scales the softness.
TEST(StrokePainter, SoftnessFadesTheEdge) {
    auto hard = canvas();
    auto soft = canvas();
    auto pressed = canvas();
    ASSERT_TRUE(hard && soft && pressed);
    StrokeDrawing stroke = horizontalStroke();
    stroke.brush.width = 1.2;
    host::paint::paintStroke(stroke, hard->data());
    stroke.brush.softness = 1.0f;
    host::paint::paintStroke(stroke, soft->data());
    stroke.pressureMapping = static_cast<int>(PressureMapping::Softness);
    stroke.pressure = {0.0f};
    host::paint::paintStroke(stroke, pressed->data());
    EXPECT_NEAR(alphaAt(*hard, 32, 24), 1.0f, 1e-6f);
    EXPECT_GT(alphaAt(*soft, 32, 24), 0.9f);
    // Five pixels from the centre line: just inside a 6-pixel radius.
    EXPECT_NEAR(alphaAt(*hard, 32, 29), 1.0f, 1e-6f);
    EXPECT_LT(alphaAt(*soft, 32, 29), 0.5f);
    EXPECT_NEAR(alphaAt(*pressed, 32, 29), 1.0f, 1e-6f);
}

// Pressure rising along the stroke widens it from start to end.
TEST(StrokePainter, PressureIsSpreadAlongThePath) {
    auto frame = canvas();
    ASSERT_TRUE(frame);
    StrokeDrawing stroke = horizontalStroke();
    stroke.brush.width = 1.0;
    stroke.pressure = {0.2f, 1.0f};
    stroke.pressureMapping = static_cast<int>(PressureMapping::Width);
    host::paint::paintStroke(stroke, frame->data());
    // At a fraction f of the way the width is 10 * (0.2 + 0.8 f) pixels.
    for (const int column : {12, 32, 52}) {
        const float fraction = (column + 0.5f - 7.0f) / 50.0f;
        EXPECT_NEAR(widthAt(*frame, column), 10.0f * (0.2f + 0.8f * fraction), 0.6f) << column;
    }
    EXPECT_FLOAT_EQ(host::paint::pressureAt(stroke.pressure, 0.5), 0.6f);
    EXPECT_FLOAT_EQ(host::paint::pressureAt({}, 0.5), 1.0f);
}

// A surface in front of the stroke hides it; one behind does not; one the stroke lies on
// does not either.
TEST(StrokePainter, DepthBufferHidesStrokesBehindSurfaces) {
    auto frame = canvas();
    ASSERT_TRUE(frame);
    // The stroke is at depth 10. Columns 0..19 hold a surface at depth 5 (in front), 20..39 one
    // at 10 (the stroke's own), 40..63 one at 15 (behind).
    for (int row = 0; row < 48; ++row)
        for (int column = 0; column < 64; ++column)
            frame->depth()[row * 64 + column] = column < 20 ? 5.0f : column < 40 ? 10.0f : 15.0f;
    host::paint::paintStroke(horizontalStroke(), frame->data());
    EXPECT_EQ(widthAt(*frame, 12), 0.0f);
    EXPECT_NEAR(widthAt(*frame, 30), 6.0f, 0.15f);
    EXPECT_NEAR(widthAt(*frame, 50), 6.0f, 0.15f);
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

TEST(StrokePainter, SmoothingPullsCornersInAndKeepsEnds) {
    std::vector<MFloatPoint> path = {MFloatPoint(0, 0, 0), MFloatPoint(1, 1, 0),
                                     MFloatPoint(2, 0, 0)};
    host::paint::smoothPath(path, 0.0);
    EXPECT_FLOAT_EQ(path[1].y, 1.0f);
    host::paint::smoothPath(path, 1.0);
    EXPECT_FLOAT_EQ(path[1].y, 0.5f);
    EXPECT_FLOAT_EQ(path[0].x, 0.0f);
    EXPECT_FLOAT_EQ(path[2].x, 2.0f);
}

// Paths partly behind the eye, single points and empty paths draw what they can and no more.
TEST(StrokePainter, DegeneratePathsAreSafe) {
    auto frame = rendertest::makeFrame(
        rendertest::unitCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0)), 32, 32);
    ASSERT_TRUE(frame);
    StrokeDrawing stroke = horizontalStroke();
    stroke.path = {};
    host::paint::paintStroke(stroke, frame->data());
    stroke.path = {MFloatPoint(0, 0, 0)};
    host::paint::paintStroke(stroke, frame->data());
    EXPECT_GT(alphaAt(*frame, 16, 16), 0.5f);
    stroke.path = {MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 6)};
    stroke.brush.color[1] = 1.0f;
    host::paint::paintStroke(stroke, frame->data());
    float value[4];
    rendertest::framePixel(*frame, 16, 16, value);
    EXPECT_EQ(value[1], 0.0f);
}

}  // namespace
