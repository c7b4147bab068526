#include "render/rasterizer.h"

#include "renderFixtures.h"

#include <maya/MFloatPoint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using host::renderer::PixelSample;
using host::renderer::TriangleSoup;

// The region's pixel centres, every triangle chosen.
std::vector<PixelSample> scan(const MRenderData& data, const TriangleSoup& soup,
                              const float* behind = nullptr) {
    const auto triangles = host::renderer::screenTriangles(
        data, soup, host::renderer::projectVertices(data, soup));
    // rasterizeRect draws only the triangles whose indices it is given, so the list names each
    // screen triangle. It is sized from the screen triangles, not from the soup.
    std::vector<int> all(triangles.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<PixelSample> layer;
    // The rectangle is in image pixels, not relative to the region, and 0.5, 0.5 puts the sample
    // at the pixel's centre. A null `behind` asks for the nearest layer; otherwise it holds one
    // depth per region pixel, laid out like `layer`.
    host::renderer::rasterizeRect(data, triangles, all,
                                  {data.left, data.bottom, data.right, data.top}, 0.5, 0.5,
                                  behind, layer);
    return layer;
}

// A camera paired with the part of the 40 x 30 image to render, so that the same checks run with
// and without an offset region.
struct CameraCase {
    const char* name;
    host::CameraDescription camera;
    host::RenderRegion region;
};

std::vector<CameraCase> cameraCases() {
    host::RenderRegion whole;
    whole.right = 40;
    whole.top = 30;
    host::RenderRegion part;
    // Right and top are exclusive, so this region is 33 - 7 = 26 pixels wide and 21 - 4 = 17 high.
    // Its nonzero left and bottom expose any mix-up between region and image coordinates.
    part.left = 7;
    part.right = 33;
    part.bottom = 4;
    part.top = 21;
    const MFloatPoint eye(0.7f, 1.1f, 6.0f);
    const MFloatPoint target(0.1f, 0.0f, 0.0f);
    return {{"perspective", rendertest::unitCamera(eye, target), whole},
            {"perspective region", rendertest::unitCamera(eye, target), part},
            {"orthographic", rendertest::orthoCamera(eye, target, 4.0f), whole},
            {"orthographic region", rendertest::orthoCamera(eye, target, 4.0f), part}};
}

// A tilted triangle: its depth varies across the picture.
TriangleSoup tiltedTriangle() {
    TriangleSoup soup;
    // The normal is only there because addVertex takes one; the checks on this triangle use
    // positions, weights and depth, so it need not match the tilt.
    const float n[3] = {0.0f, 0.0f, 1.0f};
    const float a[3] = {-1.5f, -1.0f, -1.0f};
    const float b[3] = {1.2f, -0.8f, 0.6f};
    const float c[3] = {0.2f, 1.4f, 0.0f};
    const int ia = soup.addVertex(a, n);
    const int ib = soup.addVertex(b, n);
    const int ic = soup.addVertex(c, n);
    soup.addTriangle(ia, ib, ic, 0);
    return soup;
}

// Every covered pixel centre, un-projected at the depth the rasteriser stored, lands on the
// triangle at the point its weights describe; and that point projects back onto the centre.
TEST(Rasterizer, AgreesWithTheFrameMappings) {
    for (const CameraCase& c : cameraCases()) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto frame = host::RenderFrame::create(c.camera, 40, 30, c.region, 1, &error);
        ASSERT_TRUE(frame) << error;
        const MRenderData& data = frame->data();
        const TriangleSoup soup = tiltedTriangle();
        const std::vector<PixelSample> layer = scan(data, soup);
        int covered = 0;
        for (int row = 0; row < data.ysize; ++row) {
            for (int column = 0; column < data.xsize; ++column) {
                const PixelSample& s = layer[static_cast<size_t>(row) * data.xsize + column];
                if (s.triangle < 0) continue;
                ++covered;
                // Samples are indexed from the region's corner while the frame mappings use image
                // pixels, so left and bottom are added back. In the partial region, column 0 has
                // its centre at 7 + 0.5 = 7.5.
                const float centreX = data.left + column + 0.5f;
                const float centreY = data.bottom + row + 0.5f;
                MFloatPoint world;
                data.screenToWorld(MFloatPoint(centreX, centreY, s.depth), world);
                MFloatPoint interpolated(0, 0, 0);
                // b1 and b2 belong to the second and third vertices; the first takes the
                // remainder, so the three sum to 1. They must be weights in world space: under
                // perspective, weights linear on the screen would give a different point on this
                // tilted triangle.
                const float weights[3] = {1.0f - s.b1 - s.b2, s.b1, s.b2};
                for (int k = 0; k < 3; ++k) {
                    // The soup holds a single triangle, so its corners are the first three
                    // indices; each index is scaled by 3 because positions are packed as x, y, z.
                    const float* p = &soup.positions[static_cast<size_t>(soup.indices[k]) * 3];
                    interpolated.x += weights[k] * p[0];
                    interpolated.y += weights[k] * p[1];
                    interpolated.z += weights[k] * p[2];
                }
                EXPECT_LT(world.distanceTo(interpolated), 1e-3f)
                    << "pixel " << column << ", " << row;
                MFloatPoint screen;
                data.worldToScreen(interpolated, screen);
                EXPECT_NEAR(screen.x, centreX, 2e-3f) << "pixel " << column << ", " << row;
                EXPECT_NEAR(screen.y, centreY, 2e-3f) << "pixel " << column << ", " << row;
                // The allowed depth error grows with the depth: at depth 6 it is 6e-4.
                EXPECT_NEAR(screen.z, s.depth, 1e-4f * s.depth);
            }
        }
        // Without this, a rasteriser that drew nothing would pass, as uncovered pixels are skipped
        // above.
        EXPECT_GT(covered, 20);
    }
}

