/*
 * Checks the geometry that the line figures rest on: sharp turns, distances to a polyline,
 * weighted samples along it, and the reading of strokes from SVG text. Most of it runs as tables
 * of small shapes whose answers can be found by hand. distanceToPolyline, once tested itself,
 * serves as the reference for the faster NearestIndex and for the sampled points. The drawing
 * tests cover how polylines are joined into runs and which input is refused.
 */
#include "bench/lineQuality/drawnLines.h"
#include "bench/lineQuality/lineMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace inkline::quality;

struct TurnCase {
    const char* name;
    std::vector<Point2> line;
    int turns;  // sharper than 120 degrees, steps under 0.05 px merged
};

TEST(SharpTurns, CountsTurnsSharperThanTheThreshold) {
    // A turn is the change of direction at a point, so going straight on is 0 and doubling back is
    // 180 degrees. The angle in the third case is 0.8727 rad, or 50 degrees, back from the line,
    // which makes a turn of 130; 1.2217 rad is 70 degrees and makes 110. The comb turns sharply at
    // each of its five inner points. In the closed spike the two far corners turn by about 93
    // degrees each, and only the point where it closes counts.
    const TurnCase cases[] = {
        {"straight", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0},
        {"right angle", {{0, 0}, {5, 0}, {5, 5}}, 0},
        {"130 degrees", {{0, 0}, {10, 0}, {10 - 10 * std::cos(0.8727), 10 * std::sin(0.8727)}}, 1},
        {"110 degrees", {{0, 0}, {10, 0}, {10 - 10 * std::cos(1.2217), 10 * std::sin(1.2217)}}, 0},
        {"hook at the end", {{0, 0}, {10, 0}, {20, 0}, {18, 0.5}}, 1},
        {"comb of three teeth", {{0, 0}, {2, 5}, {2.2, 0}, {4, 5}, {4.2, 0}, {6, 5}, {6.2, 0}}, 5},
        {"repeated points", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}}, 0},
        {"reversal shorter than the merge step", {{0, 0}, {5, 0}, {5.03, 0}, {5.01, 0}, {9, 0}}, 0},
        {"closed square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 0},
        {"closed spike where it closes", {{0, 0}, {10, 0.5}, {10, -0.5}, {0, 0}}, 1},
        {"too short to turn", {{0, 0}, {1, 0}}, 0},
    };
    for (const TurnCase& c : cases)
        EXPECT_EQ(sharpTurnCount(c.line, 120.0, 0.05), c.turns) << c.name;
}

struct DistanceCase {
    const char* name;
    Point2 point;
    std::vector<Point2> line;
    double distance;
};

TEST(DistanceToPolyline, IsTheNearestPointOfAnySegment) {
    // The elbow shows that the distance is to the segments and not to the lines through them: from
    // (-3, 4) the extended first segment is 4 away, but its nearest real point, the start, is 5
    // away.
    const std::vector<Point2> elbow{{0, 0}, {10, 0}, {10, 10}};
    const DistanceCase cases[] = {
        {"above the first segment", {5, 3}, elbow, 3.0},
        {"beyond the start, not along the extended segment", {-3, 4}, elbow, 5.0},
        {"beyond the end", {10, 13}, elbow, 3.0},
        {"inside the elbow, nearer the second segment", {8, 1}, elbow, 1.0},
        {"on a vertex", {10, 0}, elbow, 0.0},
        {"one point", {3, 4}, {{0, 0}}, 5.0},
        {"zero-length segment", {3, 4}, {{0, 0}, {0, 0}}, 5.0},
    };
    for (const DistanceCase& c : cases)
        EXPECT_NEAR(distanceToPolyline(c.point, c.line), c.distance, 1e-12) << c.name;
    // With no points there is nothing to be near, so the distance is infinite and can never pass
    // for a close match.
    EXPECT_TRUE(std::isinf(distanceToPolyline({0, 0}, {})));
}

