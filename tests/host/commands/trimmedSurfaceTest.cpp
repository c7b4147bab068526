// Trimmed NURBS surfaces as scene files build them: curves projected onto a surface, a trim
// node keeping regions they bound, and the shapes that show the trimmed surface.
#include "tests/host/commands/commandFixture.h"

#include <host/render.h>
#include <host/sceneFile.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string testData = INKLINE_TESTDATA_DIR;
constexpr double kPi = 3.14159265358979323846;

// A 4 x 4 plane facing +z, moved to x = 1, and a circle of radius 1 (a unit-diameter rational
// circle scaled by 2) five units in front of it, centred over (1.5, 0.5): projected along -z
// it falls on the plane's parameters (0.625, 0.625), radius 0.25 of the range.
const char* kTrimmedPlane =
    "createNode makeNurbPlane -n makePlane;"
    "setAttr makePlane.ax -type double3 0 0 1; setAttr makePlane.w 4;"
    "setAttr makePlane.u 2; setAttr makePlane.v 2;"
    "createNode transform -n plane; setAttr plane.t -type double3 1 0 0;"
    "createNode nurbsSurface -n planeShape -p plane; setAttr planeShape.io yes;"
    "connectAttr makePlane.os planeShape.cr;"
    "createNode transform -n circle;"
    "setAttr circle.t -type double3 1.5 0.5 5; setAttr circle.s -type double3 2 2 2;"
    "createNode nurbsCurve -n circleShape -p circle;"
    "setAttr circleShape.cc -type nurbsCurve 2 4 0 yes 3 10 0 0 1 1 2 2 3 3 4 4 9"
    " 0.5 0 0 1  0.5 0.5 0 0.70710678118654757  0 0.5 0 1  -0.5 0.5 0 0.70710678118654757"
    " -0.5 0 0 1  -0.5 -0.5 0 0.70710678118654757  0 -0.5 0 1"
    " 0.5 -0.5 0 0.70710678118654757  0.5 0 0 1;"
    "createNode projectCurve -n project; setAttr project.d -type double3 0 0 -1;"
    "connectAttr circleShape.ws project.ic; connectAttr planeShape.ws project.is;"
    "createNode curveVarGroup -n projection -p planeShape;"
    "createNode transform -n projection_1 -p projection;"
    "createNode nurbsCurve -n projectionShape -p projection_1;"
    "connectAttr project.oc projection.cr; connectAttr projection.l[0] projectionShape.cr;"
    "createNode trim -n cut;"
    "connectAttr projectionShape.ws cut.ic[0]; connectAttr planeShape.l cut.is;"
    "createNode nurbsSurface -n trimmedShape -p plane; connectAttr cut.os trimmedShape.cr;";

// The area of the mesh that displacementToPoly makes of the selected surface.
double convertedArea() {
    MStringArray created;
    EXPECT_TRUE(MGlobal::executeCommand("displacementToPoly;", created));
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    MDagPath path;
    if (!selection.getDagPath(0, path) || !path.extendToShape()) return 0;
    MFnMesh mesh(path);
    MPointArray points;
    mesh.getPoints(points);
    double area = 0;
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray loop;
        mesh.getPolygonVertices(f, loop);
        MVector newell;
        for (unsigned k = 0; k < loop.length(); ++k)
            newell += MVector(points[loop[k]]) ^ MVector(points[loop[(k + 1) % loop.length()]]);
        area += 0.5 * newell.length();
    }
    return area;
}

