// The points the vector output writes for a stroke: only those needed to stay within 0.05
// pixels of the line through all its samples, and those where its width changes.

#include "tests/strokes/strokesFixture.h"

#include "plugin/vectorOutlines.h"

#include <maya/MDoubleArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One polyline element read back from the written file.
struct tLine {
    double width = 0.0;
    std::vector<MPoint> points;  // picture coordinates, y down
};

// Projects p onto the segment and clamps the projection to its ends: for a = (0, 0), b = (10, 0)
// and p = (12, 0), t goes from 1.2 to 1 and the distance is 2. When a and b coincide t is 0, which
// gives the plain distance to that point and avoids a division by zero.
double distanceToSegment(const MPoint& p, const MPoint& a, const MPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0.0
            ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0)
            : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A line of fewer than two points has no segment and gives HUGE_VAL, which fails every tolerance
// check below.
double distanceToLine(const MPoint& p, const std::vector<MPoint>& line) {
    double nearest = HUGE_VAL;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, distanceToSegment(p, line[i], line[i + 1]));
    return nearest;
}

class VectorPointsTest : public StrokesTest {
protected:
    void SetUp() override {
        StrokesTest::SetUp();
        if (HasFatalFailure()) return;
        mel("createNode brush -n inkBrush");
        mel("setAttr inkBrush.brushWidth 0.2");
        // The strokes below are placed at depth 10, so this puts every pixel's depth well beyond
        // them.
        fillDepth(1000.0f);
        // The process id keeps test processes running at the same time from overwriting each
        // other's file.
        file = fs::temp_directory_path() / ("vectorPoints" + std::to_string(getpid()) + ".svg");
    }
    void TearDown() override {
        fs::remove(file);
        StrokesTest::TearDown();
    }

