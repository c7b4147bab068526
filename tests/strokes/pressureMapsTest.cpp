/*
 * Checks the pressure maps that scale a stroke along its chain: clipping by depth, mapping from
 * recorded pixels, 3D angle, indicators, smoothing and products. Most tests set a chain with
 * setChain(), prepare the depth buffer, record grid, mesh or indicators that the operation reads,
 * call the detector and compare with expectValues(). A map pairs values with screen points, though
 * products carry values alone. Tables of cases share one fixture, so each pass must refill or
 * delete what the pass before left. The last tests check the log text, which also depends on the
 * order of the calls.
 */
#include "tests/strokes/strokesFixture.h"

#include <maya/MFnDagNode.h>
#include <maya/MRenderData.h>

#include <host/messages.h>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

void expectValues(const tPressureMap& map, const std::vector<double>& expected,
                  const std::string& name) {
    const std::vector<double> values = valuesOf(map);
    // A failed size check returns from this helper only, which keeps the loop within bounds but
    // lets the calling test go on.
    ASSERT_EQ(values.size(), expected.size()) << name << ": " << describe(values);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-4)
            << name << ", sample " << i << " of " << describe(values);
}

// Either leave screenX empty, which gives a map without points, or give at least as many entries
// as values, since it is indexed by the same i. Screen y is 0 throughout.
tPressureMap mapOf(const std::vector<double>& values, const std::vector<double>& screenX = {}) {
    tPressureMap map;
    for (size_t i = 0; i < values.size(); ++i) {
        map.values.append(values[i]);
        if (!screenX.empty()) map.points.append(screenX[i], 0.0, 0.0, 1.0);
    }
    return map;
}

// ---- clipping

struct tSampleCountCase {
    const char* name;
    bool closed;
    int steps;
    std::vector<double> screenX;  // of the samples, in order
    bool drawn;
};

TEST_F(StrokesTest, ClippingSamplesEachSegmentAndClosedChainsTheirLastPoint) {
    // The chain runs 40 pixels, so 8 steps place samples 5 pixels apart, from 10.5 to 45.5. The
    // end point 50.5 is added only when the chain is closed, and with no steps not even then.
    const std::vector<tSampleCountCase> cases = {
        {"open, 8 steps", false, 8, {10.5, 15.5, 20.5, 25.5, 30.5, 35.5, 40.5, 45.5}, true},
        {"closed, 8 steps", true, 8, {10.5, 15.5, 20.5, 25.5, 30.5, 35.5, 40.5, 45.5, 50.5}, true},
        {"open, 1 step", false, 1, {10.5}, true},
        {"open, no step", false, 0, {}, false},
        {"closed, no step", true, 0, {}, false},
    };
    for (const tSampleCountCase& c : cases) {
        setChain({worldAt(10.5, 20.5, 5.0), worldAt(50.5, 20.5, 5.0)});
        tPressureMap map;
        EXPECT_EQ(detector.makeClippingPressureMap(2, c.steps, c.closed, map), c.drawn) << c.name;
        // Both lengths must match before the loop indexes screenX by the map's own length.
        ASSERT_EQ(map.values.length(), c.screenX.size()) << c.name;
        ASSERT_EQ(map.points.length(), c.screenX.size()) << c.name;
        for (unsigned int i = 0; i < map.points.length(); ++i) {
            EXPECT_NEAR(map.points[i].x, c.screenX[i], 1e-3) << c.name << ", sample " << i;
            EXPECT_NEAR(map.points[i].y, 20.5, 1e-3) << c.name << ", sample " << i;
            EXPECT_EQ(map.points[i].z, 0.0) << c.name << ", sample " << i;
            // No depth is filled in here, so a value of 1 relies on the fixture's starting depth
            // lying behind points at depth 5.
            EXPECT_EQ(map.values[i], 1.0) << c.name << ", sample " << i;
        }
    }
}

struct tClipValueCase {
    const char* name;
    int behind;        // neighbours whose depth lies behind the sample
    bool othersEqual;  // the other neighbours hold the sample's own depth, else lie in front
    double value;
};

TEST_F(StrokesTest, ClippingValueCountsTheNeighboursBehindTheSample) {
    // Each neighbour behind the sample adds a third, up to 1: two give 2/3, and four still give 1.
    // The nine counted pixels include the sample's own, as the last count but one shows.
    const std::vector<tClipValueCase> cases = {
        {"none behind", 0, false, 0.0},
        {"one behind", 1, false, 1.0 / 3.0},
        {"two behind", 2, false, 2.0 / 3.0},
        {"three behind", 3, false, 1.0},
        {"four behind", 4, false, 1.0},
        {"all behind", 9, false, 1.0},
        {"equal depths do not count", 2, true, 2.0 / 3.0},
    };
    const MPoint sample = worldAt(20.5, 20.5, 10.0);
    const float sampleDepth = screenOf(sample).z;
    for (const tClipValueCase& c : cases) {
        // The stored depth is exactly the sample's own, as a float, so a comparison that let equal
        // depths through would count all nine pixels and give 1 instead of 2/3.
        fillDepth(c.othersEqual ? sampleDepth : 1.0f);
        int placed = 0;
        // These are the 3 x 3 pixels around pixel (20, 20), filled row by row until enough of them
        // lie behind depth 10.
        for (int row = 19; row <= 21; ++row)
            for (int column = 19; column <= 21; ++column)
                if (placed < c.behind) {
                    depthAt(column, row) = 100.0f;
                    ++placed;
                }
        // With one step only the first point is sampled; the second merely gives the chain a
        // segment.
        setChain({sample, worldAt(40.5, 20.5, 10.0)});
        tPressureMap map;
        const bool drawn = detector.makeClippingPressureMap(2, 1, false, map);
        expectValues(map, {c.value}, c.name);
        // A chain is drawn as soon as one sample is above 0, so here the answer follows the single
        // value.
        EXPECT_EQ(drawn, c.value != 0.0) << c.name;
    }
}

