#include "edges/chainCleaning.h"

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>

#include <host/renderFrame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct tPixelPoint {
    double x;
    double y;
};

struct tCleaningCase {
    const char* name;
    std::vector<tPixelPoint> points;  // screen pixels, in chain order
    bool closed;
    bool trimHooks;
    bool drawn;                      // what cleaning gives
    std::vector<int> keptPositions;  // the stroke selection after cleaning
};

// Chains laid out on screen through an orthographic camera looking down -z.
class ChainCleaningTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::CameraDescription camera;
        camera.eyeToWorld =
            host::lookAt(MFloatPoint(0.0f, 0.0f, 10.0f), MFloatPoint(0.0f, 0.0f, 0.0f));
        camera.perspective = false;
        camera.orthographicWidth = 10.0f;
        std::string error;
        frame = host::RenderFrame::create(camera, 100, 100, 1, &error);
        ASSERT_TRUE(frame) << error;
        ASSERT_TRUE(buffers.allocate(1, 100, 100));
    }

    // Lays the points out as chain positions 1, 2, ... (0 being the marker), a closed loop
    // repeating its first vertex, then `other` as an open chain after them, and selects the
    // first chain.
    int select(const std::vector<tPixelPoint>& points, bool closed,
               const std::vector<tPixelPoint>& other = {}) {
        const int count = static_cast<int>(points.size());
        buffers.chains[0] = closed ? ClosedChainStart : OpenChainStart;
        for (int i = 0; i < count; ++i) {
            place(i + 1, points[static_cast<size_t>(i)]);
            buffers.chains[i + 1] = closed && i == count - 1 ? 100 : 100 + i;
            buffers.strokePositions[i] = i + 1;
        }
        buffers.chainLength = count + 1;
        if (!other.empty()) {
            buffers.chains[buffers.chainLength++] = OpenChainStart;
            for (size_t i = 0; i < other.size(); ++i) {
                place(buffers.chainLength, other[i]);
                buffers.chains[buffers.chainLength++] = 200 + static_cast<int>(i);
            }
        }
        return count;
    }

    void place(int position, const tPixelPoint& point) {
        MFloatPoint world;
        frame->data().screenToWorld(
            MFloatPoint(static_cast<float>(point.x), static_cast<float>(point.y), 0.5f), world);
        buffers.chainPoints[position] = MPoint(world.x, world.y, world.z);
    }

    // Cleans the selection of the first chain, with the chain list as it stands.
    bool clean(int& count, bool closed, bool trimHooks) {
        const tChainPointCells others(buffers, frame->data());
        return cleanStrokeSelection(buffers, frame->data(), count, closed, trimHooks, others, 0);
    }

    tPixelPoint screenAt(int position) const {
        const MPoint& world = buffers.chainPoints[position];
        MFloatPoint screen;
        frame->data().worldToScreen(
            MFloatPoint(static_cast<float>(world.x), static_cast<float>(world.y),
                        static_cast<float>(world.z)),
            screen);
        return {screen.x, screen.y};
    }

    std::unique_ptr<host::RenderFrame> frame;
    tShapeBuffers buffers;
};

