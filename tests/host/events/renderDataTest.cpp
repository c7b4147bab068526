/*
 * Checks the frame the host hands to render callbacks: its camera projection, its description of
 * the image, and its buffers. The helpers build simple cameras whose pixel positions can be worked
 * out by hand, and a frame is then created from a camera, a resolution and, in some tests, a
 * region. Points go through worldToScreen and back through screenToWorld, with the depth in z
 * linking the two directions. The last test feeds creation one bad input after another and looks
 * for the reason in the error text.
 */
#include <host/renderFrame.h>

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MRenderData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A camera whose focal length equals its film aperture: one world unit across at depth 1 spans
// the whole image width.
host::CameraDescription unitPerspective(const MFloatPoint& eye, const MFloatPoint& target,
                                        const MFloatVector& up = MFloatVector(0, 1, 0)) {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(eye, target, up);
    // Focal length is in millimetres and film aperture in inches, so 25.4 and 1.0 are the same
    // length. A point then lands at half the width plus width * x / depth: for x = 1 at depth 10
    // in a 640 pixel image, 320 + 64 = 384.
    camera.focalLength = 25.4f;
    camera.horizontalFilmAperture = 1.0f;
    return camera;
}

host::CameraDescription orthographic(const MFloatPoint& eye, const MFloatPoint& target,
                                     float width) {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(eye, target);
    camera.perspective = false;
    // The width is in world units across the whole image: 20 units over 200 pixels make 10 pixels
    // per unit, whatever the depth.
    camera.orthographicWidth = width;
    return camera;
}

// Uses the overload without a region, with one byte per channel. A failed creation is reported
// here but does not end the test, so callers assert on the pointer before they use it.
std::unique_ptr<host::RenderFrame> makeFrame(const host::CameraDescription& camera,
                                             unsigned short resX, unsigned short resY) {
    std::string error;
    auto frame = host::RenderFrame::create(camera, resX, resY, 1, &error);
    EXPECT_TRUE(frame) << error;
    return frame;
}