TEST_F(StrokesTest, ClippingRepeatsTheResultForSamplesInThePreviousPixel) {
    // Along the line of sight every sample falls in one pixel: the first lies in front of the
    // stored depth, the later ones behind it, and they repeat the first result unread.
    fillDepth(10.0f);
    setChain({worldAt(20.5, 20.5, 5.0), worldAt(20.5, 20.5, 15.0)});
    tPressureMap map;
    EXPECT_TRUE(detector.makeClippingPressureMap(2, 4, false, map));
    // A sample beyond depth 10 that was read for itself would find nothing behind it and give 0,
    // so four ones show that the first result was carried on.
    expectValues(map, {1.0, 1.0, 1.0, 1.0}, "samples along the line of sight");
}

TEST_F(StrokesTest, ClippingWithoutDepthBufferDrawsAndLeavesTheMap) {
    // Working on a copy leaves the frame's own data with its depth pointer. The copy has to live
    // until the detector call is over, because the camera holds its address.
    MRenderData withoutDepth = frame->data();
    withoutDepth.depthArr = nullptr;
    camera.renderData = &withoutDepth;
    setChain({worldAt(10.5, 20.5, 5.0), worldAt(50.5, 20.5, 5.0)});
    // The map starts with a value that clipping would not produce, so an untouched map can be told
    // from a rebuilt one.
    tPressureMap map = mapOf({7.0}, {3.0});
    EXPECT_TRUE(detector.makeClippingPressureMap(2, 8, false, map));
    expectValues(map, {7.0}, "map left alone");
}

TEST_F(StrokesTest, ClippingOfAWhollyHiddenChainSaysNotToDraw) {
    fillDepth(1.0f);
    setChain({worldAt(10.5, 20.5, 5.0), worldAt(50.5, 30.5, 5.0)});
    tPressureMap map;
    EXPECT_FALSE(detector.makeClippingPressureMap(2, 8, true, map));
    // Eight steps and the closing point make nine samples, all 0; the map is still filled even
    // though the answer is not to draw.
    expectValues(map, std::vector<double>(9, 0.0), "hidden chain");
}

struct tClipBorderCase {
    const char* name;
    double sampleX;  // screen x of the one sample, at the image border
    int farColumn;   // the column whose every pixel lies behind the sample
};

// A neighbour past the left or right border is outside, not a pixel of the next row.
TEST_F(StrokesTest, ClippingNeighboursPastASideBorderAreOutside) {
    // In a flat index, column -1 of row 20 is the last column of row 19, and the column past the
    // right border is column 0 of the next row. Reading there would count three pixels behind the
    // sample and give 1.
    const std::vector<tClipBorderCase> cases = {
        {"left border", 0.5, frameWidth - 1},
        {"right border", frameWidth - 0.5, 0},
    };
    for (const tClipBorderCase& c : cases) {
        fillDepth(1.0f);
        for (int row = 0; row < frameHeight; ++row) depthAt(c.farColumn, row) = 100.0f;
        setChain({worldAt(c.sampleX, 20.5, 10.0), worldAt(32.5, 20.5, 10.0)});
        tPressureMap map;
        EXPECT_FALSE(detector.makeClippingPressureMap(2, 1, false, map)) << c.name;
        expectValues(map, {0.0}, c.name);
    }
}

// Screen x values that a 16-bit pixel number would wrap onto column 20 of the image.
const std::vector<double> wrappingScreenX = {65536.0 + 20.5, -65536.0 + 20.5};

TEST_F(StrokesTest, ClippingSamplesFarOffScreenAreOutside) {
    for (double x : wrappingScreenX) {
        // Cut to 16 bits, 65556 becomes 20, so a wrapped sample would be judged by pixels inside
        // the image.
        setChain({worldAt(x, 20.5, 10.0), worldAt(x, 30.5, 10.0)});
        tPressureMap map;
        EXPECT_FALSE(detector.makeClippingPressureMap(2, 1, false, map)) << x;
        expectValues(map, {0.0}, "screen x " + std::to_string(x));
    }
}

