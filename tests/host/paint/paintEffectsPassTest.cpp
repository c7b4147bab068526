#include "paint/paintEffectsPass.h"

#include "core/object.h"
#include "dg/node.h"

#include <host/renderFrame.h>
#include <host/scene.h>

#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MFnNurbsCurveData.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

class PaintEffectsPassTest : public testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

MPointArray pointsOf(const std::vector<MPoint>& points) {
    MPointArray array;
    for (const MPoint& p : points) array.append(p);
    return array;
}

// The host's knots of a degree-1 curve: 1, 2, ... count.
MDoubleArray degreeOneKnots(unsigned int count) {
    MDoubleArray knots;
    for (unsigned int i = 0; i < count; ++i) knots.append(knots.length() + 1.0);
    return knots;
}

// Curve data holding a degree-1 rational curve through the points, made as the plug-in makes
// it; null when the curve cannot be made.
MObject curveDataThrough(const std::vector<MPoint>& points) {
    MFnNurbsCurveData dataFn;
    MObject data = dataFn.create();
    MStatus status;
    MFnNurbsCurve curveFn;
    curveFn.create(pointsOf(points), degreeOneKnots(static_cast<unsigned int>(points.size())), 1,
                   MFnNurbsCurve::kOpen, false, true, data, &status);
    return status ? data : MObject();
}

MPlug plugOf(MObject node, const char* attribute) {
    return MFnDependencyNode(node).findPlug(attribute);
}

// pathCurve[0] of a stroke shape's child attribute.
MPlug pathCurvePlug(MObject stroke, const char* child) {
    MPlug plug = plugOf(stroke, child);
    plug.selectAncestorLogicalIndex(0, MFnDependencyNode(stroke).attribute("pathCurve"));
    return plug;
}

// A new stroke node: the shape under the transform that creating a "stroke" gives.
MObject newStroke() {
    MFnDagNode dag;
    const MObject transform = dag.create("stroke");
    EXPECT_TRUE(transform.hasFn(MFn::kTransform));
    return dag.child(0);
}

// A black ink brush `width` world units wide, feeding the stroke's brush input.
MObject connectBrush(const MObject& stroke, double width) {
    MFnDependencyNode brushFn;
    MObject brush = brushFn.create("brush");
    plugOf(brush, "brushWidth").setValue(width);
    plugOf(brush, "softness").setValue(0.0);
    MDGModifier modifier;
    modifier.connect(plugOf(brush, "outBrush"), plugOf(stroke, "brush"));
    EXPECT_TRUE(modifier.doIt());
    return brush;
}

// A 64 x 48 frame of a white plane seen from z = 10 by an orthographic camera 6.4 world units
// across (10 pixels a unit); nothing rendered in the depth buffer.
std::unique_ptr<host::RenderFrame> whiteFrame() {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 0));
    camera.perspective = false;
    camera.orthographicWidth = 6.4f;
    std::string error;
    auto frame = host::RenderFrame::create(camera, 64, 48, 1, &error);
    EXPECT_TRUE(frame) << error;
    if (frame) std::fill(frame->image(), frame->image() + frame->imageSize(), 255);
    return frame;
}

unsigned char redAt(host::RenderFrame& frame, int column, int row) {
    return frame.image()[(static_cast<size_t>(row) * 64 + static_cast<size_t>(column)) * 4];
}