    // Writes one stroke through `points` (world space) with `quality` samples a segment and
    // the given pressure on its width; gives its polylines.
    std::vector<tLine> written(const std::vector<MPoint>& points, int quality,
                               const std::vector<double>& pressure = {}) {
        tVectorStroke stroke;
        stroke.shader = "ink";
        stroke.pen = Silhouette;
        stroke.brush = node("inkBrush");
        stroke.pressuredAttribute = 2;
        stroke.quality = quality;
        for (const MPoint& point : points) stroke.points.append(point);
        for (const double value : pressure) stroke.pressure.append(value);
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(writeVectorOutlines({stroke}, camera, file.string(), error)) << error;
        std::ifstream in(file);
        const std::string svg((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        std::vector<tLine> lines;
        const std::string widthKey = "stroke-width=\"", pointsKey = "points=\"";
        // Each search begins one character past the last match, so every polyline is visited once,
        // in file order.
        for (size_t at = svg.find("<polyline"); at != std::string::npos;
             at = svg.find("<polyline", at + 1)) {
            tLine line;
            const size_t width = svg.find(widthKey, at) + widthKey.size();
            line.width = std::atof(svg.c_str() + width);
            const size_t begin = svg.find(pointsKey, at) + pointsKey.size();
            // Takes the text up to the closing quote and reads it as x,y pairs parted by spaces:
            // "4.5,37.75 9.5,37.75" gives two points.
            std::istringstream coordinates(svg.substr(begin, svg.find('"', begin) - begin));
            double x = 0.0, y = 0.0;
            char comma = 0;
            while (coordinates >> x >> comma >> y) line.points.push_back(MPoint(x, y));
            lines.push_back(line);
        }
        return lines;
    }

    // The samples the stroke is drawn through, in picture coordinates: `quality` per segment
    // and the last point.
    std::vector<MPoint> samples(const std::vector<MPoint>& points, int quality) const {
        std::vector<MPoint> picture;
        auto add = [&](const MPoint& world) {
            const MFloatPoint screen = screenOf(world);
            // Screen y grows upward and picture y downward, so screen y 10.25 becomes 48 - 10.25 =
            // 37.75.
            picture.push_back(MPoint(screen.x, frameHeight - screen.y));
        };
        // Each segment leaves out its own end, which the next one adds as its start, so joints
        // aren't doubled. Twelve points at quality 8 give 11 * 8 + 1 = 89 samples.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (int k = 0; k < quality; ++k)
                add(points[i] + (points[i + 1] - points[i]) * (static_cast<double>(k) / quality));
        add(points.back());
        return picture;
    }

    fs::path file;
};

struct tPointsCase {
    const char* name;
    std::vector<MPoint> points;  // world space
    size_t mostPoints;           // written
};

// Closeness is checked in both directions, since a short output could lie on the path yet miss
// part of it, and a complete one could still stray from it.
TEST_F(VectorPointsTest, OnlyThePointsNeededToStayWithinAFifthOfATenthOfAPixelAreWritten) {
    std::vector<MPoint> straight, circle, hook;
    for (int i = 0; i < 12; ++i) straight.push_back(worldAt(4.5 + 5.0 * i, 10.25, 10.0));
    // The last step repeats the first point to close the circle, hence 41 points. Joining a
    // corner's two neighbours directly would pass about 10 * (1 - cos 9°) = 0.12 pixels from it,
    // more than the 0.05 allowed.
    for (int i = 0; i <= 40; ++i) {
        const double angle = 2.0 * M_PI * i / 40.0;
        circle.push_back(
            worldAt(32.0 + 10.0 * std::cos(angle), 24.0 + 10.0 * std::sin(angle), 10.0));
    }
    // Out along a row and back over itself, slightly below: the turn must stay.
    for (int i = 0; i < 6; ++i) hook.push_back(worldAt(5.0 + 8.0 * i, 30.0, 10.0));
    // The way back is 0.3 pixels off the way out, too far to be merged with it. Four points
    // suffice: x = 5 and 45 at y = 30, then x = 37 and 5 at y = 30.3.
    for (int i = 4; i >= 0; --i) hook.push_back(worldAt(5.0 + 8.0 * i, 30.3, 10.0));
    const std::vector<tPointsCase> cases = {
        {"a straight run of 12 points is its two ends", straight, 2},
        {"a circle of 40 segments keeps about its corners", circle, 41},
        {"a line that turns back on itself keeps its turn", hook, 4},
    };
    for (const tPointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<tLine> lines = written(c.points, 8);
        // Fatal, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        const std::vector<MPoint>& kept = lines[0].points;
        const std::vector<MPoint> all = samples(c.points, 8);
        EXPECT_LE(kept.size(), c.mostPoints);
        EXPECT_GE(kept.size(), std::min<size_t>(c.mostPoints, 2));
        // Finds a corner that was dropped though the line needed it.
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_LT(distanceToLine(all[i], kept), 0.05) << "sample " << i;
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_LT(distanceToLine(kept[i], all), 0.05) << "written point " << i;
        // Repeating one point makes a segment of no length, so this measures the distance to the
        // end itself. Without it, a line that stops slightly short could still pass the looser
        // check above.
        EXPECT_LT(distanceToLine(all.front(), {kept.front(), kept.front()}), 0.01);
        EXPECT_LT(distanceToLine(all.back(), {kept.back(), kept.back()}), 0.01);
    }
}

// Where the width changes the line is cut into polylines of their own widths, each starting
// where the one before ends.
TEST_F(VectorPointsTest, WhereTheWidthChangesBothLinesKeepThePointOfTheChange) {
    std::vector<MPoint> straight;
    for (int i = 0; i < 5; ++i) straight.push_back(worldAt(6.5 + 12.0 * i, 20.0, 10.0));
    const std::vector<tLine> lines = written(straight, 8, {1.0, 1.0, 3.0, 3.0});
    // Only a minimum, as the change from pressure 1 to 3 may be written in more than one step.
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NE(lines[i].width, lines[i + 1].width);
        // Both points are parsed from text, so the shared point has to be written with the same
        // digits in each polyline.
        EXPECT_LT(lines[i].points.back().distanceTo(lines[i + 1].points.front()), 1e-9)
            << "line " << i;
    }
    // The whole path is straight, so each piece needs just its two ends, however many pieces there
    // are.
    for (const tLine& line : lines) EXPECT_EQ(line.points.size(), 2u) << "width " << line.width;
    // Comparing the ratio of the last width to the first leaves out the scale from brush width to
    // pixels.
    EXPECT_NEAR(lines.back().width / lines.front().width, 3.0, 0.1);
}

}  // namespace