// A 50000 x 50000 depth buffer has more pixels than an int counts: its top rows are read where
// they are. The buffer is reserved, not filled: untouched pages read as depth 0, in front.
TEST_F(StrokesTest, ClippingReadsDepthBuffersLargerThanAnIntCounts) {
    // 50000 still fits an unsigned short, while 50000 x 50000 = 2,500,000,000 is above the int
    // limit of 2,147,483,647.
    constexpr unsigned short side = 50000;
    // The product starts with sizeof, so it is worked out in size_t from left to right; side *
    // side on its own would overflow int.
    const size_t bytes = sizeof(float) * side * side;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) GTEST_SKIP() << "no address space for a 10 GB depth buffer";
    float* depth = static_cast<float*>(memory);
    // The long long counters keep row * side in 64 bits. Rows and columns 49989 to 49991 surround
    // the sample's pixel 49990, whose flat index is 49990 x 50000 + 49990 = 2,499,549,990.
    for (long long row = side - 11; row <= side - 9; ++row)
        for (long long column = side - 11; column <= side - 9; ++column)
            depth[row * side + column] = 100.0f;
    MRenderData large = frame->data();
    large.resX = large.resY = large.xsize = large.ysize = side;
    large.depthArr = depth;
    camera.renderData = &large;
    const MPoint sample = worldAt(side - 9.5, side - 9.5, 10.0);
    setChain({sample, sample + MVector(1.0, 0.0, 0.0)});
    tPressureMap map;
    const bool drawn = detector.makeClippingPressureMap(2, 1, false, map);
    // The camera still refers to this memory, so no detector call may follow the unmapping; the
    // checks below need only the results already held.
    munmap(memory, bytes);
    EXPECT_TRUE(drawn);
    expectValues(map, {1.0}, "sample near the top right corner");
}

// ---- mapping

class MappingMapTest : public StrokesTest {
protected:
    void SetUp() override {
        StrokesTest::SetUp();
        if (HasFatalFailure()) return;
        useRecordGrid(frameWidth, frameHeight);
    }

    // A new record grid of the given size, with the two shaders listed.
    void useRecordGrid(unsigned int width, unsigned int height) {
        // The listing order gives the indices that record() stores: inkShader is 0 and otherShader
        // is 1. Clearing first makes the numbering start again when a test changes the grid.
        frameRecord.shaders.clear();
        listRendered("inkShader");
        listRendered("otherShader");
        captureOutput([&] {
            // This call is made for its effect of setting up a grid of the given size; the pixel
            // it returns is not used, and captureOutput() keeps its log text out of the test
            // output.
            frameRecord.shaders.cellFor(static_cast<int>(width), static_cast<int>(height), 0.0f,
                                        0.0f);
        });
        ASSERT_TRUE(frameRecord.shaders.hasPixels());
    }

    // Records `map` for the pixel at column x, row y of the record grid.
    void record(int x, int y, const MPoint& world, float map, int shaderIndex = 0) {
        // The half added to x and y aims at the pixel's centre, away from the edges where rounding
        // could pick a neighbour.
        tRenderedPixel* pixel = frameRecord.shaders.cellFor(0, 0, static_cast<float>(x) + 0.5f,
                                                            static_cast<float>(y) + 0.5f);
        ASSERT_NE(pixel, nullptr) << "pixel " << x << ", " << y << " outside the grid";
        pixel->worldPoint = MFloatVector(static_cast<float>(world.x), static_cast<float>(world.y),
                                         static_cast<float>(world.z));
        pixel->mapValue = map;
        pixel->shaderIndex = shaderIndex;
    }

    // Call setChain() first: the chain length passed on is fixed at two points. The shader asked
    // for is the one with index 0 in the record grid.
    tPressureMap mapping(int steps, bool closed = false) {
        tPressureMap map;
        detector.makeMappingPressureMap("inkShader", 2, steps, closed, map);
        return map;
    }
};

TEST_F(MappingMapTest, TakesTheNearestPointTheShaderRecordedInTheWindow) {
    const MPoint sample = worldAt(20.5, 20.5, 10.0);
    record(22, 21, sample + MVector(0.3, 0.0, 0.0), 0.4f);
    // This record wins by distance in space, 0.1 against 0.3, although its pixel lies farther from
    // (20, 20) than the first one's. Row 17 shows that the window reaches three pixels out.
    record(18, 17, sample + MVector(0.0, 0.1, 0.0), 0.7f);
    // This record and the next lie exactly on the sample, so either would win if its shader index
    // or its column, four pixels out, were ignored.
    record(20, 20, sample, 0.1f, 1);                             // another shader's
    record(24, 20, sample, 0.2f);                                // outside the window
    record(21, 20, sample + MVector(0.0, 0.0, 200000.0), 0.9f);  // too far away
    setChain({sample, worldAt(50.5, 20.5, 10.0)});
    tPressureMap map = mapping(1);
    expectValues(map, {0.7}, "nearest record");
    ASSERT_EQ(map.points.length(), 1u);
    EXPECT_NEAR(map.points[0].x, 20.5, 1e-3);
}

TEST_F(MappingMapTest, UnmatchedSamplesHoldTheLastMatchOnce) {
    // Samples at screen x 10.5, 20.5, ... 50.5; the first and the fourth are matched.
    record(10, 20, worldAt(10.5, 20.5, 10.0), 0.6f);
    record(40, 20, worldAt(40.5, 20.5, 10.0), 0.3f);
    setChain({worldAt(10.5, 20.5, 10.0), worldAt(60.5, 20.5, 10.0)});
    // Sample 20.5 repeats 0.6 once, 30.5 finds nothing more to hold and falls to 1, and 50.5
    // repeats 0.3. The closing sample at 60.5 is the second miss in a row and gets 1.
    expectValues(mapping(5), {0.6, 0.6, 1.0, 0.3, 0.3}, "held values");
    expectValues(mapping(5, true), {0.6, 0.6, 1.0, 0.3, 0.3, 1.0}, "closed chain");
}

