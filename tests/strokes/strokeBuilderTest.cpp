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
        if (HasFatalFailure()) return;
        mel("createNode brush -n inkBrush");
        settings.quality = 4;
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
        const unsigned int before = strokes->createdStrokes->length();
        strokes->buildStroke(detector, count, closed, pen, settings);
        EXPECT_EQ(strokes->createdStrokes->length(), before + 1);
        if (strokes->createdStrokes->length() != before + 1) return tStrokeRecord();
        return readStroke((*strokes->createdStrokes)[before]);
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

    const MDagPath path = (*strokes->createdStrokes)[0];
    MObject shape = path.node();
    EXPECT_EQ(MFnDependencyNode(shape).typeName(), "stroke");
    MDagPath transformPath = path;
    transformPath.pop();
    MObject transform = transformPath.node();
    EXPECT_EQ(MFnDependencyNode(transform).typeName(), "transform");
}

TEST_F(StrokeBuilderTest, AClosedChainGivesAnOpenCurveAndOneMoreSample) {
    settings.usePressureClipping = true;
    const std::vector<MPoint> points = screenLine(4);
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
        *strokes->currentTime = c.currentTime;
        *strokes->startFrame = c.startFrame;
        screenLine(2);
        EXPECT_EQ(build(2).seed, c.seed)
            << "variability " << c.variability << ", frames " << c.currentTime - c.startFrame;
    }
}

TEST_F(StrokeBuilderTest, AReversedStrokeRunsBackwardsWithItsPressure) {
    // The chain's left part lies behind a surface, so its pressure rises along the chain.
    settings.usePressureClipping = true;
    fillDepth(100.0f);
    for (int row = 0; row < frameHeight; ++row)
        for (int column = 0; column < 20; ++column) depthAt(column, row) = 1.0f;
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
    strokes->buildStroke(detector, 3, false, Silhouette, settings);
    EXPECT_EQ(strokes->createdStrokes->length(), 0u);
    EXPECT_EQ(host::nodeCount("stroke"), 0u);
}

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
    strokes->getIndicatorsData();
    EXPECT_EQ(build(2).pressure, std::vector<double>(4, 0.5));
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
        strokes->modifyPoints(detector, 2, c.pen, settings);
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
    strokes->modifyPoints(detector, 2, Smooth, settings);
    expectPointsNear({chainPoint(0), chainPoint(1)}, {MPoint(1.0, 3.0, 3.0), MPoint(1.5, 2.0, 3.0)},
                     "pushed points");
}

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
        strokes->modifyPoints(detector, 2, Smooth, settings);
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
    strokes->modifyPoints(detector, 2, Silhouette, settings);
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
        EXPECT_EQ(strokes->autoOrientChain(detector, static_cast<int>(c.points.size())), c.forward)
            << c.name;
    }
}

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
    *probe->verboseFlag = true;
    const std::string output =
        captureOutput([&] { EXPECT_FALSE(strokes->createPFXStroke(detector, 1, true, path)); });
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
    *probe->verboseFlag = true;
    const std::string output =
        captureOutput([&] { strokes->buildStroke(detector, 2, false, Silhouette, settings); });
    *probe->verboseFlag = false;
    EXPECT_TRUE(scene.registerType(strokeType));
    EXPECT_EQ(strokes->createdStrokes->length(), 0u);
    EXPECT_NE(output.find("     creating stroke \ncreatePFXStroke : unable to create stroke\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(host::nodeCount("transform"), transforms);
}

TEST_F(StrokeBuilderTest, BuildingWritesItsProgressWhenVerbose) {
    settings.usePressureClipping = true;
    screenLine(2);
    *probe->verboseFlag = true;
    const std::string output =
        captureOutput([&] { strokes->buildStroke(detector, 2, false, Silhouette, settings); });
    ASSERT_EQ(strokes->createdStrokes->length(), 1u);
    const std::string path = (*strokes->createdStrokes)[0].fullPathName().asChar();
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

// ---- the edge pass

TEST_F(StrokeBuilderTest, TheEdgePassMakesOneStrokeThroughEachChain) {
    makeMesh("cube", "polyCube", "w 2 h 2 d 2");
    outlineShader("inkShader", tEdgeSwitches());
    mel("sets -e -forceElement inkShaderSG cube");
    const tPassResult pass = runPass("cubeShape", MPoint(3.0, 4.0, 5.0));
    ASSERT_FALSE(pass.chains.empty());
    ASSERT_EQ(strokes->createdStrokes->length(), pass.chains.size());
    for (size_t c = 0; c < pass.chains.size(); ++c) {
        const tStrokeRecord stroke = readStroke((*strokes->createdStrokes)[c]);
        expectPointsNear(stroke.controlPoints, pass.points[c], "chain " + std::to_string(c));
        EXPECT_EQ(stroke.brush, "inkShaderBrush") << "chain " << c;
    }
}

}  // namespace