// Two triangles sharing an edge cover every pixel of their quad exactly once, and nothing
// outside it: a quad from (4, 3) to (28, 19) in pixels covers 24 x 16 pixels.
TEST(Rasterizer, SharedEdgesCoverEachPixelOnce) {
    // A width of 32 world units over 32 pixels, centred on (16, 12), makes world x and y equal to
    // pixel coordinates. The quad's corners can then be read directly as pixel positions.
    auto frame = rendertest::makeFrame(
        rendertest::orthoCamera(MFloatPoint(16, 12, 10), MFloatPoint(16, 12, 0), 32.0f), 32, 24);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    const float n[3] = {0, 0, 1};
    const float corners[4][3] = {{4, 3, 0}, {28, 3, 0}, {28, 19, 0}, {4, 19, 0}};
    std::vector<int> coverage(static_cast<size_t>(data.xsize) * data.ysize, 0);
    // Each triangle on its own, so a pixel both claim is counted twice.
    for (const int third : {2, 3}) {
        TriangleSoup soup;
        const int a = soup.addVertex(corners[0], n);
        const int b = soup.addVertex(third == 2 ? corners[1] : corners[2], n);
        const int c = soup.addVertex(third == 2 ? corners[2] : corners[3], n);
        soup.addTriangle(a, b, c, 0);
        const auto layer = scan(data, soup);
        for (size_t p = 0; p < layer.size(); ++p) coverage[p] += layer[p].triangle >= 0;
    }
    for (int row = 0; row < data.ysize; ++row)
        for (int column = 0; column < data.xsize; ++column) {
            // A pixel counts as inside when its centre is: column 27 has its centre at 27.5,
            // before the edge at 28, while column 28 has it at 28.5, beyond it.
            const bool inside = column >= 4 && column < 28 && row >= 3 && row < 19;
            EXPECT_EQ(coverage[static_cast<size_t>(row) * data.xsize + column], inside ? 1 : 0)
                << "pixel " << column << ", " << row;
        }
}