TEST_F(MappingMapTest, WithoutRecordsOrRenderedShaderTheMapIsEmpty) {
    setChain({worldAt(10.5, 20.5, 10.0), worldAt(60.5, 20.5, 10.0)});
    // The map starts with one entry, so a length of 0 proves that it was emptied, not merely left
    // unfilled.
    tPressureMap map = mapOf({2.0}, {1.0});
    detector.makeMappingPressureMap("unrenderedShader", 2, 4, false, map);
    EXPECT_EQ(map.values.length(), 0u);
    EXPECT_EQ(map.points.length(), 0u);
    ASSERT_FALSE(host::displayedMessages().empty());
    EXPECT_EQ(host::displayedMessages().back().kind, host::MessageKind::Error);
    EXPECT_EQ(host::displayedMessages().back().text,
              "makeMappingPressureMap : shader has not been rendered");

    // Clearing has to wait until here, since the check above needs a grid with pixels for the
    // shader's name to be what fails.
    frameRecord.shaders.clear();
    map = mapOf({2.0}, {1.0});
    detector.makeMappingPressureMap("inkShader", 2, 4, false, map);
    EXPECT_EQ(map.values.length(), 0u);
}

struct tMappingFaultCase {
    const char* name;
    unsigned int gridWidth;  // of the record grid; the image is frameWidth wide
    double sampleX;
    double sampleY;
    int recordX, recordY;  // where the shader recorded 0.25, in the record grid
    int decoyX, decoyY;    // where an unchecked index would read instead, recorded 0.9
    double value;
};

// Records are read in their own grid: never with the image width as row stride, never from
// the next row past a side border, and never for a sample whose pixel number would wrap.
TEST_F(MappingMapTest, ReadsRecordsOnlyWhereTheirGridPutsThem) {
    // With an image 64 wide, row 3, column 5 is index 3 x 64 + 5 = 197, which a grid 16 wide holds
    // at row 12, column 5: the first decoy. The border decoys sit one index before the start and
    // one after the end of row 20, and the last two where 16 bits would wrap to.
    const std::vector<tMappingFaultCase> cases = {
        {"grid narrower than the image", 16, 5.5, 3.5, 5, 3, 5, 12, 0.25},
        {"left border", frameWidth, 0.5, 20.5, 10, 40, frameWidth - 1, 19, 1.0},
        {"right border", frameWidth, frameWidth - 0.5, 20.5, 10, 40, 0, 21, 1.0},
        {"far right of the image", frameWidth, 65536.0 + 20.5, 20.5, 10, 40, 20, 20, 1.0},
        {"far left of the image", frameWidth, -65536.0 + 20.5, 20.5, 10, 40, 20, 20, 1.0},
    };
    for (const tMappingFaultCase& c : cases) {
        useRecordGrid(c.gridWidth, frameHeight);
        const MPoint sample = worldAt(c.sampleX, c.sampleY, 10.0);
        // In the border and far cases this record at (10, 40) lies outside the window, so the
        // right answer is the unmatched value 1.
        record(c.recordX, c.recordY, sample, 0.25f);
        // Both records hold the sample's own position, so either would match at distance 0, and
        // the value alone tells which was read.
        record(c.decoyX, c.decoyY, sample, 0.9f);
        setChain({sample, sample + MVector(0.0, 1.0, 0.0)});
        expectValues(mapping(1), {c.value}, c.name);
    }
}

// ---- 3D angle

class AngleMapTest : public StrokesTest {
protected:
    // A 3 x 3 vertex grid in the plane z = 0, one unit apart, its middle vertex (4) at height
    // `middleHeight`, and a vertex 9 that no face uses.
    void makeGrid(double middleHeight) {
        // Vertices are numbered along x, then y, so the middle one is 4 and its edges lead to 1,
        // 3, 5 and 7.
        std::vector<double> points;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                points.insert(points.end(),
                              {double(x), double(y), x == 0 && y == 0 ? middleHeight : 0.0});
        points.insert(points.end(), {5.0, 5.0, 0.0});
        makeMesh("grid", points, {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}});
        // The path has to be looked up again after each makeMesh, because a test may have deleted
        // the earlier grid.
        detector.polyPath = dagPath("gridShape");
    }

    static tShaderSettings angleSettings(float threshold, float gain, float min, float max) {
        tShaderSettings settings;
        settings.angleFeature3Dangle = threshold;
        settings.angleFeature3Dmult = gain;
        settings.angleFeature3Dmin = min;
        settings.angleFeature3Dmax = max;
        return settings;
    }

    // The map's one value for a chain from mesh vertex `vertex` (at chain point `point`) to
    // vertex 0.
    double valueAt(int vertex, const MPoint& point, const tShaderSettings& settings) {
        // The mesh vertex and the chain point are given separately, so a test can move the point
        // off its vertex. Vertex 0 comes last in the chain and therefore gets no value.
        setChain({point, MPoint(-1.0, -1.0, 0.0)}, {}, {vertex, 0});
        tPressureMap map;
        detector.make3DAnglePressureMap(2, settings, map);
        EXPECT_EQ(map.values.length(), 1u);
        EXPECT_EQ(map.points.length(), 1u);
        // Not-a-number equals and is near nothing, so a map of the wrong length also fails the
        // caller's comparison.
        return map.values.length() == 1 ? map.values[0] : std::nan("");
    }
};

struct tAngleCase {
    const char* name;
    double middleHeight;
    float threshold, gain, min, max;
    double value;
};