TEST_F(PaintEffectsPassTest, CurveDataHoldsADegreeOneCurveWithTheHostsKnots) {
    const std::vector<MPoint> points = {MPoint(0, 0, 0), MPoint(1, 0, 0, 1), MPoint(1, 2, 0)};
    MObject data = curveDataThrough(points);
    ASSERT_FALSE(data.isNull());
    ASSERT_TRUE(data.hasFn(MFn::kNurbsCurveData));
    MStatus status;
    MFnNurbsCurve curve(data, &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(curve.numCVs(), 3);
    EXPECT_EQ(curve.numKnots(), 3);
    EXPECT_EQ(curve.degree(), 1);
    EXPECT_EQ(curve.form(), MFnNurbsCurve::kOpen);
    EXPECT_TRUE(curve.isRational());
    MDoubleArray knots;
    ASSERT_TRUE(curve.getKnots(knots));
    for (unsigned int i = 0; i < knots.length(); ++i) EXPECT_EQ(knots[i], i + 1.0) << i;
    MPointArray cvs;
    ASSERT_TRUE(curve.getCVs(cvs));
    for (unsigned int i = 0; i < cvs.length(); ++i) {
        EXPECT_TRUE(cvs[i].isEquivalent(points[i])) << i;
        EXPECT_EQ(cvs[i].w, 1.0) << i;
    }
    double start = 0.0, end = 0.0;
    ASSERT_TRUE(curve.getKnotDomain(start, end));
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 3.0);
    MPoint middle;
    ASSERT_TRUE(curve.getPointAtParam(2.5, middle));
    EXPECT_TRUE(middle.isEquivalent(MPoint(1, 1, 0)));
}

