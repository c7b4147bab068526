#include "tests/strokes/strokesFixture.h"

#include "dg/scene.h"

#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MPointArray.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a stroke shape holds after construction.
struct tStrokeRecord {
    std::vector<MPoint> controlPoints;  // world space: the stroke's transform is the identity
    std::vector<double> knots;
    int degree = 0;
    int samples = 0;
    double sampleDensity = 0.0;
    int seed = 0;
    double smoothing = 0.0;
    int pressureMap1 = 0;
    std::vector<double> pressure;
    std::string brush;  // the node feeding `brush`, or empty
};

MPlug pathCurveChild(const MFnDagNode& stroke, const char* name) {
    MPlug plug = findPlugOf(stroke, name);
    plug.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
    return plug;
}

tStrokeRecord readStroke(const MDagPath& path) {
    tStrokeRecord record;
    MFnDagNode stroke(path);
    MObject curveData;
    readPlug(pathCurveChild(stroke, "curve"), curveData);
    MFnNurbsCurve curve(curveData);
    MPointArray points;
    curve.getCVs(points);
    for (unsigned int i = 0; i < points.length(); ++i) record.controlPoints.push_back(points[i]);
    MDoubleArray knots;
    curve.getKnots(knots);
    for (unsigned int i = 0; i < knots.length(); ++i) record.knots.push_back(knots[i]);
    record.degree = curve.degree();
    readPlug(pathCurveChild(stroke, "samples"), record.samples);
    readPlug(findPlugOf(stroke, "sampleDensity"), record.sampleDensity);
    readPlug(findPlugOf(stroke, "seed"), record.seed);
    readPlug(findPlugOf(stroke, "smoothing"), record.smoothing);
    readPlug(findPlugOf(stroke, "pressureMap1"), record.pressureMap1);
    MPlug pressure = findPlugOf(stroke, "pressure");
    for (unsigned int i = 0; i < pressure.numElements(); ++i) {
        float value = 0.0f;
        readPlug(pressure.elementByLogicalIndex(i), value);
        record.pressure.push_back(value);
    }
    MPlugArray sources;
    findPlugOf(stroke, "brush").connectedTo(sources, true, false);
    MObject brush = sources.length() > 0 ? sources[0].node() : MObject();
    if (!brush.isNull()) record.brush = MFnDependencyNode(brush).name().asChar();
    return record;
}

// ASSERT returns from this function only: a size mismatch skips the loop, which could index past
// the shorter list, while the calling test goes on.
void expectPointsNear(const std::vector<MPoint>& actual, const std::vector<MPoint>& expected,
                      const std::string& name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(actual[i].distanceTo(expected[i]), 1e-9)
            << name << ", point " << i << ": " << describe(actual[i]) << " for "
            << describe(expected[i]);
}

class StrokeBuilderTest : public StrokesTest {
protected:
    void SetUp() override {
        StrokesTest::SetUp();
        // A fatal failure in the base SetUp ends that call only. Without this check the lines
        // below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        mel("createNode brush -n inkBrush");
        // With quality 4 each span between neighbouring points gets 4 pressure samples: an open
        // chain of 3 points has 2 spans, so 8 samples.
        settings.quality = 4;
        // Each slot gets the same brush, so the pen a test picks can change how points move but
        // not which brush is expected.
        for (int slot = 0; slot < penSlotCount; ++slot) settings.pens.append(node("inkBrush"));
    }

    // A horizontal chain on screen row 20.5 at depth 10, its points `step` pixels apart from
    // screen x 10.5, normals pointing up on screen.
    std::vector<MPoint> screenLine(int count, double step = 10.0) {
        std::vector<MPoint> points;
        for (int i = 0; i < count; ++i) points.push_back(worldAt(10.5 + step * i, 20.5, 10.0));
        setChain(points, std::vector<MVector>(points.size(), MVector(0.0, 1.0, 0.0)));
        return points;
    }

    // Builds the current chain's stroke and gives its record; fails the test when no stroke or
    // more than one was recorded.
    tStrokeRecord build(int count, bool closed = false, int pen = Silhouette) {
        const unsigned int before = frameRecord.createdStrokes.length();
        detector.buildStroke(count, closed, pen, settings);
        EXPECT_EQ(frameRecord.createdStrokes.length(), before + 1);
        if (frameRecord.createdStrokes.length() != before + 1) return tStrokeRecord();
        return readStroke(frameRecord.createdStrokes[before]);
    }

    tShaderSettings settings;
};