TEST_F(AngleMapTest, BendAtTheVertexThroughThresholdGainAndClamp) {
    // The sine of 45 degrees is 0.7071, and (0.7071 + 1) / 2 = 0.8536; level neighbours give 0.5
    // and the valley 0.1464.
    const double ridge = (std::sqrt(0.5) + 1.0) * 0.5;  // neighbours 45 degrees below
    // Past the threshold the excess is multiplied and added: 0.8536 + (0.8536 - 0.6) x 4 = 1.868,
    // which a maximum of 1.5 then cuts. The maximum is applied after the minimum, so 0.5 is raised
    // to 0.9 and ends at 0.8.
    const std::vector<tAngleCase> cases = {
        {"tangent plane gives one half", 0.0, 1.0f, 4.0f, 0.0f, 10.0f, 0.5},
        {"ridge below the threshold", 1.0, 1.0f, 4.0f, 0.0f, 10.0f, ridge},
        {"ridge raised past the threshold", 1.0, 0.6f, 4.0f, 0.0f, 10.0f,
         ridge + (ridge - 0.6f) * 4.0},
        {"raised ridge clamped to the maximum", 1.0, 0.6f, 4.0f, 0.0f, 1.5f, 1.5},
        {"valley", -1.0, 1.0f, 4.0f, 0.0f, 10.0f, 1.0 - ridge},
        {"flat clamped to the minimum", 0.0, 1.0f, 4.0f, 0.7f, 10.0f, 0.7f},
        {"maximum wins over a larger minimum", 0.0, 1.0f, 4.0f, 0.9f, 0.8f, 0.8f},
    };
    for (const tAngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeGrid(c.middleHeight);
        EXPECT_NEAR(valueAt(4, MPoint(0.0, 0.0, c.middleHeight),
                            angleSettings(c.threshold, c.gain, c.min, c.max)),
                    c.value, 1e-5);
        // Deleting the mesh frees its name, so the next pass's gridShape is the new one.
        mel("delete grid");
    }
}

TEST_F(AngleMapTest, EveryChainVertexButTheLastGetsAValue) {
    makeGrid(0.0);
    setChain({MPoint(0.0, 0.0, 0.0), MPoint(1.0, 0.0, 0.0), MPoint(1.0, 1.0, 0.0)}, {}, {4, 5, 8});
    tPressureMap map;
    detector.make3DAnglePressureMap(3, angleSettings(0.6f, 4.0f, 0.0f, 10.0f), map);
    EXPECT_EQ(map.values.length(), 2u);
    ASSERT_EQ(map.points.length(), 2u);
    // The second point belongs to the second chain vertex, so values and points stay in step along
    // the chain.
    EXPECT_NEAR(map.points[1].x, screenOf(MPoint(1.0, 0.0, 0.0)).x, 1e-4);
}

TEST_F(AngleMapTest, WithoutAPolygonMeshTheMapIsEmpty) {
    detector.polyPath = MDagPath();
    setChain({MPoint(0.0, 0.0, 0.0), MPoint(1.0, 0.0, 0.0)});
    // An entry already in the map shows that the early return empties it as well.
    tPressureMap map = mapOf({2.0}, {1.0});
    detector.make3DAnglePressureMap(2, angleSettings(0.6f, 4.0f, 0.5f, 2.0f), map);
    EXPECT_EQ(map.values.length(), 0u);
    EXPECT_EQ(map.points.length(), 0u);
}

TEST_F(AngleMapTest, AVertexWithoutNeighboursIsFlat) {
    makeGrid(0.0);
    // With no neighbours there is no direction to measure, and the result has to be exactly the
    // flat value, not a division by zero.
    EXPECT_EQ(valueAt(9, MPoint(5.0, 5.0, 0.0), angleSettings(1.0f, 4.0f, 0.0f, 10.0f)), 0.5);
}

TEST_F(AngleMapTest, ANeighbourAtTheVertexItselfIsLeftOut) {
    // Vertex 0 has neighbours 1 (on it), 2 and 3 (each 45 degrees below it).
    makeMesh("fan", {0, 0, 0, 0, 0, 0, 1, 0, -1, 0, 1, -1}, {{0, 1, 2}, {0, 2, 3}});
    detector.polyPath = dagPath("fanShape");
    // Vertex 1 is at no distance and so has no direction. Taken as level in a mean it would give
    // (0.4714 + 1) / 2 = 0.7357, far from the expected 0.8536.
    const double value = valueAt(0, MPoint(0.0, 0.0, 0.0), angleSettings(1.0f, 4.0f, 0.0f, 10.0f));
    EXPECT_NEAR(value, (std::sqrt(0.5) + 1.0) * 0.5, 1e-6);
}

// The offsets move the chain points before the map is made: a point pushed off a flat surface
// sees its unmoved neighbours below it, as on a ridge.
TEST_F(AngleMapTest, TheBendIsTakenAtTheMovedChainPoint) {
    makeGrid(0.0);
    // Vertex 4's neighbours lie one unit away along the grid, half a unit below the point.
    const double slope = 0.5 / std::sqrt(1.25);
    // The slope is 0.5 / 1.118 = 0.4472, which gives 0.7236; measured from the unmoved vertex the
    // result would be 0.5.
    const double value = valueAt(4, MPoint(0.0, 0.0, 0.5), angleSettings(1.0f, 4.0f, 0.0f, 10.0f));
    EXPECT_NEAR(value, (slope + 1.0) * 0.5, 1e-9);
}

// ---- indicators