// Leaves w out; tests that care about it check it on their own.
void expectNear(const MFloatPoint& actual, const MFloatPoint& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(RenderDataTest, WorldToScreenGivesPixelsFromTheBottomLeftAndDepthFromTheEye) {
    struct Case {
        const char* label;
        host::CameraDescription camera;
        unsigned short resX, resY;
        MFloatPoint world;
        MFloatPoint screen;  // expected
    };
    const MFloatPoint eye(0, 0, 10);
    const MFloatPoint origin(0, 0, 0);
    // Both axes are scaled by the image width, so pixels stay square: y = 0.5 at depth 5 gives 240
    // + 640 * 0.1 = 304, not a value based on 480. In the last case the camera looks along +x with
    // y up, so its right is +z, and z = -1 at depth 4 falls a quarter of the width left of centre,
    // at 25.
    const std::vector<Case> cases = {
        {"perspective, centre", unitPerspective(eye, origin), 640, 480, {0, 0, 0}, {320, 240, 10}},
        {"perspective, right", unitPerspective(eye, origin), 640, 480, {1, 0, 0}, {384, 240, 10}},
        {"perspective, up and nearer",
         unitPerspective(eye, origin),
         640,
         480,
         {0, 0.5f, 5},
         {320, 304, 5}},
        {"perspective, behind the target",
         unitPerspective(eye, origin),
         640,
         480,
         {-2, -2, -10},
         {256, 176, 20}},
        {"orthographic, depth does not shrink",
         orthographic(eye, origin, 20),
         200,
         200,
         {3, -2, -7},
         {130, 80, 17}},
        {"camera looking down +x",
         unitPerspective({-4, 0, 0}, {0, 0, 0}),
         100,
         100,
         {0, 0, -1},
         {25, 50, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto frame = makeFrame(c.camera, c.resX, c.resY);
        ASSERT_TRUE(frame);
        MFloatPoint screen;
        frame->data().worldToScreen(c.world, screen);
        expectNear(screen, c.screen, 1e-3f, c.label);
        EXPECT_EQ(screen.w, 1.0f);
    }
}

// A point at or behind a perspective eye keeps its signed depth and gets finite coordinates
// within the documented bound instead of a division by a zero or negative w.
TEST(RenderDataTest, WorldToScreenAtOrBehindTheEyeStaysFiniteAndKeepsItsDepth) {
    struct Case {
        const char* label;
        MFloatPoint world;
        float depth;
    };
    const std::vector<Case> cases = {
        {"at the eye", {0, 0, 10}, 0.0f},
        {"beside the eye", {3, -2, 10}, 0.0f},
        {"just behind", {0.5f, 0.5f, 10.001f}, -0.001f},
        {"far behind", {-1e4f, 1e4f, 1e4f}, 10.0f - 1e4f},
    };
    auto frame = makeFrame(unitPerspective({0, 0, 10}, {0, 0, 0}), 640, 480);
    ASSERT_TRUE(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MFloatPoint screen;
        frame->data().worldToScreen(c.world, screen);
        // The tolerance grows with the depth because floats lose absolute precision there: for the
        // far point, at depth -9990, it is about 10, while near the eye it stays at 0.001.
        EXPECT_NEAR(screen.z, c.depth, 1e-3f * std::max(1.0f, std::fabs(c.depth)));
        // At the eye the tolerance alone would accept a slightly positive depth, which would place
        // the point in front, so the sign is checked separately.
        EXPECT_LE(screen.z, 0.0f);
        for (const float coordinate : {screen.x, screen.y}) {
            EXPECT_TRUE(std::isfinite(coordinate));
            EXPECT_LE(std::fabs(coordinate), 1e7f);
        }
        EXPECT_EQ(screen.w, 1.0f);
    }
    // Just in front of the eye the divide is the ordinary one.
    MFloatPoint near;
    frame->data().worldToScreen(MFloatPoint(0.001f, 0, 9.99f), near);
    // The depth of 0.01 is the difference of two numbers near 10 and so keeps few exact digits;
    // dividing by it magnifies the error, hence the wider pixel tolerance.
    EXPECT_NEAR(near.x, 320.0f + 640.0f * 0.1f, 0.1f);
    EXPECT_NEAR(near.z, 0.01f, 1e-5f);
}

TEST(RenderDataTest, ScreenToWorldUndoesWorldToScreenAtThePointsOwnDepth) {
    struct Case {
        const char* label;
        host::CameraDescription camera;
    };
    host::CameraDescription wide = unitPerspective({3, 4, 5}, {0, 1, 0});
    // A shorter focal length widens the view: half the aperture is 12.7 mm, so the angle is 2 *
    // atan(12.7 / 12), about 93 degrees.
    wide.focalLength = 12.0f;
    const std::vector<Case> cameras = {
        {"perspective, oblique", unitPerspective({3, 4, 5}, {0, 1, 0})},
        {"perspective, rolled", unitPerspective({-6, 2, 1}, {1, 0, -2}, MFloatVector(1, 1, 0))},
        {"perspective, wide", wide},
        {"orthographic, oblique", orthographic({5, 5, 5}, {0, 0, 0}, 12.0f)},
    };
    // All of these lie in front of each camera used here. At or behind a perspective eye, x and y
    // are only promised to be finite and bounded, so the way back could not be expected to work.
    const std::vector<MFloatPoint> points = {
        {0, 0, 0}, {1, 2, 3}, {-2.5f, 0.25f, 1}, {0.1f, -3, -4}, {10, 10, -10}};
    for (const Case& c : cameras) {
        auto frame = makeFrame(c.camera, 320, 200);
        ASSERT_TRUE(frame);
        for (const MFloatPoint& world : points) {
            const std::string what = std::string(c.label) + ", point (" + std::to_string(world.x) +
                                     ", " + std::to_string(world.y) + ", " +
                                     std::to_string(world.z) + ")";
            MFloatPoint screen, back, again;
            frame->data().worldToScreen(world, screen);
            // A pixel alone stands for a whole line of world points; the depth that worldToScreen
            // left in screen.z selects the one to return.
            frame->data().screenToWorld(screen, back);
            expectNear(back, world, 1e-4f, what);
            EXPECT_EQ(back.w, 1.0f) << what;
            // Projecting the recovered point again checks the error in pixels too, where a small
            // world error close to the eye would count for more.
            frame->data().worldToScreen(back, again);
            expectNear(again, screen, 1e-3f, what);
        }
    }
}

TEST(RenderDataTest, FrameDescribesItsCameraAndHomogeneousPointsCount) {
    auto frame = makeFrame(unitPerspective({3, 4, 5}, {0, 1, 0}), 320, 200);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    expectNear(data.eyePoint, {3, 4, 5}, 1e-5f, "eye point");
    // Target minus eye is (-3, -3, -5), scaled to unit length, so the direction points from the
    // camera into the scene.
    const MFloatVector expected = (MFloatPoint(0, 1, 0) - MFloatPoint(3, 4, 5)).normal();
    EXPECT_TRUE(data.viewDirection.isEquivalent(expected, 1e-5f));
    EXPECT_TRUE(data.perspective);
    // The angle is in radians and spans the image width: half the aperture over the focal length
    // is 0.5, giving about 0.927. The 320 by 200 resolution plays no part in it.
    EXPECT_NEAR(data.fieldOfView, 2 * std::atan(0.5f), 1e-5f);

    // A world point with w != 1 is its cartesian form.
    MFloatPoint plain, weighted;
    data.worldToScreen(MFloatPoint(1, 2, 3), plain);
    data.worldToScreen(MFloatPoint(2, 4, 6, 2), weighted);
    expectNear(weighted, plain, 1e-4f, "homogeneous point");
}

TEST(RenderDataTest, FrameBuffersCoverTheRegion) {
    struct Case {
        const char* label;
        host::RenderRegion region;
        unsigned short bytesPerChannel;
    };
    const host::CameraDescription camera;
    // Regions are written left, right, bottom, top, and right and top are one past the last pixel.
    // The inner region is therefore 30 - 10 = 20 wide and 20 - 5 = 15 high, which takes 20 * 15 *
    // 4 * 2 = 2400 image bytes and 300 depth values.
    for (const Case& c : {Case{"whole image, 8 bits", {0, 64, 0, 48}, 1},
                          Case{"inner region, 16 bits", {10, 30, 5, 20}, 2}}) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto frame = host::RenderFrame::create(camera, 64, 48, c.region, c.bytesPerChannel, &error);
        ASSERT_TRUE(frame) << error;
        const MRenderData& data = frame->data();
        const size_t width = c.region.right - c.region.left;
        const size_t height = c.region.top - c.region.bottom;
        EXPECT_EQ(data.resX, 64);
        EXPECT_EQ(data.resY, 48);
        EXPECT_EQ(data.left, c.region.left);
        EXPECT_EQ(data.top, c.region.top);
        EXPECT_EQ(data.xsize, width);
        EXPECT_EQ(data.ysize, height);
        EXPECT_EQ(data.bytesPerChannel, c.bytesPerChannel);
        EXPECT_EQ(data.rgbaArr, frame->image());
        EXPECT_EQ(data.depthArr, frame->depth());
        // The sizes are asserted, not just expected, because the loops below use them as bounds
        // for reading the buffers.
        ASSERT_EQ(frame->imageSize(), width * height * 4 * c.bytesPerChannel);
        ASSERT_EQ(frame->depthSize(), width * height);
        for (size_t i = 0; i < frame->imageSize(); ++i) ASSERT_EQ(data.rgbaArr[i], 0) << i;
        // Infinity marks a pixel where nothing has been drawn: any finite depth compares as
        // nearer.
        for (size_t i = 0; i < frame->depthSize(); ++i)
            ASSERT_EQ(data.depthArr[i], std::numeric_limits<float>::infinity()) << i;
    }
}

TEST(RenderDataTest, FrameRefusesWhatNoRendererCouldMake) {
    host::CameraDescription good;
    host::CameraDescription singular;
    // Scaling every element by zero leaves a matrix with no inverse, so there is no way to get
    // from world to eye space.
    singular.eyeToWorld = MFloatMatrix() * 0.0f;
    host::CameraDescription noFocalLength;
    noFocalLength.focalLength = 0.0f;
    host::CameraDescription noWidth = orthographic({0, 0, 1}, {0, 0, 0}, 0.0f);
    struct Case {
        const char* label;
        host::CameraDescription camera;
        unsigned short resX, resY;
        host::RenderRegion region;
        unsigned short bytesPerChannel;
        const char* reason;
    };
    // Apart from the first, each row spoils one input and leaves the others valid, so the reason
    // is unambiguous. With zero resolution the region is empty as well, and the message must still
    // name the resolution.
    const std::vector<Case> cases = {
        {"zero resolution", good, 0, 10, {0, 0, 0, 10}, 1, "resolution"},
        {"empty region", good, 10, 10, {4, 4, 0, 10}, 1, "region"},
        {"region past the image", good, 10, 10, {0, 11, 0, 10}, 1, "region"},
        {"three bytes per channel", good, 10, 10, {0, 10, 0, 10}, 3, "bytes per channel"},
        {"singular camera", singular, 10, 10, {0, 10, 0, 10}, 1, "inverted"},
        {"no focal length", noFocalLength, 10, 10, {0, 10, 0, 10}, 1, "focal length"},
        {"no orthographic width", noWidth, 10, 10, {0, 10, 0, 10}, 1, "orthographic width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(host::RenderFrame::create(c.camera, c.resX, c.resY, c.region,
                                               c.bytesPerChannel, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