// The nearer of two overlapping surfaces wins whatever the drawing order; the next layer
// finds the one behind.
TEST(Rasterizer, NearestSurfaceWinsAndLayersPeel) {
    auto frame = rendertest::makeFrame(
        rendertest::unitCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0)), 16, 16);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near drawn first" : "far drawn first");
        TriangleSoup soup;
        // The near quad is at z = 1 and the far one at z = -1. From the eye at z = 5 their depths
        // are 4 and 6. Each quad's shading group is its drawing position, so the group tells which
        // surface won even though a quad is two triangles.
        const float zs[2] = {nearFirst ? 1.0f : -1.0f, nearFirst ? -1.0f : 1.0f};
        for (int i = 0; i < 2; ++i)
            rendertest::addQuad(soup, MFloatPoint(-3, -3, zs[i]), MFloatPoint(3, -3, zs[i]),
                                MFloatPoint(3, 3, zs[i]), MFloatPoint(-3, 3, zs[i]), i);
        const auto first = scan(data, soup);
        // Column 8 of row 8 in a picture 16 wide, index 136.
        const size_t centre = 8 * 16 + 8;
        const int nearGroup = nearFirst ? 0 : 1;
        EXPECT_EQ(soup.shadingGroups[static_cast<size_t>(first[centre].triangle)], nearGroup);
        EXPECT_NEAR(first[centre].depth, 4.0f, 1e-3f);

        // Peeling hands the depths just found back as `behind`, so the next scan has to pass over
        // the surface at 4 and report the one at 6.
        std::vector<float> behind(first.size());
        for (size_t p = 0; p < first.size(); ++p) behind[p] = first[p].depth;
        const auto second = scan(data, soup, behind.data());
        EXPECT_EQ(soup.shadingGroups[static_cast<size_t>(second[centre].triangle)], 1 - nearGroup);
        EXPECT_NEAR(second[centre].depth, 6.0f, 1e-3f);
        // The lambda refills `behind` with the second layer's depths before scan starts. With
        // nothing beyond depth 6, the third layer must be empty.
        const auto third = scan(data, soup, [&] {
            for (size_t p = 0; p < second.size(); ++p) behind[p] = second[p].depth;
            return behind.data();
        }());
        EXPECT_EQ(third[centre].triangle, -1);
    }
}