class IndicatorsMapTest : public StrokesTest {
protected:
    void SetUp() override {
        StrokesTest::SetUp();
        if (HasFatalFailure()) return;
        outlineShader("inkShader", tEdgeSwitches());
        // Indicators are matched to a shader through its node, so the settings must carry the node
        // of the shader that the tests connect.
        settings.node = node("inkShader");
    }

    // An indicator `name` whose sphere of radius 2 is centred at the origin.
    void indicator(const std::string& name, float multiplier, int decay, bool affectsAll = true) {
        mel("createNode transform -n " + name);
        mel("createNode indicator -n " + name + "Shape -p " + name);
        // The scale turns the indicator's unit sphere into one of radius 2, so distances in the
        // sphere's space are half those in the scene.
        mel("setAttr " + name + ".scale 2 2 2");
        mel("setAttr " + name + "Shape.multiplier " + std::to_string(multiplier));
        mel("setAttr " + name + "Shape.decay " + std::to_string(decay));
        mel("setAttr " + name + "Shape.affectsAllShaders " + (affectsAll ? "1" : "0"));
    }

    tPressureMap indicators(const MPoint& point) {
        // The scene is read anew on each call, so indicators have to exist, with their attributes
        // and connections set, before this helper runs.
        getIndicatorsData(frameRecord.indicators);
        // The second point is the chain's last and gets no value, which leaves one value for the
        // point under test.
        setChain({point, MPoint(9.0, 9.0, 0.0)});
        tPressureMap map;
        detector.makeIndicatorsPressureMap(2, settings, map);
        return map;
    }

    tShaderSettings settings;
};

struct tIndicatorCase {
    const char* name;
    int decay;
    double distance;  // from the centre, in the sphere's unit space
    double value;
};

TEST_F(IndicatorsMapTest, FactorFallsFromTheMultiplierAtTheCentreToOneAtTheSurface) {
    // The factor is f + 3 x (1 - f), where f grows from 0 at the centre to 1 at the surface.
    // Smooth decay uses 3d² - 2d³, so d = 0.25 gives f = 0.15625 and a factor of 2.6875. Without
    // decay f stays 0 inside, yet a point on the surface already counts as outside and gets 1.
    const std::vector<tIndicatorCase> cases = {
        {"none, centre", kDecayNone, 0.0, 3.0},
        {"linear, centre", kDecayLinear, 0.0, 3.0},
        {"smooth, centre", kDecaySmooth, 0.0, 3.0},
        {"square, centre", kDecaySquare, 0.0, 3.0},
        {"square root, centre", kDecaySquareRoot, 0.0, 3.0},
        {"none, halfway", kDecayNone, 0.5, 3.0},
        {"linear, halfway", kDecayLinear, 0.5, 2.0},
        {"smooth, halfway", kDecaySmooth, 0.5, 2.0},
        {"smooth, a quarter out", kDecaySmooth, 0.25, 0.15625 + 3.0 * 0.84375},
        {"square, halfway", kDecaySquare, 0.5, 2.5},
        {"square root, halfway", kDecaySquareRoot, 0.5,
         std::sqrt(0.5) + 3.0 * (1 - std::sqrt(0.5))},
        {"on the surface", kDecayNone, 1.0, 1.0},
        {"outside", kDecayLinear, 1.5, 1.0},
    };
    for (const tIndicatorCase& c : cases) {
        indicator("ind", 3.0f, c.decay);
        // The distance is in unit space, so it is doubled to reach the same place in the scene.
        const tPressureMap map = indicators(MPoint(2.0 * c.distance, 0.0, 0.0));
        expectValues(map, {c.value}, c.name);
        // Factors multiply, so an indicator left over from one case would change the next.
        mel("delete ind");
    }
}

TEST_F(IndicatorsMapTest, OnlyIndicatorsOfThisShaderApplyAndTheirFactorsMultiply) {
    indicator("both", 2.0f, kDecayNone);
    indicator("connected", 3.0f, kDecayNone, false);
    mel("connectAttr inkShader.message connectedShape.shaders[0]");
    indicator("unconnected", 5.0f, kDecayNone, false);
    const tPressureMap map = indicators(MPoint(0.0, 0.0, 0.0));
    // 2 x 3 = 6; had the unconnected indicator joined in, the result would be 30.
    expectValues(map, {6.0}, "two of three indicators");
    ASSERT_EQ(map.points.length(), 1u);
    EXPECT_NEAR(map.points[0].x, frameWidth / 2.0, 1e-3);
}

TEST_F(IndicatorsMapTest, WithoutIndicatorsTheMapIsEmpty) {
    const tPressureMap map = indicators(MPoint(0.0, 0.0, 0.0));
    // No indicators means no values at all rather than a row of ones; a product passes over such
    // an empty map.
    EXPECT_EQ(map.values.length(), 0u);
    EXPECT_EQ(map.points.length(), 0u);
}

// ---- smoothing

struct tSmoothCase {
    const char* name;
    std::vector<double> values;
    std::vector<double> screenX;  // of the samples; screen y is 0
    bool closed;
    int width;
    std::vector<double> expected;
};

