// Clean chains through the whole frame: the strokes a render leaves, seen on screen.
#include "tests/plugin/pluginFixture.h"

#include <maya/MDoubleArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>
#include <maya/MRenderCallback.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>

#include <host/render.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct tScreenPoint {
    double x;
    double y;
};

double distance(const tScreenPoint& a, const tScreenPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// One stroke of a frame: its control points on screen.
struct tScreenStroke {
    std::vector<tScreenPoint> points;
    std::vector<int> vertexHits;  // per point: 1 where it lies on a mesh vertex

    double length() const {
        double total = 0.0;
        for (size_t i = 1; i < points.size(); ++i) total += distance(points[i - 1], points[i]);
        return total;
    }
    // The sharpest turn along the stroke, in degrees (0 straight on, 180 back on itself).
    double sharpestTurn() const {
        double sharpest = 0.0;
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            const double ux = points[i].x - points[i - 1].x, uy = points[i].y - points[i - 1].y;
            const double vx = points[i + 1].x - points[i].x, vy = points[i + 1].y - points[i].y;
            if (std::hypot(ux, uy) < 1e-9 || std::hypot(vx, vy) < 1e-9) continue;
            const double turn = std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
            sharpest = std::max(sharpest, turn * 180.0 / M_PI);
        }
        return sharpest;
    }
};

// Reads every outline stroke of the frame while it exists, after the plug-in's callback.
class StrokeReader : public MRenderCallback {
public:
    explicit StrokeReader(std::vector<MPoint> vertices) : meshVertices(std::move(vertices)) {
        addCallback(this, -20000);
    }
    ~StrokeReader() override { removeCallback(this); }

    bool renderCallback(const MRenderData& data) override {
        strokes.clear();
        MStringArray names;
        MGlobal::executeCommand("ls -type stroke", names);
        for (unsigned int n = 0; n < names.length(); ++n) {
            MSelectionList list;
            MDagPath path;
            if (!list.add(names[n]) || !list.getDagPath(0, path)) continue;
            MFnDagNode stroke(path);
            MPlug curvePlug = findPlugOf(stroke, "curve");
            curvePlug.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
            MObject curveData = plugValue<MObject>(curvePlug);
            MStatus status;
            MFnNurbsCurve curve(curveData, &status);
            if (!status) continue;  // the render's own temporary stroke has no path
            MPointArray controlPoints;
            curve.getCVs(controlPoints);
            tScreenStroke screenStroke;
            for (unsigned int i = 0; i < controlPoints.length(); ++i) {
                const MPoint& world = controlPoints[i];
                MFloatPoint screen;
                data.worldToScreen(
                    MFloatPoint(static_cast<float>(world.x), static_cast<float>(world.y),
                                static_cast<float>(world.z)),
                    screen);
                screenStroke.points.push_back({screen.x, screen.y});
                const bool onVertex =
                    std::any_of(meshVertices.begin(), meshVertices.end(),
                                [&](const MPoint& v) { return (v - world).length() < 1e-6; });
                screenStroke.vertexHits.push_back(onVertex ? 1 : 0);
            }
            strokes.push_back(screenStroke);
        }
        return true;
    }

    std::vector<MPoint> meshVertices;
    std::vector<tScreenStroke> strokes;
};

class CleanChainsTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* line :
             {"createNode inklineShader -n ink",
              "sets -renderable true -noSurfaceShader true -empty -name inkSG",
              "connectAttr ink.outColor inkSG.surfaceShader", "createNode brush -n inkBrush",
              "setAttr inkBrush.brushWidth 0.02", "connectAttr inkBrush.message ink.globalPen"})
            mel(line);
    }

    // The mesh `shape`'s vertices in world space (its transform is the identity).
    static std::vector<MPoint> verticesOf(const std::string& shape) {
        MSelectionList list;
        MDagPath path;
        list.add(shape.c_str());
        list.getDagPath(0, path);
        MPointArray points;
        MFnMesh(path).getPoints(points, MSpace::kWorld);
        std::vector<MPoint> vertices;
        for (unsigned int i = 0; i < points.length(); ++i) vertices.push_back(points[i]);
        return vertices;
    }

    // A unit sphere of irregular triangles: a sphere's grid with every vertex slid a little
    // along the surface, each quad split in two. Its silhouette edges zig-zag from triangle to
    // triangle. The triangles turn their normals in when told. Gives the sphere's shape.
    static std::string makeTriangleSphere(bool normalsIn) {
        MStringArray made;
        EXPECT_TRUE(MGlobal::executeCommand("polySphere -n grid -r 1 -sx 32 -sy 16", made));
        MSelectionList list;
        MDagPath grid;
        list.add("gridShape");
        list.getDagPath(0, grid);
        MFnMesh gridMesh(grid);
        MPointArray gridPoints;
        gridMesh.getPoints(gridPoints);
        MFloatPointArray points;
        unsigned int seed = 12345;
        const auto jitter = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (static_cast<double>((seed >> 8) & 0xffff) / 65535.0 - 0.5) * 0.08;
        };
        for (unsigned int i = 0; i < gridPoints.length(); ++i) {
            MVector onSphere(gridPoints[i].x + jitter(), gridPoints[i].y + jitter(),
                             gridPoints[i].z + jitter());
            onSphere.normalize();
            points.append(static_cast<float>(onSphere.x), static_cast<float>(onSphere.y),
                          static_cast<float>(onSphere.z));
        }
        MIntArray counts, connects;
        for (int f = 0; f < gridMesh.numPolygons(); ++f) {
            MIntArray corners;
            gridMesh.getPolygonVertices(f, corners);
            for (unsigned int k = 1; k + 1 < corners.length(); ++k) {
                counts.append(3);
                const int triangle[3] = {corners[0], corners[k], corners[k + 1]};
                for (int j = 0; j < 3; ++j) connects.append(triangle[normalsIn ? 2 - j : j]);
            }
        }
        mel("delete grid");
        MFnDagNode transform;
        MObject parent = transform.create("transform", "ball");
        MFnMesh mesh;
        MObject shape =
            mesh.create(static_cast<int>(points.length()), static_cast<int>(counts.length()),
                        points, counts, connects, parent);
        MFnDagNode(shape).setName("ballShape");
        mel("sets -e -forceElement inkSG ball");
        return "ballShape";
    }

    // Renders one frame of the given size; gives the outline strokes it made.
    static std::vector<tScreenStroke> renderStrokes(const std::vector<MPoint>& vertices,
                                                    unsigned width, unsigned height) {
        StrokeReader reader(vertices);
        host::RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hasFrameRange = true;
        captureOutput([&] {
            EXPECT_EQ(host::render(settings).status, host::RenderOutcome::Status::Completed);
        });
        return reader.strokes;
    }
};

TEST_F(CleanChainsTest, AZigZagSilhouetteBecomesOneCleanStroke) {
    // Looking at the centre from 35 degrees above: the silhouette is a circle about the
    // picture's centre.
    mel("setAttr persp.translate 0 3.44 4.92");
    mel("setAttr persp.rotate -35 0 0");
    for (const bool normalsIn : {false, true}) {
        SCOPED_TRACE(normalsIn ? "normals pointing in" : "normals pointing out");
        const std::vector<MPoint> vertices = verticesOf(makeTriangleSphere(normalsIn));
        mel("setAttr ink.cleanChains 0");
        const std::vector<tScreenStroke> meshStrokes = renderStrokes(vertices, 160, 120);
        ASSERT_FALSE(meshStrokes.empty());
        double meshTurn = 0.0;
        for (const tScreenStroke& stroke : meshStrokes) {
            meshTurn = std::max(meshTurn, stroke.sharpestTurn());
            EXPECT_EQ(std::count(stroke.vertexHits.begin(), stroke.vertexHits.end(), 0), 0)
                << "without clean chains a stroke runs through mesh vertices only";
        }
        EXPECT_GT(meshTurn, 60.0) << "the fixture's mesh silhouette zig-zags";

        mel("setAttr ink.cleanChains 1");
        const std::vector<tScreenStroke> clean = renderStrokes(vertices, 160, 120);
        ASSERT_EQ(clean.size(), 1u) << "one stroke round the sphere";
        const tScreenStroke& stroke = clean[0];
        EXPECT_LT(stroke.sharpestTurn(), 30.0) << "no hook, spur or doubling back";
        // A closed loop that ends where it starts, every point at one distance from the
        // picture's centre.
        ASSERT_GT(stroke.points.size(), 20u);
        EXPECT_LT(distance(stroke.points.front(), stroke.points.back()), 1e-3);
        double nearest = 1e9, farthest = 0.0;
        for (const tScreenPoint& point : stroke.points) {
            const double radius = distance(point, {80.0, 60.0});
            nearest = std::min(nearest, radius);
            farthest = std::max(farthest, radius);
        }
        EXPECT_LT(farthest - nearest, 1.0) << "the outline is the sphere's circle";
        mel("delete ball");
    }
}