TEST_F(ChainCleaningTest, HooksGoLoopsStartLeftmostAndShortStrokesAreDropped) {
    const std::vector<tCleaningCase> cases = {
        {"a straight line stays whole",
         {{10, 10}, {20, 10}, {30, 10}},
         false,
         true,
         true,
         {1, 2, 3}},
        {"a hook at the start is trimmed",
         {{21, 22}, {20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         true,
         {2, 3, 4}},
        {"a hook at the end is trimmed",
         {{20, 20}, {30, 20}, {40, 20}, {39, 22}},
         false,
         true,
         true,
         {1, 2, 3}},
        {"an end piece longer than a hook stays",
         {{25, 28}, {20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         true,
         {1, 2, 3, 4}},
        {"a gentle bend at the end stays",
         {{18, 22}, {20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         true,
         {1, 2, 3, 4}},
        {"hooks stay on chains that are not trimmed",
         {{21, 22}, {20, 20}, {30, 20}, {40, 20}},
         false,
         false,
         true,
         {1, 2, 3, 4}},
        {"a loop starts at its leftmost point",
         {{30, 10}, {40, 10}, {40, 20}, {10, 20}, {30, 10}},
         true,
         true,
         true,
         {4, 1, 2, 3, 4}},
        {"a stroke shorter than a few pixels is dropped",
         {{10, 10}, {11, 10}, {13, 10}},
         false,
         true,
         false,
         {1, 2, 3}},
    };
    for (const tCleaningCase& c : cases) {
        SCOPED_TRACE(c.name);
        int count = select(c.points, c.closed);
        EXPECT_EQ(clean(count, c.closed, c.trimHooks), c.drawn);
        if (!c.drawn) continue;
        const std::vector<int> kept(buffers.strokePositions, buffers.strokePositions + count);
        EXPECT_EQ(kept, c.keptPositions);
    }
}

// A smooth contour on a coarse mesh stops a few pixels short of where the mesh's silhouette is
// still seen: an open silhouette line is carried on past both ends along its own direction (the
// hidden-line cut later ends it where a surface hides it). A hard edge ends where it ends, a
// loop has no end, and an end that meets another line (a corner, a T-junction) is not carried
// past it.
TEST_F(ChainCleaningTest, OpenSilhouetteLinesReachOnPastTheirEnds) {
    struct tReachCase {
        const char* name;
        std::vector<tPixelPoint> points;
        bool closed;
        bool trimHooks;
        tPixelPoint first;  // where the selection's ends are after cleaning
        tPixelPoint last;
        std::vector<tPixelPoint> other;  // another chain of the mesh
    };
    const double r = contourEndReach;
    const std::vector<tReachCase> cases = {
        {"a silhouette line reaches on at both ends",
         {{20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         {20 - r, 20},
         {40 + r, 20},
         {}},
        {"the direction is the line's own, from a point a few pixels back",
         {{20, 20}, {21, 22}, {23, 23}, {40, 40}},
         false,
         true,
         {20 - r * M_SQRT1_2, 20 - r * M_SQRT1_2},
         {40 + r * M_SQRT1_2, 40 + r * M_SQRT1_2},
         {}},
        {"a line trimmed of a hook reaches on from where the hook was cut",
         {{21, 22}, {20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         {20 - r, 20},
         {40 + r, 20},
         {}},
        {"a hard edge keeps its ends",
         {{20, 20}, {30, 20}, {40, 20}},
         false,
         false,
         {20, 20},
         {40, 20},
         {}},
        {"a loop keeps its points",
         {{10, 10}, {40, 10}, {40, 20}, {10, 20}, {10, 10}},
         true,
         true,
         {10, 10},
         {10, 10},
         {}},
        {"an end at another line's corner stays there",
         {{20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         {20 - r, 20},
         {40, 20},
         {{40, 20.5}, {40, 40}}},
        {"an end near a line that passes it stays there",
         {{20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         {20, 20},
         {40 + r, 20},
         {{10, 10}, {18.8, 20}, {10, 30}}},
        {"a line farther off does not hold an end",
         {{20, 20}, {30, 20}, {40, 20}},
         false,
         true,
         {20 - r, 20},
         {40 + r, 20},
         {{43, 10}, {43, 30}}},
    };
    for (const tReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        int count = select(c.points, c.closed, c.other);
        ASSERT_TRUE(clean(count, c.closed, c.trimHooks));
        const tPixelPoint first = screenAt(buffers.strokePositions[0]);
        const tPixelPoint last = screenAt(buffers.strokePositions[count - 1]);
        EXPECT_NEAR(first.x, c.first.x, 1e-3);
        EXPECT_NEAR(first.y, c.first.y, 1e-3);
        EXPECT_NEAR(last.x, c.last.x, 1e-3);
        EXPECT_NEAR(last.y, c.last.y, 1e-3);
    }
}

}  // namespace