TEST_F(StrokeBuilderTest, AChainBecomesACurveWithItsSamplingPressureAndBrush) {
    settings.usePressureClipping = true;
    settings.pressuredAttribute = 2;
    settings.smoothing = 1.5f;
    const std::vector<MPoint> points = screenLine(3);
    const tStrokeRecord stroke = build(3);
    expectPointsNear(stroke.controlPoints, points, "control points");
    EXPECT_EQ(stroke.knots, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(stroke.degree, 1);
    EXPECT_EQ(stroke.samples, 3);
    EXPECT_EQ(stroke.sampleDensity, 4.0);
    EXPECT_EQ(stroke.smoothing, 1.5);
    EXPECT_EQ(stroke.pressureMap1, 2);
    EXPECT_EQ(stroke.pressure, std::vector<double>(8, 1.0));
    EXPECT_EQ(stroke.brush, "inkBrush");

    const MDagPath path = frameRecord.createdStrokes[0];
    MObject shape = path.node();
    EXPECT_EQ(MFnDependencyNode(shape).typeName(), "stroke");
    MDagPath transformPath = path;
    transformPath.pop();
    MObject transform = transformPath.node();
    EXPECT_EQ(MFnDependencyNode(transform).typeName(), "transform");
}

// A closed chain repeats its first point at the end, here 4 entries for 3 distinct points. Its 3
// spans give 3 x 4 = 12 pressure values and closing adds one, 13 in all. The 4 knots are those of
// an open degree 1 curve through 4 points.
TEST_F(StrokeBuilderTest, AClosedChainGivesAnOpenCurveAndOneMoreSample) {
    settings.usePressureClipping = true;
    const std::vector<MPoint> points = screenLine(4);
    // Replaces the chain that screenLine has just set; only its points are reused, and the normals
    // fall back to +z.
    setChain({points[0], points[1], points[2], points[0]});
    const tStrokeRecord stroke = build(4, true);
    EXPECT_EQ(stroke.knots, (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(stroke.pressure.size(), 13u);
    EXPECT_EQ(stroke.samples, 4);
}

struct tSeedCase {
    int variability;
    double currentTime;
    double startFrame;
    int seed;
};

TEST_F(StrokeBuilderTest, SeedStepsWithTheFramesSinceTheStart) {
    const std::vector<tSeedCase> cases = {
        {0, 5.0, 0.0, 0}, {2, 5.0, 0.0, 4}, {2, 12.0, 7.0, 4}, {3, 10.0, 0.0, 9}, {2, 0.0, 0.0, 0},
    };
    for (const tSeedCase& c : cases) {
        settings.variability = c.variability;
        frameRecord.times.currentTime = c.currentTime;
        frameRecord.times.startFrame = c.startFrame;
        screenLine(2);
        EXPECT_EQ(build(2).seed, c.seed)
            << "variability " << c.variability << ", frames " << c.currentTime - c.startFrame;
    }
}

TEST_F(StrokeBuilderTest, AReversedStrokeRunsBackwardsWithItsPressure) {
    // The chain's left part lies on a surface a hair in front of it, which the clipping map
    // counts as covering it though it does not hide it, so its pressure rises along the chain.
    settings.usePressureClipping = true;
    fillDepth(100.0f);
    for (int row = 0; row < frameHeight; ++row)
        for (int column = 0; column < 20; ++column) depthAt(column, row) = 9.9999f;
    const std::vector<MPoint> points = screenLine(3);
    const tStrokeRecord forward = build(3);
    ASSERT_EQ(forward.pressure.size(), 8u);
    EXPECT_EQ(forward.pressure.front(), 0.0);
    EXPECT_EQ(forward.pressure.back(), 1.0);

    settings.reverseNormals = true;
    screenLine(3);
    const tStrokeRecord reversed = build(3);
    expectPointsNear(reversed.controlPoints, {points[2], points[1], points[0]}, "reversed");
    std::vector<double> backwards = forward.pressure;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(reversed.pressure, backwards);
}

TEST_F(StrokeBuilderTest, NoStrokeWhenClippingHidesTheWholeChain) {
    settings.usePressureClipping = true;
    fillDepth(1.0f);
    screenLine(3);
    detector.buildStroke(3, false, Silhouette, settings);
    EXPECT_EQ(frameRecord.createdStrokes.length(), 0u);
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
}

// With no map in use the pressured attribute is not passed on either: 5 is set here and must not
// turn up in pressureMap1.
TEST_F(StrokeBuilderTest, WithEveryMapOffTheStrokeKeepsItsOwnPressure) {
    settings.pressuredAttribute = 5;
    screenLine(3);
    const tStrokeRecord stroke = build(3);
    EXPECT_TRUE(stroke.pressure.empty());
    EXPECT_NE(stroke.pressureMap1, 5);
    EXPECT_EQ(stroke.controlPoints.size(), 3u);
}

TEST_F(StrokeBuilderTest, APenWithoutBrushLeavesTheStrokeWithoutOne) {
    settings.pens.clear();
    // Null objects keep one entry per slot, so the pen index stays in range while there is no
    // brush to connect.
    for (int slot = 0; slot < penSlotCount; ++slot) settings.pens.append(MObject());
    screenLine(2);
    EXPECT_EQ(build(2, false, Smooth).brush, "");
}

TEST_F(StrokeBuilderTest, ThePressureOfEveryMapPresentIsMultiplied) {
    // Clipping gives 1 at each of the four samples; the indicator map's one value, 0.5 at
    // the first vertex, is stretched over them.
    settings.usePressureClipping = true;
    mel("createNode transform -n ind");
    mel("createNode indicator -n indShape -p ind");
    mel("setAttr indShape.multiplier 0.5");
    mel("setAttr indShape.decay 0");
    const std::vector<MPoint> points = screenLine(2);
    mel("setAttr ind.translate " + std::to_string(points[0].x) + " " + std::to_string(points[0].y) +
        " " + std::to_string(points[0].z));
    getIndicatorsData(frameRecord.indicators);
    EXPECT_EQ(build(2).pressure, std::vector<double>(4, 0.5));
}

// ---- widths in pixels

class PixelWidthTest : public StrokeBuilderTest {
protected:
    // A pixel's world width at a world point, through the frame's mappings.
    double pixelAt(const MPoint& world) const {
        const MFloatPoint screen = screenOf(world);
        return worldAt(screen.x + 1.0, screen.y, screen.z)
            .distanceTo(worldAt(screen.x, screen.y, screen.z));
    }
    // The chain's point at `along` (0 at its first point, count - 1 at its last).
    static MPoint pointAlong(const std::vector<MPoint>& points, double along) {
        const size_t segment = std::min(static_cast<size_t>(along), points.size() - 2);
        return points[segment] +
               (points[segment + 1] - points[segment]) * (along - static_cast<double>(segment));
    }
    // The pressure the painter reads at `fraction` of the curve: the values spread evenly.
    static double pressureAt(const std::vector<double>& pressure, double fraction) {
        const double position = fraction * static_cast<double>(pressure.size() - 1);
        const size_t below = std::min(static_cast<size_t>(position), pressure.size() - 2);
        return pressure[below] +
               (pressure[below + 1] - pressure[below]) * (position - static_cast<double>(below));
    }
};

struct tPixelWidthCase {
    const char* name;
    short pressuredAttribute;
    bool clipping;
    int pressureMap1;   // written
    size_t valueCount;  // of the pressure written
};

// With widthInPixels on, pressure times the brush's width is that many pixels wide wherever
// along the chain: each value is a pixel's world width at the place the painter puts it
// (evenly along the curve, first and last at its ends), times the maps' product.
TEST_F(PixelWidthTest, ThePressureIsAPixelsWorldWidthTimesTheMaps) {
    const std::vector<tPixelWidthCase> cases = {
        {"no map: the width grows evenly along the chain, two values give it", 2, false, 2, 2},
        {"clipping scales the width", 2, true, 2, 8},
        {"scale drives the width as well", 1, true, 1, 8},
        {"pressure on colour drives the width instead", 4, true, 2, 8},
    };
    // From depth 10 to depth 30, so a pixel is three times as wide in the world at the end;
    // the chain's start lies just behind a surface: near enough to count as its own for the
    // cut of hidden parts, so only the clipping map thins it.
    const std::vector<MPoint> points = {worldAt(10.5, 20.5, 10.0), worldAt(30.5, 20.5, 20.0),
                                        worldAt(50.5, 20.5, 30.0)};
    fillDepth(1000.0f);
    for (int row = 0; row < frameHeight; ++row)
        for (int column = 0; column < 13; ++column) depthAt(column, row) = 9.999f;
    settings.widthInPixels = true;
    for (const tPixelWidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.pressuredAttribute = c.pressuredAttribute;
        settings.usePressureClipping = c.clipping;
        setChain(points);
        tPressureMap clipping;
        if (c.clipping) detector.makeClippingPressureMap(3, settings.quality, false, clipping);
        const tStrokeRecord stroke = build(3);
        EXPECT_EQ(stroke.pressureMap1, c.pressureMap1);
        ASSERT_EQ(stroke.pressure.size(), c.valueCount);
        for (size_t k = 0; k < c.valueCount; ++k) {
            const double along = 2.0 * static_cast<double>(k) / (c.valueCount - 1);
            const double maps = c.clipping ? clipping.values[static_cast<unsigned int>(k)] : 1.0;
            EXPECT_NEAR(stroke.pressure[k] / pixelAt(pointAlong(points, along)), maps, 1e-4)
                << "value " << k;
        }
        if (c.clipping) {
            EXPECT_EQ(stroke.pressure.front(), 0.0) << "the hidden start";
        }
    }
}

// Alone, the widths take the fewest values spread along the chain that keep each point's
// width within 1%: every value is one more plug to write.
TEST_F(PixelWidthTest, AloneTheWidthsTakeFewValuesThatKeepEveryPointWithinOnePercent) {
    settings.widthInPixels = true;
    std::vector<MPoint> points;
    for (int i = 0; i < 9; ++i)
        points.push_back(worldAt(5.5 + 6.0 * i, 20.5, 10.0 + 0.05 * (i - 4) * (i - 4)));
    setChain(points);
    const tStrokeRecord stroke = build(9);
    EXPECT_LT(stroke.pressure.size(), points.size());
    ASSERT_GE(stroke.pressure.size(), 2u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(pressureAt(stroke.pressure, i / 8.0) / pixelAt(points[i]), 1.0, 0.01)
            << "point " << i;
}

// A point at or behind the eye is not drawn; it takes the width of the drawn part next to it
// instead of narrowing it toward the break.
TEST_F(PixelWidthTest, APointBehindTheEyeTakesTheWidthBesideIt) {
    settings.widthInPixels = true;
    const std::vector<MPoint> points = {MPoint(1.0, 0.5, 12.0), worldAt(20.5, 20.5, 10.0),
                                        worldAt(40.5, 20.5, 10.0)};
    setChain(points);
    const tStrokeRecord stroke = build(3);
    ASSERT_GE(stroke.pressure.size(), 2u);
    for (const double value : stroke.pressure)
        EXPECT_NEAR(value / pixelAt(points[1]), 1.0, 1e-4) << describe(stroke.pressure);
}

// ---- point offsets

struct tOffsetCase {
    const char* name;
    int pen;
    float offsetX, offsetY, eccentricity2D, bias;
    MVector normal;       // world space
    MVector screenShift;  // expected, in pixels and screen depth
};

TEST_F(StrokeBuilderTest, OffsetsMovePointsOnScreenAtTheirOwnDepth) {
    const MVector right(1.0, 0.0, 0.0);
    const std::vector<tOffsetCase> cases = {
        {"offsetX 10 moves 10 pixels right", Smooth, 10, 0, 0, 0, right, MVector(10, 0, 0)},
        {"offsetY moves along screen y", Boundary, 0, -4, 0, 0, right, MVector(0, -4, 0)},
        {"eccentricity2D moves no Smooth point", Smooth, 0, 0, 5, 0, right, MVector(0, 0, 0)},
        {"eccentricity2D pushes silhouettes along the projected normal", Silhouette, 0, 0, 5, 0,
         right, MVector(5, 0, 0)},
        {"eccentricity2D and offsets add up", Silhouette, 1, 2, 5, 0, MVector(0, -2, 0),
         MVector(1, -3, 0)},
        {"bias moves a tenth of its value in screen depth", Smooth, 0, 0, 0, 20, right,
         MVector(0, 0, 2)},
    };
    for (const tOffsetCase& c : cases) {
        settings.offsetX = c.offsetX;
        settings.offsetY = c.offsetY;
        settings.eccentricity2D = c.eccentricity2D;
        settings.bias = c.bias;
        const std::vector<MPoint> points = {worldAt(20.5, 20.5, 10.0), worldAt(40.5, 30.5, 20.0)};
        setChain(points, {c.normal, c.normal});
        detector.modifyPoints(2, c.pen, settings);
        for (int i = 0; i < 2; ++i) {
            const MFloatPoint before = screenOf(points[i]);
            const MFloatPoint after = screenOf(chainPoint(i));
            EXPECT_NEAR(after.x - before.x, c.screenShift.x, 2e-3) << c.name << ", point " << i;
            EXPECT_NEAR(after.y - before.y, c.screenShift.y, 2e-3) << c.name << ", point " << i;
            EXPECT_NEAR(after.z - before.z, c.screenShift.z, 2e-3) << c.name << ", point " << i;
            EXPECT_EQ(chainPoint(i).w, 1.0) << c.name << ", point " << i;
        }
    }
}

TEST_F(StrokeBuilderTest, Eccentricity3DPushesPointsAlongTheirNormals) {
    settings.eccentricity3D = 0.5f;
    const MPoint point(1.0, 2.0, 3.0);
    setChain({point, point}, {MVector(0.0, 2.0, 0.0), MVector(1.0, 0.0, 0.0)});
    detector.modifyPoints(2, Smooth, settings);
    expectPointsNear({chainPoint(0), chainPoint(1)}, {MPoint(1.0, 3.0, 3.0), MPoint(1.5, 2.0, 3.0)},
                     "pushed points");
}

// Goes through the whole build to show that points are moved before the curve is made from them.
// `points` is a copy from before the move, so it still tells where the chain started.
TEST_F(StrokeBuilderTest, TheStrokeFollowsTheMovedPoints) {
    settings.offsetX = 10.0f;
    const std::vector<MPoint> points = screenLine(2);
    const tStrokeRecord stroke = build(2);
    ASSERT_EQ(stroke.controlPoints.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(screenOf(stroke.controlPoints[i]).x - screenOf(points[i]).x, 10.0, 2e-3);
}

TEST_F(StrokeBuilderTest, APointBehindTheEyeIsNotMovedOnScreen) {
    const MPoint behind(1.0, 0.5, 12.0);  // the eye is at z = 10, looking down -z
    const MPoint inFront = worldAt(20.5, 20.5, 10.0);
    for (const auto& [offsetX, bias] : {std::pair{10.0f, 0.0f}, std::pair{0.0f, 5.0f}}) {
        settings.offsetX = offsetX;
        settings.bias = bias;
        setChain({behind, inFront});
        detector.modifyPoints(2, Smooth, settings);
        EXPECT_EQ(chainPoint(0), behind) << "offsetX " << offsetX << ", bias " << bias;
        EXPECT_GT(chainPoint(1).distanceTo(inFront), 0.01)
            << "offsetX " << offsetX << ", bias " << bias;
    }
}

// A normal with no screen extent gives no direction to push along; the point stays where it
// is, untouched by a screen round trip.
TEST_F(StrokeBuilderTest, ANormalWithoutScreenExtentPushesNothing) {
    settings.eccentricity2D = 5.0f;
    const MPoint onAxis(0.0, 0.0, 0.0);
    const MPoint offAxis = worldAt(20.3, 13.7, 7.3);
    setChain({onAxis, offAxis}, {MVector(0.0, 0.0, 1.0), MVector(0.0, 0.0, 0.0)});
    detector.modifyPoints(2, Silhouette, settings);
    EXPECT_EQ(chainPoint(0), onAxis);
    EXPECT_EQ(chainPoint(1), offAxis);
}

// ---- orientation

struct tOrientCase {
    const char* name;
    std::vector<MPoint> points;
    std::vector<MVector> normals;
    bool forward;
};

TEST_F(StrokeBuilderTest, AutoOrientationRunsTheStrokeWithItsNormalsOnTheRight) {
    const MVector up(0.0, 1.0, 0.0);
    const MVector down(0.0, -1.0, 0.0);
    const MVector towardEye(0.0, 0.0, 1.0);
    const MPoint a(0.0, 0.0, 0.0), b(1.0, 0.0, 0.0), c(2.0, 0.0, 0.0);
    const std::vector<tOrientCase> cases = {
        {"normals up, chain to the right", {a, b, c}, {up, up, up}, false},
        {"normals down, chain to the right", {a, b, c}, {down, down, down}, true},
        {"normals up, chain to the left", {c, b, a}, {up, up, up}, true},
        {"a repeated point adds nothing", {a, a, b, c}, {down, down, down, down}, true},
        {"a normal along the line of sight adds nothing", {a, b, c}, {towardEye, down, down}, true},
    };
    for (const tOrientCase& c : cases) {
        setChain(c.points, c.normals);
        EXPECT_EQ(detector.autoOrientChain(static_cast<int>(c.points.size())), c.forward) << c.name;
    }
}

// reverseNormals flips the automatic choice rather than replacing it: the chain that runs
// backwards with automatic orientation alone runs forwards once both are set.
TEST_F(StrokeBuilderTest, AutoOrientationAndReversalChooseTheDirection) {
    settings.autoOrientNormals = true;
    const std::vector<MPoint> points = screenLine(3);  // normals up: runs backwards
    expectPointsNear(build(3).controlPoints, {points[2], points[1], points[0]}, "auto");
    settings.reverseNormals = true;
    screenLine(3);
    expectPointsNear(build(3).controlPoints, points, "auto, reversed");
}

// ---- failures

TEST_F(StrokeBuilderTest, ACurveThatCannotBeMadeGivesNoStroke) {
    screenLine(2);
    MDagPath path;
    setVerboseLogging(true);
    const std::string output =
        captureOutput([&] { EXPECT_FALSE(detector.createPFXStroke(1, true, path)); });
    EXPECT_EQ(output, "     creating stroke \ncreatePFXStroke : unable to create curve\n");
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
}

// With no stroke node type the stroke cannot be made: that is reported, and nothing is
// recorded as a stroke.
TEST_F(StrokeBuilderTest, AStrokeNodeThatCannotBeMadeIsNotRecorded) {
    host::Scene& scene = host::scene();
    const size_t transforms = host::nodeCount("transform");
    const auto strokeType = scene.findType("stroke");
    ASSERT_TRUE(strokeType);
    ASSERT_TRUE(scene.deregisterType("stroke"));
    screenLine(2);
    setVerboseLogging(true);
    const std::string output =
        captureOutput([&] { detector.buildStroke(2, false, Silhouette, settings); });
    setVerboseLogging(false);
    EXPECT_TRUE(scene.registerType(strokeType));
    EXPECT_EQ(frameRecord.createdStrokes.length(), 0u);
    EXPECT_NE(output.find("     creating stroke \ncreatePFXStroke : unable to create stroke\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(host::nodeCount("transform"), transforms);
}

TEST_F(StrokeBuilderTest, BuildingWritesItsProgressWhenVerbose) {
    settings.usePressureClipping = true;
    screenLine(2);
    setVerboseLogging(true);
    const std::string output =
        captureOutput([&] { detector.buildStroke(2, false, Silhouette, settings); });
    ASSERT_EQ(frameRecord.createdStrokes.length(), 1u);
    const std::string path = frameRecord.createdStrokes[0].fullPathName().asChar();
    EXPECT_EQ(output,
              "     modifying points\n"
              "     clipping curve \n"
              "     Indicators pressure map\n"
              "          No indicators, aborting\n"
              "     multiplying pressure maps\n"
              "     multiplying pressure maps\n"
              "     multiplying pressure maps\n"
              "     creating stroke      attaching pressure map to stroke " +
                  path + "\n");
}

// ---- hidden lines

// What the surfaces in a frame's depth buffer do to a line on screen row `lineRow` at depth 10,
// from screen x 10.5 to 50.5 in 5 segments, whatever pressure the line has.
struct tHiddenLineCase {
    const char* name;
    double lineRow;
    // The depth stored at a pixel centre (x, y), given one pixel's footprint at depth 10.
    float (*depthAt)(double x, double y, double footprint);
    // The screen x ranges the strokes must span (from, to), in order; none when the line is
    // hidden throughout.
    std::vector<std::pair<double, double>> strokes;
};

const tHiddenLineCase hiddenLineCases[] = {
    {"a surface in front of its middle (columns 25 to 34)",
     20.5,
     [](double x, double, double) { return x > 25.0 && x < 35.0 ? 5.0f : 100.0f; },
     {{10.5, 25.0}, {35.0, 50.5}}},
    {"a surface in front of all of it", 20.5, [](double, double, double) { return 5.0f; }, {}},
    {"a surface in front of a short part of it (columns 29 to 32)",
     20.5,
     [](double x, double, double) { return x > 29.0 && x < 33.0 ? 5.0f : 100.0f; },
     {{10.5, 29.0}, {33.0, 50.5}}},
    {"its own surface, folded toward the eye on both sides of it",
     20.0,
     [](double, double y, double footprint) {
         return static_cast<float>(10.0 - 1.5 * footprint * std::fabs(y - 20.0));
     },
     {{10.5, 50.5}}},
    {"its own surface running steeply toward the eye below it, background above",
     20.0,
     [](double, double y, double) { return y < 20.0 ? 6.0f : INFINITY; },
     {{10.5, 50.5}}},
    {"its own surface below it, a farther surface above",
     20.0,
     [](double, double y, double) { return y < 20.0 ? 6.0f : 30.0f; },
     {{10.5, 50.5}}},
};

// A seen stroke reaches the contour of the surface that hides the line's continuation, and
// goes on over that surface by no more than a pixel and a half.
constexpr double kContourReach = 1.5;

TEST_F(StrokeBuilderTest, OnlyTheSeenRunsOfAChainBecomeStrokes) {
    const double footprint = worldAt(1.0, 0.0, 10.0).distanceTo(worldAt(0.0, 0.0, 10.0));
    // Pressure that drives nothing, so that only the cut can keep ink off a hidden part.
    settings.pressuredAttribute = 0;
    for (const tHiddenLineCase& test : hiddenLineCases) {
        SCOPED_TRACE(test.name);
        for (int row = 0; row < frameHeight; ++row)
            for (int column = 0; column < frameWidth; ++column)
                depthAt(column, row) = test.depthAt(column + 0.5, row + 0.5, footprint);
        std::vector<MPoint> points;
        for (int i = 0; i < 6; ++i) points.push_back(worldAt(10.5 + 8.0 * i, test.lineRow, 10.0));
        setChain(points, std::vector<MVector>(points.size(), MVector(0.0, 1.0, 0.0)));
        const unsigned int before = frameRecord.createdStrokes.length();
        detector.buildStroke(6, false, Silhouette, settings);
        ASSERT_EQ(frameRecord.createdStrokes.length() - before, test.strokes.size());
        for (size_t s = 0; s < test.strokes.size(); ++s) {
            const tStrokeRecord stroke = readStroke(frameRecord.createdStrokes[before + s]);
            ASSERT_GE(stroke.controlPoints.size(), 2u) << "stroke " << s;
            const double from = screenOf(stroke.controlPoints.front()).x;
            const double to = screenOf(stroke.controlPoints.back()).x;
            const auto [wantFrom, wantTo] = test.strokes[s];
            // A chain end stays where it is; a cut lies just over the hiding surface.
            const bool fromCut = wantFrom != 10.5, toCut = wantTo != 50.5;
            EXPECT_NEAR(from, wantFrom - (fromCut ? kContourReach / 2 : 0.0),
                        fromCut ? kContourReach / 2 : 1e-3)
                << "stroke " << s << " start";
            EXPECT_NEAR(to, wantTo + (toCut ? kContourReach / 2 : 0.0),
                        toCut ? kContourReach / 2 : 1e-3)
                << "stroke " << s << " end";
            for (const MPoint& point : stroke.controlPoints) {
                const MFloatPoint screen = screenOf(point);
                EXPECT_NEAR(screen.y, test.lineRow, 1e-3) << "stroke " << s << " leaves the line";
                EXPECT_NEAR(screen.z, 10.0, 1e-3) << "stroke " << s << " leaves the line";
            }
            if (!fromCut && !toCut) expectPointsNear(stroke.controlPoints, points, "whole chain");
        }
    }
}

TEST_F(StrokeBuilderTest, TheStrokesCutFromAChainKeepItsPressureWhereItLies) {
    // The clipping map, smoothed over 12 pixels, tapers the chain toward the surface that hides
    // its middle; the cut keeps that taper on the seen runs.
    settings.usePressureClipping = true;
    settings.pressureClippingSmooth = 12;
    settings.pressuredAttribute = 2;
    fillDepth(100.0f);
    for (int row = 0; row < frameHeight; ++row)
        for (int column = 25; column < 35; ++column) depthAt(column, row) = 5.0f;
    screenLine(6, 8.0);
    detector.buildStroke(6, false, Silhouette, settings);
    ASSERT_EQ(frameRecord.createdStrokes.length(), 2u);
    const tStrokeRecord left = readStroke(frameRecord.createdStrokes[0]);
    const tStrokeRecord right = readStroke(frameRecord.createdStrokes[1]);
    ASSERT_GE(left.pressure.size(), 8u);
    ASSERT_GE(right.pressure.size(), 8u);
    EXPECT_DOUBLE_EQ(left.pressure.front(), 1.0) << describe(left.pressure);
    EXPECT_LT(left.pressure.back(), 0.75) << describe(left.pressure);
    EXPECT_LT(right.pressure.front(), 0.75) << describe(right.pressure);
    EXPECT_DOUBLE_EQ(right.pressure.back(), 1.0) << describe(right.pressure);
}

TEST_F(StrokeBuilderTest, AClosedChainHiddenInOnePlaceBecomesOneOpenStrokeAroundTheRest) {
    // A square loop on screen from its top left corner round and back to it; a surface hides
    // its bottom right corner.
    fillDepth(100.0f);
    for (int row = 0; row < 16; ++row)
        for (int column = 40; column < frameWidth; ++column) depthAt(column, row) = 5.0f;
    const double corners[][2] = {{15.5, 35.5}, {45.5, 35.5}, {45.5, 10.5}, {15.5, 10.5}};
    std::vector<MPoint> points;
    for (int i = 0; i <= 4; ++i)
        points.push_back(worldAt(corners[i % 4][0], corners[i % 4][1], 10.0));
    setChain(points);
    const tStrokeRecord stroke = build(5, true);
    ASSERT_EQ(stroke.controlPoints.size(), 5u) << "from the cut round to the cut";
    const MFloatPoint from = screenOf(stroke.controlPoints.front());
    const MFloatPoint to = screenOf(stroke.controlPoints.back());
    EXPECT_NEAR(from.y, 10.5, 1e-3);
    EXPECT_NEAR(from.x, 40.0 + kContourReach / 2, kContourReach / 2) << "the bottom side's cut";
    EXPECT_NEAR(to.x, 45.5, 1e-3);
    EXPECT_NEAR(to.y, 16.0 - kContourReach / 2, kContourReach / 2) << "the right side's cut";
    expectPointsNear({stroke.controlPoints[1], stroke.controlPoints[2], stroke.controlPoints[3]},
                     {points[3], points[4], points[1]}, "the corners seen");
    EXPECT_EQ(stroke.samples, 5);
}

TEST_F(StrokeBuilderTest, AClosedChainHiddenWithinOneSideBecomesTwoStrokesMeetingAtItsStart) {
    // The same loop with the middle of its bottom side hidden: the chain has no point to spare
    // for both cut ends, so the two runs stay two strokes, joined at the loop's first point.
    fillDepth(100.0f);
    for (int row = 0; row < 16; ++row)
        for (int column = 28; column < 34; ++column) depthAt(column, row) = 5.0f;
    const double corners[][2] = {{15.5, 35.5}, {45.5, 35.5}, {45.5, 10.5}, {15.5, 10.5}};
    std::vector<MPoint> points;
    for (int i = 0; i <= 4; ++i)
        points.push_back(worldAt(corners[i % 4][0], corners[i % 4][1], 10.0));
    setChain(points);
    detector.buildStroke(5, true, Silhouette, settings);
    ASSERT_EQ(frameRecord.createdStrokes.length(), 2u);
    const tStrokeRecord first = readStroke(frameRecord.createdStrokes[0]);
    const tStrokeRecord second = readStroke(frameRecord.createdStrokes[1]);
    ASSERT_EQ(first.controlPoints.size(), 4u);
    ASSERT_EQ(second.controlPoints.size(), 3u);
    expectPointsNear({first.controlPoints[0], first.controlPoints[1], first.controlPoints[2]},
                     {points[0], points[1], points[2]}, "the first run");
    expectPointsNear({second.controlPoints[1], second.controlPoints[2]}, {points[3], points[4]},
                     "the second run");
    EXPECT_NEAR(screenOf(first.controlPoints[3]).x, 34.0 - kContourReach / 2, kContourReach / 2);
    EXPECT_NEAR(screenOf(second.controlPoints[0]).x, 28.0 + kContourReach / 2, kContourReach / 2);
}

// ---- the edge pass

TEST_F(StrokeBuilderTest, TheEdgePassMakesOneStrokeThroughEachChain) {
    makeMesh("cube", "polyCube", "w 2 h 2 d 2");
    outlineShader("inkShader", tEdgeSwitches());
    mel("sets -e -forceElement inkShaderSG cube");
    const tPassResult pass = runPass("cubeShape", MPoint(3.0, 4.0, 5.0));
    ASSERT_FALSE(pass.chains.empty());
    ASSERT_EQ(frameRecord.createdStrokes.length(), pass.chains.size());
    for (size_t c = 0; c < pass.chains.size(); ++c) {
        const tStrokeRecord stroke = readStroke(frameRecord.createdStrokes[c]);
        expectPointsNear(stroke.controlPoints, pass.points[c], "chain " + std::to_string(c));
        EXPECT_EQ(stroke.brush, "inkShaderBrush") << "chain " << c;
    }
}

}  // namespace