TEST_F(CommandTest, ProjectedCircleTrimsThePlaneToTheRegionTheLocatorPicks) {
    struct Case {
        const char* name;
        double locatorU, locatorV;
        int selected;  // 0 keeps the located region, 1 discards it
        double area;
    };
    const double disc = kPi;
    const double plane = 16.0;
    for (const Case& c : {Case{"kept inside", 0.625, 0.625, 0, disc},
                          Case{"kept outside", 0.1, 0.9, 0, plane - disc},
                          Case{"discarded inside", 0.625, 0.625, 1, plane - disc}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(melSucceeds("file -f -new"));
        ASSERT_TRUE(melSucceeds(kTrimmedPlane));
        ASSERT_TRUE(melSucceeds("setAttr cut.lu[0] " + std::to_string(c.locatorU) +
                                "; setAttr cut.lv[0] " + std::to_string(c.locatorV) +
                                "; setAttr cut.sel " + std::to_string(c.selected) +
                                "; select -r trimmedShape"));
        EXPECT_NEAR(convertedArea(), c.area, 0.005 * c.area);
    }
}

TEST_F(CommandTest, TrimWithoutCurvesLeavesTheSurfaceWhole) {
    ASSERT_TRUE(melSucceeds(kTrimmedPlane));
    ASSERT_TRUE(melSucceeds("createNode trim -n bare; connectAttr planeShape.l bare.is;"
                            "setAttr bare.lu[0] 0.625; setAttr bare.lv[0] 0.625;"
                            "createNode nurbsSurface -n wholeShape -p plane;"
                            "connectAttr bare.os wholeShape.cr; select -r wholeShape"));
    EXPECT_NEAR(convertedArea(), 16.0, 1e-9);
}

// The 5.0-era logo: its flat planes are cut by projected letter outlines into the shapes
// that make the logo; untrimmed, each plane would fill the whole square.
TEST_F(CommandTest, TrimmedLogoRendersItsShapesWithGapsBetweenThem) {
    std::string error;
    ASSERT_TRUE(host::openScene(testData + "/scenes/batch3/JimCallahan-Logo2.ma", &error)) << error;
    // What the summary still names leaves the picture alone.
    for (const host::UnmodelledType& type : host::lastSceneReadSummary().unmodelledTypes)
        EXPECT_FALSE(type.changesPicture) << type.name;
    EXPECT_EQ(mel("nodeType trim1"), "trim");
    EXPECT_EQ(mel("nodeType projectionCurve1"), "curveVarGroup");
    // The curves on its surfaces sit under the surfaces' transforms.
    const auto paths = melStrings("ls -l projectionCurve1_Shape1");
    EXPECT_NE(std::find(paths.begin(), paths.end(),
                        "|nurbsPlane1|projectionCurve1|projectionCurve1_1|projectionCurve1_Shape1"),
              paths.end());

    host::RenderSettings settings;
    settings.camera = "front";
    settings.width = 64;
    settings.height = 64;
    settings.hasFrameRange = true;
    host::Image image;
    settings.frameDone = [&](double, const MRenderData& data, std::string*) {
        image = host::frameImage(data);
        return true;
    };
    ASSERT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed);
    ASSERT_EQ(image.width, 64u);

    // Pixels of the yellow letter plane and of the teal wave, and the box both fill.
    int yellow = 0, teal = 0;
    unsigned left = image.width, right = 0, top = image.height, bottom = 0;
    auto near = [](uint16_t value, double expected) { return std::abs(value - expected) < 20; };
    std::vector<bool> logo(image.width * image.height, false);
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = 0; x < image.width; ++x) {
            const uint16_t* p = &image.channels[4 * (y * image.width + x)];
            const bool isYellow = near(p[0], 215) && near(p[1], 215) && near(p[2], 0);
            const bool isTeal = near(p[0], 0) && near(p[1], 125) && near(p[2], 125);
            yellow += isYellow;
            teal += isTeal;
            if (!isYellow && !isTeal) continue;
            logo[y * image.width + x] = true;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int frame = static_cast<int>(image.width * image.height);
    EXPECT_GT(yellow, frame / 8);
    EXPECT_GT(teal, frame / 8);
    ASSERT_LT(left, right);
    // The cuts between the shapes leave background inside the logo's square.
    int gaps = 0;
    for (unsigned y = top; y <= bottom; ++y)
        for (unsigned x = left; x <= right; ++x) gaps += !logo[y * image.width + x];
    EXPECT_GT(gaps, static_cast<int>((right - left + 1) * (bottom - top + 1)) / 50);
}

}  // namespace