TEST(NearestIndex, AgreesWithTheDirectDistanceWithinItsReach) {
    const std::vector<Point2> line{{0, 0}, {7, 1}, {9, 9}, {30, 9.5}, {31, 40}};
    // The reach is 3 px. Up to it the index must give the exact distance, and beyond it infinity,
    // not a rough value.
    NearestIndex index(3.0);
    index.addPolyline(line);
    // The grid extends about 4 px or more past the line on every side, farther than the reach, so
    // both outcomes are met.
    for (double x = -5; x <= 35; x += 0.7) {
        for (double y = -5; y <= 45; y += 0.9) {
            const double direct = distanceToPolyline({x, y}, line);
            const double indexed = index.nearest({x, y});
            if (direct <= 3.0)
                EXPECT_NEAR(indexed, direct, 1e-12) << x << "," << y;
            else
                EXPECT_TRUE(std::isinf(indexed)) << x << "," << y;
        }
    }
}

TEST(SamplesAlong, CoverTheLineWithTheirWeights) {
    // The segments are 5, 0 and 1 long. The repeated point must add no weight, and the weights
    // must sum to the length of 6.
    const std::vector<Point2> line{{0, 0}, {3, 4}, {3, 4}, {3, 5}};
    const std::vector<LineSample> samples = samplesAlong(line, 0.5);
    double total = 0.0;
    for (const LineSample& s : samples) {
        total += s.weight;
        EXPECT_LE(s.weight, 0.5 + 1e-12);
        EXPECT_LT(distanceToPolyline(s.at, line), 1e-9);
    }
    EXPECT_NEAR(total, 6.0, 1e-9);
}

TEST(Drawing, JoinsAStrokesPolylinesWhereOneStartsAtTheLastEnd) {
    const std::string svg =
        "<?xml version=\"1.0\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">\n"
        "  <g id=\"ink.global\" stroke=\"rgb(0,0,0)\">\n"
        "    <g>\n"
        "      <polyline stroke-width=\"2.00\" points=\"1.00,1.00 5.00,1.00\"/>\n"
        "      <polyline stroke-width=\"2.50\" points=\"5.00,1.00 9.00,1.00 9.00,4.00\"/>\n"
        "      <polyline stroke-width=\"2.50\" points=\"20.00,20.00 21.00,20.00\"/>\n"
        "    </g>\n"
        "    <g>\n"
        "      <polyline stroke-width=\"1.00\" points=\"30.00,30.00 31.00,31.00\"/>\n"
        "    </g>\n"
        "  </g>\n"
        "</svg>\n";
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(parseDrawing(svg, drawing, error)) << error;
    EXPECT_EQ(drawing.width, 64);
    EXPECT_EQ(drawing.height, 48);
    // Counts the points as written, 2 + 3 + 2 + 2, so the point shared by the joined polylines
    // counts twice here although the joined run holds it once.
    EXPECT_EQ(drawing.pointCount, 9u);
    ASSERT_EQ(drawing.strokes.size(), 2u);
    ASSERT_EQ(drawing.strokes[0].size(), 2u) << "a polyline elsewhere starts a new run";
    const DrawnRun& joined = drawing.strokes[0][0];
    ASSERT_EQ(joined.points.size(), 4u);
    // Each segment keeps the width of the polyline it came from: one segment at 2.0, then two at
    // 2.5.
    EXPECT_EQ(joined.segmentWidths, (std::vector<double>{2.0, 2.5, 2.5}));
    EXPECT_EQ(drawing.strokes[1].size(), 1u);
    // Two runs in the first stroke and one in the second.
    EXPECT_EQ(allRuns(drawing).size(), 3u);
}

TEST(Drawing, RefusesTextThatIsNoSvgAndUnreadablePoints) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(parseDrawing("<html></html>", drawing, error));
    // One unreadable coordinate refuses the whole drawing; the point is not skipped.
    EXPECT_FALSE(parseDrawing("<svg><polyline points=\"1,2 x,4\"/></svg>", drawing, error));
    EXPECT_FALSE(readDrawing("/nonexistent/frame.svg", drawing, error));
    EXPECT_NE(error.find("/nonexistent/frame.svg"), std::string::npos);
}

}  // namespace