// A triangle reaching behind the eye is cut at the near plane: what lies in front is drawn,
// nothing behind is, and one wholly behind draws nothing.
TEST(Rasterizer, ClipsAtTheNearPlane) {
    auto frame = rendertest::makeFrame(
        rendertest::unitCamera(MFloatPoint(0, 0, 0), MFloatPoint(0, 0, -1)), 20, 20);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    const float n[3] = {0, 1, 0};
    struct Case {
        const char* name;
        // The eye is at the origin looking along -z, so a negative z is in front of it: -2 is at
        // depth 2, while 3 is behind the eye. Dividing by such a negative depth would mirror the
        // vertex into the picture, which is why clipping has to come before projection.
        float z[3];
        bool drawn;
    } cases[] = {{"crossing the eye plane", {-2.0f, -2.0f, 3.0f}, true},
                 {"behind the eye", {1.0f, 2.0f, 3.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleSoup soup;
        // All corners lie 0.2 below the eye, so the triangle is seen from above instead of
        // edge-on. At depth 2 that is 0.2 / 2 x 20 = 2 pixels below the middle of the picture.
        const float a[3] = {-1.0f, -0.2f, c.z[0]};
        const float b[3] = {1.0f, -0.2f, c.z[1]};
        const float d[3] = {0.0f, -0.2f, c.z[2]};
        const int ia = soup.addVertex(a, n);
        const int ib = soup.addVertex(b, n);
        const int id = soup.addVertex(d, n);
        soup.addTriangle(ia, ib, id, 0);
        const auto layer = scan(data, soup);
        int covered = 0;
        for (const auto& s : layer) {
            if (s.triangle < 0) continue;
            ++covered;
            EXPECT_GT(s.depth, 0.0f);
        }
        // Only whether something is drawn is compared, since the exact coverage depends on where
        // the near plane lies.
        EXPECT_EQ(covered > 0, c.drawn);
    }
}

// A floor far larger than the view, its corners far behind the eye: clipped at the near plane
// it still covers every pixel below the horizon, and a small triangle standing on it stays in
// front of it.
TEST(Rasterizer, HugeFloorIsClippedWithoutLosingPrecision) {
    // The example scene's camera: 35 mm lens, 8 units up and 15 back, looking down 26 degrees.
    host::CameraDescription camera =
        rendertest::unitCamera(MFloatPoint(0, 8, 15), MFloatPoint(0, 0.55f, -0.28f));
    camera.focalLength = 35.0f;
    camera.horizontalFilmAperture = 1.41732f;
    constexpr int width = 160, height = 120;
    auto frame = rendertest::makeFrame(camera, width, height);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    const float facing[3] = {0, 0, 1};
    const float a[3] = {-1, 0.05f, 0}, b[3] = {1, 0.05f, 0}, c[3] = {0, 2, 0};
    TriangleSoup alone;
    alone.addTriangle(alone.addVertex(a, facing), alone.addVertex(b, facing),
                      alone.addVertex(c, facing), 0);
    int seenAlone = 0;
    for (const auto& sample : scan(data, alone)) seenAlone += sample.triangle == 0;
    ASSERT_GT(seenAlone, 0);
    for (const float half : {2500.0f, 5000.0f}) {
        SCOPED_TRACE(half);
        TriangleSoup soup;
        const float up[3] = {0, 1, 0};
        const float corners[4][3] = {
            {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
        int ids[4];
        for (int k = 0; k < 4; ++k) ids[k] = soup.addVertex(corners[k], up);
        soup.addTriangle(ids[0], ids[1], ids[2], 0);
        soup.addTriangle(ids[0], ids[2], ids[3], 0);
        soup.addTriangle(soup.addVertex(a, facing), soup.addVertex(b, facing),
                         soup.addVertex(c, facing), 1);
        const auto layer = scan(data, soup);
        int uncovered = 0, standing = 0;
        for (int row = 0; row < height / 3; ++row)
            for (int column = 0; column < width; ++column)
                if (layer[static_cast<size_t>(row) * width + column].triangle < 0) ++uncovered;
        for (const auto& sample : layer) standing += sample.triangle == 2;
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(standing, seenAlone);
    }
}

// Only what lies between the clipping planes is drawn: a triangle crossing a plane is cut
// there, one wholly beyond either is not drawn at all.
TEST(Rasterizer, ClipsAtTheNearAndFarPlanes) {
    auto frame = rendertest::makeFrame(
        rendertest::unitCamera(MFloatPoint(0, 0, 0), MFloatPoint(0, 0, -1)), 20, 20);
    ASSERT_TRUE(frame);
    const MRenderData& data = frame->data();
    host::renderer::DepthRange range;
    range.nearDepth = 2.0;
    range.farDepth = 6.0;
    const float n[3] = {0, 1, 0};
    struct Case {
        const char* name;
        float nearZ, farZ;  // eye-space z of the triangle's near edge and far corner
        bool drawn;
    } cases[] = {{"between", -3.0f, -5.0f, true},
                 {"before the near plane", -0.5f, -1.5f, false},
                 {"beyond the far plane", -7.0f, -9.0f, false},
                 {"across both", -1.0f, -9.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriangleSoup soup;
        const float a[3] = {-1.0f, -1.0f, c.nearZ};
        const float b[3] = {1.0f, -1.0f, c.nearZ};
        const float d[3] = {0.0f, 1.0f, c.farZ};
        soup.addTriangle(soup.addVertex(a, n), soup.addVertex(b, n), soup.addVertex(d, n), 0);
        const auto triangles = host::renderer::screenTriangles(
            data, soup, host::renderer::projectVertices(data, soup), range);
        std::vector<int> all(triangles.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        std::vector<PixelSample> layer;
        host::renderer::rasterizeRect(data, triangles, all, {0, 0, 20, 20}, 0.5, 0.5, nullptr,
                                      layer);
        int covered = 0;
        for (const auto& s : layer) {
            if (s.triangle < 0) continue;
            ++covered;
            EXPECT_GE(s.depth, 2.0f - 1e-4f);
            EXPECT_LE(s.depth, 6.0f + 1e-4f);
        }
        EXPECT_EQ(covered > 0, c.drawn);
    }
}

// A focal length so long that the screen coordinates are far beyond any int: the scan's
// bounds are clamped to the picture before they become ints.
TEST(Rasterizer, HugeScreenCoordinatesStayWithinThePicture) {
    host::CameraDescription camera =
        rendertest::unitCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0));
    camera.focalLength = 1e30f;
    auto frame = rendertest::makeFrame(camera, 20, 20);
    ASSERT_TRUE(frame);
    const auto layer = scan(frame->data(), tiltedTriangle());
    EXPECT_EQ(layer.size(), 400u);
}

}  // namespace