// A cube's faces meet at hard edges: there the mesh's own silhouette is the outline.
TEST_F(CleanChainsTest, HardEdgedMeshesKeepTheirSilhouetteEdges) {
    mel("polyCube -n box -w 2 -h 2 -d 2");
    mel("setAttr box.rotate 20 30 0");
    mel("sets -e -forceElement inkSG box");
    mel("setAttr persp.translate 0 0 8");
    mel("setAttr persp.rotate 0 0 0");
    const std::vector<MPoint> vertices = verticesOf("boxShape");
    const std::vector<tScreenStroke> meshStrokes = renderStrokes(vertices, 160, 120);
    mel("setAttr ink.cleanChains 1");
    const std::vector<tScreenStroke> clean = renderStrokes(vertices, 160, 120);
    ASSERT_EQ(clean.size(), meshStrokes.size());
    // The same points; a closed loop may start elsewhere.
    for (size_t s = 0; s < clean.size(); ++s) {
        ASSERT_EQ(clean[s].points.size(), meshStrokes[s].points.size()) << "stroke " << s;
        for (const tScreenPoint& point : clean[s].points)
            EXPECT_TRUE(std::any_of(
                meshStrokes[s].points.begin(), meshStrokes[s].points.end(),
                [&](const tScreenPoint& other) { return distance(point, other) < 1e-3; }))
                << "stroke " << s << " point (" << point.x << ", " << point.y << ")";
    }
}

// The bunny seen from a camera that moves on by one degree of a slow orbit: the strokes are
// the same, their ends where they were.
TEST_F(CleanChainsTest, ConsecutiveOrbitFramesGiveTheSameStrokes) {
    const std::string model = std::string(INKLINE_TESTDATA_DIR) + "/models/bunny.obj";
    mel("file -import \"" + model + "\"");
    MStringArray meshes;
    MGlobal::executeCommand("ls -type mesh", meshes);
    ASSERT_EQ(meshes.length(), 1u);
    mel(std::string("sets -e -forceElement inkSG ") + meshes[0].asChar());
    mel("setAttr ink.cleanChains 1");

    // On a circle about the bunny's middle, looking at it from a little above, as the model
    // look frames it.
    const double centreY = 4.83, range = 18.6, elevation = std::asin(0.4);
    std::vector<std::vector<tScreenStroke>> frames;
    for (const double azimuth : {37.0, 38.0}) {
        const double radians = azimuth * M_PI / 180.0;
        const double across = range * std::cos(elevation);
        mel("setAttr persp.translate " + std::to_string(across * std::sin(radians)) + " " +
            std::to_string(centreY + range * 0.4) + " " +
            std::to_string(across * std::cos(radians)));
        mel("setAttr persp.rotate " + std::to_string(-elevation * 180.0 / M_PI) + " " +
            std::to_string(azimuth) + " 0");
        frames.push_back(renderStrokes({}, 320, 240));
    }
    const std::vector<tScreenStroke>& before = frames[0];
    const std::vector<tScreenStroke>& after = frames[1];
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size()) << "no stroke comes or goes";
    // Each stroke of one frame has its twin in the other: both ends within two pixels.
    const auto twin = [](const tScreenStroke& stroke, const std::vector<tScreenStroke>& others) {
        for (const tScreenStroke& other : others) {
            const bool same = distance(stroke.points.front(), other.points.front()) < 2.0 &&
                              distance(stroke.points.back(), other.points.back()) < 2.0;
            const bool reversed = distance(stroke.points.front(), other.points.back()) < 2.0 &&
                                  distance(stroke.points.back(), other.points.front()) < 2.0;
            if (same || reversed) return &other;
        }
        return static_cast<const tScreenStroke*>(nullptr);
    };
    for (const auto& [from, to] : {std::pair(&before, &after), std::pair(&after, &before)}) {
        for (const tScreenStroke& stroke : *from) {
            const tScreenStroke* other = twin(stroke, *to);
            ASSERT_NE(other, nullptr)
                << "a stroke from (" << stroke.points.front().x << ", " << stroke.points.front().y
                << ") to (" << stroke.points.back().x << ", " << stroke.points.back().y
                << ") has no twin in the other frame";
            EXPECT_NEAR(other->length(), stroke.length(), 0.05 * stroke.length() + 2.0);
        }
    }
}

}  // namespace
