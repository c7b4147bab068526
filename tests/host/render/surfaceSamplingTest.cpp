#include "render/surfaceRenderer.h"

#include "renderFixtures.h"

#include <host/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using host::renderer::SurfaceSampling;
using host::renderer::SurfaceScene;

class SurfaceSamplingTest : public ::testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

// An orthographic camera looking down -z at a 40 x 40 picture 4 units across: pixel column c
// spans x from -2 + 0.1 c to -2 + 0.1 (c + 1), and likewise rows in y.
constexpr int kSize = 40;
host::CameraDescription squareCamera() {
    return rendertest::orthoCamera(MFloatPoint(0, 0, 10), MFloatPoint(0, 0, 0), 4.0f);
}

// The half plane x + 0.37 y < 0.123, as a large quad at z = 0.
bool insideHalfPlane(double x, double y) { return x + 0.37 * y < 0.123; }
void addHalfPlane(SurfaceScene& scene, int group) {
    const float far = 50.0f;
    rendertest::addQuad(scene.soup, MFloatPoint(-far, -far, 0), MFloatPoint(0.123f + 0.37f * far, -far, 0),
                        MFloatPoint(0.123f - 0.37f * far, far, 0), MFloatPoint(-far, far, 0),
                        group);
}

// The share of the pixel that the half plane covers, from a fine grid over the pixel.
double coveredShare(int column, int row) {
    constexpr int kSteps = 64;
    int inside = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            inside += insideHalfPlane(-2.0 + 0.1 * (column + (i + 0.5) / kSteps),
                                      -2.0 + 0.1 * (row + (j + 0.5) / kSteps));
    return static_cast<double>(inside) / (kSteps * kSteps);
}

SurfaceSampling samples(int minimum, int maximum) {
    SurfaceSampling sampling;
    sampling.minSamples = minimum;
    sampling.maxSamples = maximum;
    return sampling;
}

// Alpha is the share of a pixel's samples that the surface covers: at one sample a pixel is
// in or out by its centre; with more, pixels on the edge take the share they are covered, and
// the adaptive count leaves the pixels away from the edge at one sample, as the fixed one.
TEST_F(SurfaceSamplingTest, AlphaFollowsTheCoveredShareOfEachPixel) {
    struct Case {
        const char* name;
        SurfaceSampling sampling;
        double tolerance;  // of alpha against the covered share, on the edge
    } cases[] = {
        {"one sample", samples(1, 1), 0.5},
        {"eight samples", samples(8, 8), 0.25},
        {"adaptive, one to sixteen", samples(1, 16), 0.13},
        {"adaptive, two to sixteen", samples(2, 16), 0.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceScene scene;
        scene.shadingGroups.push_back(rendertest::flatGroup(1, 1, 1));
        addHalfPlane(scene, 0);
        auto frame = rendertest::makeFrame(squareCamera(), kSize, kSize, 2);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), c.sampling, nullptr));
        int edgePixels = 0;
        std::set<int> alphaSteps;
        for (int row = 0; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column) {
                float value[4];
                rendertest::framePixel(*frame, column, row, value);
                const double share = coveredShare(column, row);
                alphaSteps.insert(static_cast<int>(std::lround(value[3] * 1000)));
                // Premultiplied white: the colour is the coverage too.
                EXPECT_NEAR(value[0], value[3], 1e-4) << column << ", " << row;
                if (share == 0.0 || share == 1.0) {
                    EXPECT_EQ(value[3], static_cast<float>(share)) << column << ", " << row;
                    continue;
                }
                ++edgePixels;
                if (c.sampling.maxSamples == 1) {
                    EXPECT_EQ(value[3], insideHalfPlane(-1.95 + 0.1 * column, -1.95 + 0.1 * row))
                        << column << ", " << row;
                } else {
                    EXPECT_NEAR(value[3], share, c.tolerance) << column << ", " << row;
                }
            }
        EXPECT_GT(edgePixels, kSize);
        if (c.sampling.maxSamples > 1) {
            EXPECT_GT(alphaSteps.size(), 4u);
        }
    }
}