TEST_F(StrokesTest, SmoothingAveragesAlongTheChainWithinTheWidth) {
    const std::vector<double> line = {0, 1, 2, 3, 4, 5, 6};
    // With width 2 a sample and both its direct neighbours weigh 1 and the next ones out 0.5, so
    // the first value of the open chain is (1 + 2 + 3 x 0.5) / 2.5 = 1.8. In the closed chain the
    // step from x = 3 back to 0 is longer than the width, so that side stops there: (1 + 4 + 2 + 3
    // x 0.5) / 3.5. Values of 0.01 or less become 0 themselves but still count in their
    // neighbours' averages.
    const std::vector<tSmoothCase> cases = {
        {"one value", {5}, {0}, false, 2, {5}},
        {"two values", {5, 6}, {0, 1}, true, 2, {5, 6}},
        {"open chain: ends average over one side",
         {1, 2, 3, 4, 5, 6, 7},
         line,
         false,
         2,
         {1.8, 16.0 / 7.0, 3, 4, 5, 40.0 / 7.0, 6.2}},
        {"closed chain wraps around",
         {1, 2, 3, 4},
         {0, 1, 2, 3},
         true,
         2,
         {8.5 / 3.5, 2.5, 2.5, 9.0 / 3.5}},
        {"values at or below 0.01 become 0",
         {0.01, 1, 1, 0.005, 1},
         {0, 1, 2, 3, 4},
         false,
         1,
         {0, 2.01 / 3, 2.005 / 3, 0, 1.005 / 2}},
        {"closed chain at one screen position: one lap each way",
         {1, 2, 3, 4},
         {7, 7, 7, 7},
         true,
         5,
         {2.5, 2.5, 2.5, 2.5}},
        {"width 0 leaves the map", {1, 2, 3, 4}, {0, 1, 2, 3}, false, 0, {1, 2, 3, 4}},
        {"negative width leaves the map", {1, 2, 3, 4}, {0, 1, 2, 3}, true, -3, {1, 2, 3, 4}},
    };
    for (const tSmoothCase& c : cases) {
        tPressureMap map = mapOf(c.values, c.screenX);
        detector.smoothPressureMap(&map, c.width, c.closed);
        expectValues(map, c.expected, c.name);
        EXPECT_EQ(map.points.length(), c.screenX.size()) << c.name;
    }
    // A null map must simply be accepted; returning without a crash is all there is to check.
    detector.smoothPressureMap(nullptr, 2, false);
}

// The smoothing of a closed chain taken step by step as its description reads: each side walks
// on, lap after lap, while the distance walked is below the width.
std::vector<double> smoothedByWalking(const std::vector<double>& values,
                                      const std::vector<MPoint>& points, double width) {
    const int n = static_cast<int>(values.size());
    auto weight = [&](double t) {
        // The weight falls smoothly from 1 at distance 0 through 0.5 at half the width to 0 at the
        // full width.
        const double u = (width - t) / width;
        return u * u * (3.0 - 2.0 * u);
    };
    std::vector<double> smoothed(values.size(), 0.0);
    for (int c = 0; c < n; ++c) {
        double sum = 0.0, weights = 0.0;
        for (const int direction : {-1, +1}) {
            MPoint previous = points[c];
            double t = 0.0;
            // The backward side starts at the sample itself and the forward side one further on,
            // so the sample is counted once per walk, not twice.
            int j = direction < 0 ? c : c + 1;
            do {
                // The remainder of a negative number is negative in C++, so n is added to bring -1
                // round to n - 1.
                j = (j % n + n) % n;
                // The weight uses the distance walked before the step to j is added. That is why
                // both direct neighbours weigh as much as the sample itself.
                sum += weight(t) * values[j];
                weights += weight(t);
                t += std::hypot(points[j].x - previous.x, points[j].y - previous.y);
                previous = points[j];
                j += direction;
            } while (t < width);
        }
        smoothed[c] = sum / weights;
    }
    return smoothed;
}

struct tShortClosedChainCase {
    const char* name;
    std::vector<double> values;
    std::vector<MPoint> points;  // screen x, y
    int width;
};

// A closed chain shorter on screen than the width is walked round as often as the width takes,
// not one lap each way, which gave far samples more weight than near ones.
TEST_F(StrokesTest, SmoothingWalksAShortClosedChainLapAfterLap) {
    const std::vector<MPoint> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The square is 4 round against a width of 16, and the pentagon about 8.8 against 25. The tiny
    // triangle is about 0.0052 round, so width 5 takes some 955 laps, which the result must match
    // to 1e-9.
    const std::vector<tShortClosedChainCase> cases = {
        {"square a quarter of the width round", {1, 0.5, 0.5, 0.5}, square, 16},
        {"pentagon a third of the width round",
         {2, 1, 1, 0.5, 1},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {-1, 1}},
         25},
        {"chain in a corner of a pixel, a thousand laps",
         {1, 3, 2},
         {{5, 5}, {5.001, 5}, {5, 5.002}},
         5},
    };
    for (const tShortClosedChainCase& c : cases) {
        tPressureMap map = mapOf(c.values);
        // The points are added by hand because mapOf() can only lay them along y = 0.
        for (const MPoint& point : c.points) map.points.append(point.x, point.y, 0.0, 1.0);
        detector.smoothPressureMap(&map, c.width, true);
        const std::vector<double> walked = smoothedByWalking(c.values, c.points, c.width);
        for (size_t i = 0; i < walked.size(); ++i)
            EXPECT_NEAR(map.values[static_cast<unsigned int>(i)], walked[i], 1e-9)
                << c.name << ", sample " << i << " of " << describe(valuesOf(map));
    }
    // On the square the spike's own sample keeps at least what the sample across gets.
    tPressureMap map = mapOf({1, 0.5, 0.5, 0.5});
    for (const MPoint& point : square) map.points.append(point.x, point.y, 0.0, 1.0);
    detector.smoothPressureMap(&map, 10, true);
    // Both samples are reached on every lap, and the spike is nearer to itself, so its average
    // cannot be the lower one; the small allowance covers rounding.
    EXPECT_GE(map.values[0], map.values[2] - 1e-12) << describe(valuesOf(map));
}