TEST_F(PaintEffectsPassTest, CurvesTheHostCannotMakeLeaveTheDataEmpty) {
    struct Case {
        const char* name;
        unsigned int cvCount;
        std::vector<double> knots;
        unsigned int degree;
    } cases[] = {
        {"a knot short", 3, {1, 2}, 1},
        {"a knot over", 3, {1, 2, 3, 4}, 1},
        {"knots going back", 3, {1, 3, 2}, 1},
        {"one point", 1, {1}, 1},
        {"degree 0", 2, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFnNurbsCurveData dataFn;
        MObject data = dataFn.create();
        MPointArray cvs;
        for (unsigned int i = 0; i < c.cvCount; ++i) cvs.append(i, 0.0, 0.0);
        MDoubleArray knots;
        for (const double k : c.knots) knots.append(k);
        MStatus status;
        MFnNurbsCurve curveFn;
        curveFn.create(cvs, knots, c.degree, MFnNurbsCurve::kOpen, false, true, data, &status);
        EXPECT_FALSE(status);
        MStatus read;
        MFnNurbsCurve(data).numCVs(&read);
        EXPECT_FALSE(read) << "the data holds no curve";
    }
}

// A stroke node is a transform over the stroke shape, which has the attributes a stroke is
// built from; pressureMap1 is the host's list of brush properties pressure can drive.
TEST_F(PaintEffectsPassTest, StrokeAndBrushNodesHaveTheirAttributes) {
    MObject stroke = newStroke();
    EXPECT_EQ(MFnDependencyNode(stroke).typeName(), "stroke");
    for (const char* name : {"pathCurve", "curve", "samples", "sampleDensity", "seed", "smoothing",
                             "pressureMap1", "pressure", "brush"})
        EXPECT_FALSE(plugOf(stroke, name).isNull()) << name;
    EXPECT_TRUE(plugOf(stroke, "pressure").isArray());

    const char* const fields[] = {
        "Off",       "Scale",      "Width",         "Softness",   "Color",        "Tranparency",
        "TubeWidth", "TubeLength", "Incandescence", "GlowSpread", "TubesPerStep", "Elevation",
        "Azimuth",   "PathFollow", "PathAttract",   "Random",     "Wiggle",       "Curl",
        "Noise",     "Turbulence", "NumTwigs",      "NumLeaves",  "NumPetals",    "SurfaceOffset"};
    MObject pressureMap = MFnDependencyNode(stroke).attribute("pressureMap1");
    MFnEnumAttribute mapping(pressureMap);
    for (short value = 0; value < 24; ++value) {
        EXPECT_EQ(mapping.fieldName(value), fields[value]) << value;
        EXPECT_EQ(mapping.fieldIndex(fields[value]), value) << fields[value];
    }
    MStatus status;
    mapping.fieldName(24, &status);
    EXPECT_FALSE(status) << "no field past SurfaceOffset";

    MFnDependencyNode brushFn;
    const MObject brush = brushFn.create("brush");
    for (const char* name : {"outBrush", "brushWidth", "globalScale", "softness", "color1",
                             "transparency1", "incandescence1", "depth"})
        EXPECT_FALSE(plugOf(brush, name).isNull()) << name;
}

// A stroke built as the plug-in builds one is drawn by the pass: sampled at its CVs times the
// density, its pressure on the width, in the brush's colour and width times global scale.
TEST_F(PaintEffectsPassTest, TheStrokeThePlugInBuildsIsWhatThePassDraws) {
    const MObject stroke = newStroke();
    MObject data = curveDataThrough({MPoint(-2.5, 0, 0), MPoint(0, 0, 0), MPoint(2.5, 0, 0)});
    ASSERT_FALSE(data.isNull());
    MPlug curvePlug = pathCurvePlug(stroke, "curve");
    ASSERT_TRUE(curvePlug.setValue(data));
    MObject curve = curvePlug.asMObject();
    EXPECT_EQ(MFnNurbsCurve(curve).numCVs(), 3);
    pathCurvePlug(stroke, "samples").setValue(3);
    plugOf(stroke, "sampleDensity").setValue(4);
    plugOf(stroke, "pressureMap1").setValue(2);
    MPlug pressure = plugOf(stroke, "pressure");
    const float values[] = {1.0f, 1.0f, 0.5f, 0.5f};
    for (unsigned int i = 0; i < 4; ++i) pressure.elementByLogicalIndex(i).setValue(values[i]);
    const MObject brush = connectBrush(stroke, 0.3);
    plugOf(brush, "globalScale").setValue(2.0);
    plugOf(brush, "color1").child(0).setValue(0.5f);

    const auto drawing = host::paint::strokeDrawing(host::ObjectAccess::as<host::Node>(stroke));
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->path.size(), 9u) << "(samples - 1) * sampleDensity + 1 points";
    EXPECT_TRUE(MPoint(drawing->path[4].world).isEquivalent(MPoint(0, 0, 0), 1e-6));
    EXPECT_EQ(drawing->pressureMapping, 2);

    auto frame = whiteFrame();
    ASSERT_TRUE(frame);
    host::paint::paintEffectsPass(frame->data());
    // 0.6 world units (6 pixels) wide at the start, 3 at the end; red 0.5 over white.
    // The summed coverage across a column, from how far each pixel went from white to 0.5.
    auto widthAt = [&](int column) {
        double sum = 0.0;
        for (int row = 0; row < 48; ++row) sum += (255.0 - redAt(*frame, column, row)) / 127.5;
        return sum;
    };
    EXPECT_NEAR(widthAt(10), 6.0, 0.1);
    EXPECT_NEAR(widthAt(54), 3.0, 0.1);
    EXPECT_NEAR(redAt(*frame, 10, 24), 128, 1);
    EXPECT_EQ(frame->image()[(24 * 64 + 10) * 4 + 1], 0) << "green: the brush colour is red";
}

// Strokes without a brush or without a curve draw nothing and are no error.
TEST_F(PaintEffectsPassTest, StrokesWithoutBrushOrCurveDrawNothing) {
    struct Case {
        const char* name;
        bool curve;
        bool brush;
    } cases[] = {{"no brush", true, false}, {"no curve", false, true}, {"neither", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        const MObject stroke = newStroke();
        if (c.curve) {
            MObject data = curveDataThrough({MPoint(-2, 0, 0), MPoint(2, 0, 0)});
            pathCurvePlug(stroke, "curve").setValue(data);
        }
        if (c.brush) connectBrush(stroke, 0.5);
        EXPECT_FALSE(host::paint::strokeDrawing(host::ObjectAccess::as<host::Node>(stroke)));
        auto frame = whiteFrame();
        ASSERT_TRUE(frame);
        host::paint::paintEffectsPass(frame->data());
        EXPECT_EQ(std::count(frame->image(), frame->image() + frame->imageSize(), 255),
                  static_cast<long>(frame->imageSize()));
    }
}

}  // namespace