// The camera's background colour shows where nothing is and through transparent surfaces;
// alpha stays the surfaces' coverage.
TEST_F(SurfaceSamplingTest, BackgroundShowsBehindTheSurfaces) {
    struct Case {
        const char* name;
        bool surface;
        float red;
        float transparency;
        float expected[4];
    } cases[] = {
        {"nothing", false, 1.0f, 0.0f, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"opaque red", true, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
        // The surface shader's colour is what it lets through of itself.
        {"half transparent red", true, 0.5f, 0.5f, {0.6f, 0.2f, 0.3f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceScene scene;
        scene.shadingGroups.push_back(rendertest::flatGroup(c.red, 0, 0, c.transparency));
        if (c.surface)
            rendertest::addQuad(scene.soup, MFloatPoint(-3, -3, 0), MFloatPoint(3, -3, 0),
                                MFloatPoint(3, 3, 0), MFloatPoint(-3, 3, 0), 0);
        SurfaceSampling sampling = samples(2, 4);
        sampling.background[0] = 0.2f;
        sampling.background[1] = 0.4f;
        sampling.background[2] = 0.6f;
        auto frame = rendertest::makeFrame(squareCamera(), 8, 8, 2);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), sampling, nullptr));
        float value[4];
        rendertest::framePixel(*frame, 4, 4, value);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(value[i], c.expected[i], 1e-4f) << i;
    }
}

// A small scene anti-aliased against its reference picture: a lambert quad behind a
// half-transparent red triangle and a thin sliver, over a blue-grey background.
TEST_F(SurfaceSamplingTest, AntiAliasedPictureMatchesItsReference) {
    SurfaceScene scene;
    scene.shadingGroups.push_back(rendertest::lambertGroup(0.9f, 0.9f, 0.6f));
    scene.shadingGroups.push_back(rendertest::flatGroup(0.5f, 0.0f, 0.0f, 0.5f));
    scene.shadingGroups.push_back(rendertest::flatGroup(0.1f, 0.6f, 0.2f));
    rendertest::addQuad(scene.soup, MFloatPoint(-1.5f, -1.0f, -1.0f),
                        MFloatPoint(1.0f, -1.2f, 0.2f), MFloatPoint(1.3f, 1.1f, 0.0f),
                        MFloatPoint(-1.2f, 1.0f, -0.8f), 0);
    const float n[3] = {0, 0, 1};
    const float a[3] = {-1.0f, -0.8f, 0.5f}, b[3] = {0.9f, -0.3f, 0.6f}, c[3] = {-0.2f, 0.9f, 0.4f};
    scene.soup.addTriangle(scene.soup.addVertex(a, n), scene.soup.addVertex(b, n),
                           scene.soup.addVertex(c, n), 1);
    // Thinner than a pixel: at one sample it breaks up, anti-aliased it stays a faint line.
    rendertest::addQuad(scene.soup, MFloatPoint(-1.4f, 0.35f, 1.0f), MFloatPoint(1.2f, 0.0f, 1.0f),
                        MFloatPoint(1.2f, 0.03f, 1.0f), MFloatPoint(-1.4f, 0.38f, 1.0f), 2);
    host::CameraDescription camera =
        rendertest::unitCamera(MFloatPoint(0.3f, 0.2f, 6.0f), MFloatPoint(0, 0, 0));
    camera.focalLength = 50.8f;
    auto frame = rendertest::makeFrame(camera, 96, 72);
    ASSERT_TRUE(frame);
    SurfaceSampling sampling = samples(2, 16);
    sampling.background[0] = 0.25f;
    sampling.background[1] = 0.3f;
    sampling.background[2] = 0.4f;
    ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), sampling, nullptr));
    EXPECT_TRUE(
        rendertest::matchesReference(host::frameImage(frame->data()), "antiAliased", 2));
}

}  // namespace