// ---- products

struct tProductCase {
    const char* name;
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> product;
};

TEST_F(StrokesTest, ProductsStretchTheShorterMapAndPassOverEmptyOnes) {
    // The shorter map is read at i x shorter / longer, held at its last value. For three by two,
    // sample 1 reads {1, 3} at 2/3, which is 1 + 4/3, and sample 2 reads past the end and takes 3,
    // giving 9.
    const std::vector<tProductCase> cases = {
        {"equal lengths", {1, 2, 3}, {2, 2, 0.5}, {2, 4, 1.5}},
        {"four by two", {1, 1, 1, 1}, {2, 4}, {2, 3, 4, 4}},
        {"two by four", {2, 4}, {1, 1, 1, 1}, {2, 3, 4, 4}},
        {"three by two", {1, 2, 3}, {1, 3}, {1, 2 * (1 + 4.0 / 3), 9}},
        {"empty first factor", {}, {1, 2}, {1, 2}},
        {"empty second factor", {1, 2}, {}, {1, 2}},
        {"both empty", {}, {}, {}},
    };
    for (const tProductCase& c : cases) {
        // The factors get points as well, any positions will do, so that the empty point list
        // below shows that the product carries none.
        tPressureMap a = mapOf(c.a, c.a);
        tPressureMap b = mapOf(c.b, c.b);
        // The 9 must be gone afterwards, also when both factors are empty and there is nothing to
        // write in its place.
        tPressureMap product = mapOf({9.0}, {9.0});
        detector.multiplyPressureMaps(a, b, product);
        expectValues(product, c.product, c.name);
        EXPECT_EQ(product.points.length(), 0u) << c.name;
    }
}

// ---- log

struct tLogCase {
    const char* name;
    std::function<void()> run;
    std::string output;
};

TEST_F(AngleMapTest, OperationsWriteTheirProgressAndProblemsWhenVerbose) {
    makeGrid(0.0);
    setChain({MPoint(0.0, 0.0, 0.0), MPoint(1.0, 0.0, 0.0)}, {}, {4, 5});
    MRenderData withoutDepth = frame->data();
    withoutDepth.depthArr = nullptr;
    tPressureMap map, other, product;
    const tShaderSettings settings = angleSettings(0.6f, 4.0f, 0.5f, 2.0f);
    // The cases share one map and run in this order. The last one needs an empty map, which the
    // mesh-less angle case leaves behind, so moving cases can change the expected text. Mapping
    // reports missing records before it looks at the shader's name.
    const std::vector<tLogCase> cases = {
        {"clipping", [&] { detector.makeClippingPressureMap(2, 4, false, map); },
         "     clipping curve \n"},
        {"clipping without depth",
         [&] {
             camera.renderData = &withoutDepth;
             detector.makeClippingPressureMap(2, 4, false, map);
             // The depth buffer is given back at once, so that the second pass over the cases can
             // clip normally in its first case.
             camera.renderData = &frame->data();
         },
         "makeClippingPressureMap : no zBuffer available\n"},
        {"mapping without records",
         [&] { detector.makeMappingPressureMap("grid", 2, 4, false, map); },
         "makeMappingPressureMap : no map data available\n"},
        {"3D angle", [&] { detector.make3DAnglePressureMap(2, settings, map); },
         "     3d angle pressure map\n"},
        {"3D angle without mesh",
         [&] {
             // The mesh path stays cleared from here on, so in the second pass the plain 3D angle
             // case also runs without a mesh, which does not matter there because no output is
             // expected.
             detector.polyPath = MDagPath();
             detector.make3DAnglePressureMap(2, settings, map);
         },
         "     3d angle pressure map\nmake3DAnglePressureMap : only polygons are supported\n"},
        {"indicators", [&] { detector.makeIndicatorsPressureMap(2, settings, map); },
         "     Indicators pressure map\n          No indicators, aborting\n"},
        {"smoothing", [&] { detector.smoothPressureMap(&map, 2, false); },
         "     smoothing pressure map\n"},
        {"product of empty maps", [&] { detector.multiplyPressureMaps(map, other, product); },
         "     multiplying pressure maps\nmultiplyPressureMaps : pressure maps have 0 length\n"},
    };
    setVerboseLogging(true);
    for (const tLogCase& c : cases) EXPECT_EQ(captureOutput(c.run), c.output) << c.name;
    setVerboseLogging(false);
    // The same calls, problems included, must write nothing once verbose logging is off.
    for (const tLogCase& c : cases) EXPECT_EQ(captureOutput(c.run), "") << c.name << ", quiet";
}

TEST_F(MappingMapTest, WritesItsProgressWhenVerbose) {
    setChain({worldAt(10.5, 20.5, 10.0), worldAt(60.5, 20.5, 10.0)});
    setVerboseLogging(true);
    // The set-up has created a grid without any records in it, so mapping passes its checks and
    // writes only the progress line, although no sample finds a match.
    EXPECT_EQ(captureOutput([&] { mapping(4); }), "     mapping curve\n");
}

}  // namespace
