/*
 * Renders one scene with one thread, then with 2, 5 and 64, and requires the pictures and depth
 * buffers to agree exactly. busyScene builds the geometry and materials once, and renderWith turns
 * that scene, a region and a thread count into copied pixels. The single-threaded result of each
 * case is the yardstick, so the test shows that thread count has no influence, not that the
 * picture itself is right. The shading nodes live in the global host scene, which the fixture
 * replaces around the test.
 */
#include "render/surfaceRenderer.h"

#include "renderFixtures.h"

#include "dg/connections.h"
#include "dg/scene.h"

#include <host/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using host::renderer::SurfaceSampling;
using host::renderer::SurfaceScene;

class ShadingThreadsTest : public ::testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

host::PlugRef plug(const std::shared_ptr<host::Node>& node, const char* attribute) {
    return host::makePlugRef(node, node->findAttribute(attribute));
}

// A rolling height field in three materials, one of them coloured through a second node, with
// a half-transparent sheet in front: every tile has edges, curved normals and layers.
SurfaceScene busyScene() {
    SurfaceScene scene;
    scene.shadingGroups.push_back(rendertest::lambertGroup(0.9f, 0.7f, 0.3f));
    scene.shadingGroups.push_back(rendertest::flatGroup(0.1f, 0.3f, 0.6f, 0.4f));
    auto fed = rendertest::lambertGroup(1.0f, 1.0f, 1.0f);
    const host::PlugRef fedShader = host::sourceOf(plug(fed, "surfaceShader"));
    auto feeder = host::scene().createNode("lambert", "", nullptr, nullptr);
    // The && stops at a failed createNode, so no connection is attempted from a null feeder. The
    // connection makes group 2's colour come from evaluating a second lambert.
    EXPECT_TRUE(feeder && host::connectPlugs(plug(feeder, "outColor"),
                                             plug(fedShader.node, "color"), false, nullptr));
    scene.shadingGroups.push_back(fed);

    constexpr int kCells = 24;
    auto height = [](float x, float y) { return 0.3f * std::sin(3.0f * x) * std::cos(2.0f * y); };
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            int ids[4];
            for (int k = 0; k < 4; ++k) {
                // Corners k = 0 to 3 run (0,0), (1,0), (1,1), (0,1) around the cell. The last
                // cell, i = 23 with k = 1, gives -2 + 4 * 24 / 24 = 2, so the field spans -2 to 2.
                const float x = -2.0f + 4.0f * (i + (k == 1 || k == 2)) / kCells;
                const float y = -2.0f + 4.0f * (j + (k >= 2)) / kCells;
                const float p[3] = {x, y, height(x, y)};
                // This is (-dh/dx, -dh/dy, 1) of the height function, left at its natural length.
                // Change it together with height, or the shading will no longer follow the shape.
                const float n[3] = {-0.9f * std::cos(3.0f * x) * std::cos(2.0f * y),
                                    0.6f * std::sin(3.0f * x) * std::sin(2.0f * y), 1.0f};
                ids[k] = scene.soup.addVertex(p, n);
            }
            // Integer division makes a checkerboard of patches 3 by 4 cells: cell (4, 5) gives 1 +
            // 1, even, so group 0, while cell (4, 2) gives 1 + 0, odd, so group 2.
            const int group = (i / 3 + j / 4) % 2 == 0 ? 0 : 2;
            scene.soup.addTriangle(ids[0], ids[1], ids[2], group);
            scene.soup.addTriangle(ids[0], ids[2], ids[3], group);
        }
    // The field never rises above 0.3, so a sheet between z = 0.6 and 0.9 stays in front of it for
    // the camera at z = 5.
    rendertest::addQuad(scene.soup, MFloatPoint(-1.0f, -1.5f, 0.8f), MFloatPoint(1.6f, -0.4f, 0.9f),
                        MFloatPoint(0.9f, 1.4f, 0.7f), MFloatPoint(-1.3f, 0.6f, 0.6f), 1);
    return scene;
}

struct Rendered {
    std::vector<unsigned char> rgba;
    std::vector<float> depth;
};

Rendered renderWith(const SurfaceScene& scene, const host::RenderRegion& region,
                    SurfaceSampling sampling, int threads) {
    // The sampling came in by value, so the caller's settings stay the same for the next thread
    // count.
    sampling.threads = threads;
    std::string error;
    auto frame = host::RenderFrame::create(
        rendertest::unitCamera(MFloatPoint(0.4f, -0.6f, 5.0f), MFloatPoint(0, 0, 0)), 150, 110,
        region, 1, &error);
    EXPECT_TRUE(frame) << error;
    if (!frame) return {};
    EXPECT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), sampling, nullptr));
    const MRenderData& data = frame->data();
    // The size comes from the frame's region, not the 150 x 110 image: the partial region is 128 x
    // 83, or 10624 pixels. Four bytes each is right only because the frame is created with one
    // byte per channel.
    const size_t pixels = static_cast<size_t>(data.xsize) * data.ysize;
    Rendered rendered;
    rendered.rgba.assign(data.rgbaArr, data.rgbaArr + pixels * 4);
    rendered.depth.assign(frame->depth(), frame->depth() + pixels);
    return rendered;
}

// The picture and the depth buffer are the same, byte for byte, whatever the number of
// threads, for each way of sampling and for a render region.
TEST_F(ShadingThreadsTest, PictureIsTheSameWithAnyNumberOfThreads) {
    host::RenderRegion whole;
    whole.right = 150;
    whole.top = 110;
    host::RenderRegion part;
    part.left = 13;
    part.right = 141;
    part.bottom = 7;
    part.top = 90;
    struct Case {
        const char* name;
        host::RenderRegion region;
        int minSamples, maxSamples;
    } cases[] = {
        {"one sample", whole, 1, 1},
        {"three samples", whole, 3, 3},
        {"adaptive, two to eight", whole, 2, 8},
        {"adaptive, region", part, 1, 6},
    };
    const SurfaceScene scene = busyScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceSampling sampling;
        sampling.minSamples = c.minSamples;
        sampling.maxSamples = c.maxSamples;
        const Rendered alone = renderWith(scene, c.region, sampling, 1);
        ASSERT_FALSE(alone.rgba.empty());
        for (const int threads : {2, 5, 64}) {
            const Rendered shared = renderWith(scene, c.region, sampling, threads);
            // The loop below indexes both buffers by the first one's length, so a size mismatch
            // has to end the test here.
            ASSERT_EQ(shared.rgba.size(), alone.rgba.size());
            size_t differing = 0;
            for (size_t i = 0; i < alone.rgba.size(); ++i) differing += alone.rgba[i] != shared.rgba[i];
            EXPECT_EQ(differing, 0u) << threads << " threads";
            // Comparing bytes demands identical bits, and equal infinities in uncovered pixels
            // match too.
            EXPECT_EQ(std::memcmp(alone.depth.data(), shared.depth.data(),
                                  alone.depth.size() * sizeof(float)),
                      0)
                << threads << " threads";
        }
    }
}

}  // namespace
