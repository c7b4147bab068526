/*
 * Renders small scenes through shading groups and checks colour, alpha and depth at chosen pixels,
 * or the whole picture against a reference. Most tests fill a SurfaceScene with groups and
 * triangles, make a frame, call renderSurfaces and read the frame back. Two tests use a probe
 * shader whose colour encodes the sample position, which shows what inputs the renderer gives a
 * material and what the graph holds afterwards. The probe type must be registered before its nodes
 * are created, and its sample record is static, so it outlives a single test.
 */
#include "render/surfaceRenderer.h"

#include "renderFixtures.h"

#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <host/scene.h>

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MPxNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::renderer::SurfaceScene;

class SurfaceRendererTest : public ::testing::Test {
protected:
    void SetUp() override { host::newScene(); }
    void TearDown() override { host::newScene(); }
};

// A quad filling the picture of a camera at z = 5 looking at the origin, at depth 5 - z.
void addScreenQuad(SurfaceScene& scene, float z, int group, float size = 3.0f) {
    // The corners run counter-clockwise as seen from the camera side, +z. The default size
    // overfills the picture, while a small size leaves the border pixels empty.
    rendertest::addQuad(scene.soup, MFloatPoint(-size, -size, z), MFloatPoint(size, -size, z),
                        MFloatPoint(size, size, z), MFloatPoint(-size, size, z), group);
}

host::CameraDescription frontCamera() {
    return rendertest::unitCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0));
}

TEST_F(SurfaceRendererTest, ShadesThroughEachGroupsMaterial) {
    struct Case {
        const char* name;
        unsigned short bytesPerChannel;
        bool lambert;
        float color[3];
        float expected[3];
    } cases[] = {
        {"surfaceShader, 8 bits", 1, false, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
        {"surfaceShader, 16 bits", 2, false, {0.2f, 0.4f, 0.6f}, {0.2f, 0.4f, 0.6f}},
        // Facing the default light, which shines along the view: colour times diffuse 0.8.
        {"lambert facing the camera", 1, true, {1.0f, 0.5f, 0.0f}, {0.8f, 0.4f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceScene scene;
        scene.shadingGroups.push_back(
            c.lambert ? rendertest::lambertGroup(c.color[0], c.color[1], c.color[2])
                      : rendertest::flatGroup(c.color[0], c.color[1], c.color[2]));
        // At this size the quad covers the centre pixel but not the corner, so one frame serves
        // for both the shaded and the untouched checks.
        addScreenQuad(scene, 0.0f, 0, 0.2f);
        auto frame = rendertest::makeFrame(frontCamera(), 16, 16, c.bytesPerChannel);
        ASSERT_TRUE(frame);
        ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), {}, nullptr));
        // Half a step covers rounding to 8 bits: 0.25 * 255 = 63.75 is stored as 64, which reads
        // back as 0.25098. The 16-bit limit is a few steps of 1/65535, far tighter than one 8-bit
        // step.
        const float tolerance = c.bytesPerChannel == 2 ? 1e-4f : 0.5f / 255.0f + 1e-6f;
        float inside[4];
        rendertest::framePixel(*frame, 8, 8, inside);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(inside[i], c.expected[i], tolerance) << i;
        EXPECT_EQ(inside[3], 1.0f);
        // Depth is stored row by row, so pixel (8, 8) of a 16-wide frame is element 136. The
        // camera at z = 5 and the quad at z = 0 give 5.
        EXPECT_NEAR(frame->depth()[8 * 16 + 8], 5.0f, 1e-4f);
        float outside[4];
        rendertest::framePixel(*frame, 0, 0, outside);
        for (float v : outside) EXPECT_EQ(v, 0.0f);
        EXPECT_TRUE(std::isinf(frame->depth()[0]));
    }
}

// Lambert follows the angle between the surface and the view; both sides of a surface shade.
TEST_F(SurfaceRendererTest, LambertFollowsTheSurfaceAngle) {
    // All three angles render into this one frame, so each render has to replace the previous
    // picture rather than add to it.
    auto frame = rendertest::makeFrame(
        rendertest::orthoCamera(MFloatPoint(0, 0, 5), MFloatPoint(0, 0, 0), 2.0f), 8, 8);
    ASSERT_TRUE(frame);
    for (const float angle : {0.0f, 60.0f, -60.0f}) {
        SCOPED_TRACE(angle);
        SurfaceScene scene;
        scene.shadingGroups.push_back(rendertest::lambertGroup(1.0f, 1.0f, 1.0f));
        // At 60 degrees the cosine is 0.5, so the expected value is 0.8 * 0.5 = 0.4. Minus 60 has
        // the same cosine and must give the same brightness.
        const float c = std::cos(angle * 3.14159265f / 180.0f);
        const float s = std::sin(angle * 3.14159265f / 180.0f);
        // A quad turned about the y axis; its back faces the camera for negative angles.
        rendertest::addQuad(scene.soup, MFloatPoint(-2 * c, -2, -2 * s),
                            MFloatPoint(2 * c, -2, 2 * s), MFloatPoint(2 * c, 2, 2 * s),
                            MFloatPoint(-2 * c, 2, -2 * s), 0);
        // Exchanging two corners reverses the winding of the first triangle without moving it, so
        // the shading must not depend on the winding either.
        if (angle < 0) std::swap(scene.soup.indices[1], scene.soup.indices[2]);
        ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), {}, nullptr));
        float value[4];
        rendertest::framePixel(*frame, 4, 4, value);
        EXPECT_NEAR(value[0], 0.8f * c, 1.0f / 255.0f);
    }
}

// Transparent surfaces composite front to back: colour + transparency x what lies behind.
TEST_F(SurfaceRendererTest, CompositesTransparentLayersFrontToBack) {
    SurfaceScene scene;
    scene.shadingGroups.push_back(rendertest::flatGroup(0.5f, 0.0f, 0.0f, 0.5f));  // near
    scene.shadingGroups.push_back(rendertest::flatGroup(0.0f, 0.0f, 0.4f, 0.5f));  // middle
    scene.shadingGroups.push_back(rendertest::flatGroup(0.0f, 1.0f, 0.0f, 0.0f));  // far
    // The quads go in as far, near, middle, so the right result has to come from sorting by depth
    // and not from the order of insertion.
    addScreenQuad(scene, -2.0f, 2);
    addScreenQuad(scene, 1.0f, 0);
    addScreenQuad(scene, 0.0f, 1);
    auto frame = rendertest::makeFrame(frontCamera(), 8, 8);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), {}, nullptr));
    float value[4];
    rendertest::framePixel(*frame, 4, 4, value);
    EXPECT_NEAR(value[0], 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(value[1], 0.25f, 1.0f / 255.0f);  // 0.5 x 0.5 of the far green
    EXPECT_NEAR(value[2], 0.2f, 1.0f / 255.0f);   // 0.5 of the middle blue
    // Alpha adds up as 0.5 from the near layer, 0.5 * 0.5 from the middle and the remaining 0.25
    // from the opaque far one, which makes 1.
    EXPECT_NEAR(value[3], 1.0f, 1.0f / 255.0f);
    // The depth buffer holds the nearest surface, transparent or not.
    EXPECT_NEAR(frame->depth()[4 * 8 + 4], 4.0f, 1e-4f);
}

// A shader that declares the render-state inputs, as plug-in shaders do; it records every
// compute. Its colour shows the sample's position in the grid.
std::vector<std::pair<MFloatVector, std::pair<float, float>>>& recordedSamples() {
    // The list lasts as long as the process, so a test that counts samples must clear it right
    // before its render.
    static std::vector<std::pair<MFloatVector, std::pair<float, float>>> samples;
    return samples;
}
int recordedWidth = 0;
int recordedHeight = 0;

// The probe's attribute objects, filled in by registerProbeType and used by compute to recognise
// and read its plugs. That function has to run before any probe node computes.
struct ProbeAttributes {
    MObject pointWorld, pixelCenter, xHigh, yHigh, outColor;
} probe;

class ProbeShader : public MPxNode {
public:
    MStatus compute(const MPlug& plug, MDataBlock& block) override {
        // The request may be for outColor as a whole or for one of its channels, whose parent is
        // outColor. Either way the whole colour is computed; other attributes are declined with
        // kUnknownParameter.
        if (!(plug.attribute() == probe.outColor) && !(plug.parent().attribute() == probe.outColor))
            return MS::kUnknownParameter;
        const MFloatVector point = block.inputValue(probe.pointWorld).asFloatVector();
        const float2& centre = block.inputValue(probe.pixelCenter).asFloat2();
        recordedWidth = block.inputValue(probe.xHigh).asInt();
        recordedHeight = block.inputValue(probe.yHigh).asInt();
        recordedSamples().push_back({point, {centre[0], centre[1]}});
        MDataHandle out = block.outputValue(probe.outColor);
        // Red and green are the pixel centre as a fraction of the grid: centre 7.5 in a grid 8
        // wide gives 0.9375. Both grid inputs must be nonzero before the colour is evaluated.
        out.asFloatVector() =
            MFloatVector(centre[0] / recordedWidth, centre[1] / recordedHeight, 0);
        // Marking the output clean tells the data block that the value is up to date and need not
        // be computed again.
        out.setClean();
        return MS::kSuccess;
    }
};

void registerProbeType() {
    using namespace host::builtin;
    auto& scene = host::scene();
    // An earlier test or loop round may already have defined the type. In that case probe keeps
    // the attribute objects wrapped back then.
    if (scene.findType("renderProbeShader")) return;
    auto type = defineType(scene, "renderProbeShader", MFn::kPluginDependNode, "dependNode");
    auto pointWorld =
        triple("pointWorld", "pw", host::NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"});
    auto pixelCenter =
        triple("pixelCenter", "pc", host::NumericType::Float2, 0, {"X", "Y"}, {"x", "y"});
    auto xHigh = number("xHighRenderRegion", "xh", host::NumericType::Int, 0);
    auto yHigh = number("yHighRenderRegion", "yh", host::NumericType::Int, 0);
    auto outColor = output(
        triple("outColor", "oc", host::NumericType::Float3, 0, {"R", "G", "B"}, {"r", "g", "b"}));
    add(*type, {pointWorld, pixelCenter, xHigh, yHigh, outColor});
    // These links tell the graph that a computed colour goes stale when an input changes. An input
    // added to the probe needs one too.
    for (const auto& input : {pointWorld, pixelCenter, xHigh, yHigh})
        type->addAffects(input.get(), outColor.get());
    // The values are matched to the fields of ProbeAttributes by position, and all are MObjects,
    // so the compiler would not notice a swapped pair.
    probe = {host::ObjectAccess::wrap(pointWorld), host::ObjectAccess::wrap(pixelCenter),
             host::ObjectAccess::wrap(xHigh), host::ObjectAccess::wrap(yHigh),
             host::ObjectAccess::wrap(outColor)};
    type->creator = [] { return new ProbeShader; };
}

// A shader's compute runs once for every sample, with the sample's pixel centre, the grid
// size, and the world point that the frame's screenToWorld gives for that centre and depth.
TEST_F(SurfaceRendererTest, SetsRenderStateInputsForEverySample) {
    registerProbeType();
    auto shader = host::scene().createNode("renderProbeShader", "", nullptr, nullptr);
    auto group = host::scene().createNode("shadingEngine", "", nullptr, nullptr);
    ASSERT_TRUE(shader && group);
    ASSERT_TRUE(host::connectPlugs(host::makePlugRef(shader, shader->findAttribute("outColor")),
                                   host::makePlugRef(group, group->findAttribute("surfaceShader")),
                                   false, nullptr));
    SurfaceScene scene;
    scene.shadingGroups.push_back(group);
    // A tilted quad, so the world points differ in depth.
    rendertest::addQuad(scene.soup, MFloatPoint(-3, -3, -1), MFloatPoint(3, -3, 1),
                        MFloatPoint(3, 3, 1), MFloatPoint(-3, 3, -1), 0);
    // Right and top are exclusive, so this region is 9 x 8 pixels within a 12 x 10 image, and 72
    // computes are expected. Starting away from the corner separates image coordinates from region
    // coordinates.
    host::RenderRegion region;
    region.left = 2;
    region.right = 11;
    region.bottom = 1;
    region.top = 9;
    std::string error;
    auto frame = host::RenderFrame::create(frontCamera(), 12, 10, region, 1, &error);
    ASSERT_TRUE(frame) << error;
    // Samples left by an earlier render would spoil the count below.
    recordedSamples().clear();
    ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), {}, nullptr));

    const MRenderData& data = frame->data();
    // The grid inputs carry the size of the whole image, 12 x 10, and not the 9 x 8 of the region.
    EXPECT_EQ(recordedWidth, 12);
    EXPECT_EQ(recordedHeight, 10);
    ASSERT_EQ(recordedSamples().size(), static_cast<size_t>(data.xsize) * data.ysize);
    std::set<std::pair<int, int>> pixels;
    for (const auto& [point, centre] : recordedSamples()) {
        const int column = static_cast<int>(centre.first);
        const int row = static_cast<int>(centre.second);
        // The cast drops the half, 5.5 becoming 5, and adding it back shows that the sample sat in
        // the middle of its column.
        EXPECT_FLOAT_EQ(centre.first, column + 0.5f);
        ASSERT_GE(column, data.left);
        ASSERT_LT(column, data.right);
        ASSERT_GE(row, data.bottom);
        ASSERT_LT(row, data.top);
        pixels.insert({column, row});
        // Samples are in image coordinates but the depth array starts at the region's corner.
        // Image pixel (5, 3) is element (3 - 1) * 9 + (5 - 2) = 21.
        const float depth = data.depthArr[static_cast<size_t>(row - data.bottom) * data.xsize +
                                          (column - data.left)];
        MFloatPoint world;
        data.screenToWorld(MFloatPoint(centre.first, centre.second, depth), world);
        EXPECT_LT(world.distanceTo(MFloatPoint(point.x, point.y, point.z)), 1e-3f)
            << "pixel " << column << ", " << row;
    }
    // A set drops duplicates, so equal sizes mean that no pixel was sampled twice. With the count
    // and bounds checked above, that means every pixel of the region was sampled once.
    EXPECT_EQ(pixels.size(), recordedSamples().size());
    float value[4];
    rendertest::framePixel(*frame, 3, 2, value);
    // framePixel counts from the region's corner, so its column 3 is image column 5 and red is 5.5
    // / 12. Its row 2 is image row 3, giving green 3.5 / 10.
    EXPECT_NEAR(value[0], (2 + 3 + 0.5f) / 12.0f, 1.0f / 255.0f);
    EXPECT_NEAR(value[1], (1 + 2 + 0.5f) / 10.0f, 1.0f / 255.0f);
}

// The samples change a graph-sampled shader's inputs without editing the scene one sample at a
// time (each thread through its own copy of them); once the frame is done, a node computed
// from the shader's colour sees the last sample's value, not the one it computed before the
// render.
TEST_F(SurfaceRendererTest, NodesFedByTheMaterialSeeItsValueAfterTheFrame) {
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        // The fixture resets the scene only once per test, so each round needs its own reset to
        // keep the first round's nodes and values out of the second.
        host::newScene();
        registerProbeType();
        auto shader = host::scene().createNode("renderProbeShader", "", nullptr, nullptr);
        auto group = host::scene().createNode("shadingEngine", "", nullptr, nullptr);
        ASSERT_TRUE(shader && group);
        const host::PlugRef shaderColor =
            host::makePlugRef(shader, shader->findAttribute("outColor"));
        ASSERT_TRUE(host::connectPlugs(
            shaderColor, host::makePlugRef(group, group->findAttribute("surfaceShader")), false,
            nullptr));
        // The probe divides by these two inputs, so they are set to 1 before the first evaluation.
        // A centre still at 0 then gives 0 / 1, the black expected before the render.
        ASSERT_TRUE(host::setPlugNumber(
            host::makePlugRef(shader, shader->findAttribute("xHighRenderRegion")), 1));
        ASSERT_TRUE(host::setPlugNumber(
            host::makePlugRef(shader, shader->findAttribute("yHighRenderRegion")), 1));
        // A lambert coloured by the shader, facing the default light: 0.8 of that colour.
        auto reader = host::scene().createNode("lambert", "", nullptr, nullptr);
        ASSERT_TRUE(reader);
        ASSERT_TRUE(host::connectPlugs(
            shaderColor, host::makePlugRef(reader, reader->findAttribute("color")), false,
            nullptr));
        const host::PlugRef readerColor =
            host::makePlugRef(reader, reader->findAttribute("outColor"));
        // This evaluation is part of the setup: it makes the reader compute and hold black. If the
        // render did not mark that result stale, the second evaluation would still return it.
        const host::PlugData* before = host::evaluatePlug(readerColor);
        ASSERT_TRUE(before);
        EXPECT_NEAR(before->children[0].number, 0.0, 1e-6);

        SurfaceScene scene;
        scene.shadingGroups.push_back(group);
        addScreenQuad(scene, 0.0f, 0);
        auto frame = rendertest::makeFrame(frontCamera(), 8, 8);
        ASSERT_TRUE(frame);
        host::renderer::SurfaceSampling sampling;
        // Which thread finishes last must not matter: four threads have to leave the same final
        // value in the graph as one.
        sampling.threads = threads;
        ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), sampling, nullptr));
        // The last sample is the top right pixel's: 7.5 of 8 across.
        const host::PlugData* after = host::evaluatePlug(readerColor);
        ASSERT_TRUE(after);
        // The expected red is 0.8 * 0.9375 = 0.75. The value 0 here would mean the old result
        // survived.
        EXPECT_NEAR(after->children[0].number, 0.8 * 7.5 / 8, 1e-3);
    }
}

TEST_F(SurfaceRendererTest, StopsWhenInterrupted) {
    SurfaceScene scene;
    scene.shadingGroups.push_back(rendertest::flatGroup(1, 1, 1));
    addScreenQuad(scene, 0.0f, 0);
    auto frame = rendertest::makeFrame(frontCamera(), 64, 64);
    ASSERT_TRUE(frame);
    int asked = 0;
    // The callback answers false twice and true from the third call on. The render must therefore
    // ask at least three times within this frame, and report the stop by returning false.
    EXPECT_FALSE(host::renderer::renderSurfaces(scene, frame->data(), {}, [&] { return ++asked > 2; }));
}

// A small scene against its reference picture: a lambert quad behind a half-transparent
// red triangle, with a group that has no material in front (black, opaque).
TEST_F(SurfaceRendererTest, MatchesReferencePicture) {
    // Groups are referred to by position: 0 is the quad behind, 1 the transparent triangle and 2
    // the null group. A null entry still takes up an index, so the order of these calls matters.
    SurfaceScene scene;
    scene.shadingGroups.push_back(rendertest::lambertGroup(0.9f, 0.9f, 0.6f));
    scene.shadingGroups.push_back(rendertest::flatGroup(0.5f, 0.0f, 0.0f, 0.5f));
    scene.shadingGroups.push_back(nullptr);
    rendertest::addQuad(scene.soup, MFloatPoint(-1.5f, -1.0f, -1.0f),
                        MFloatPoint(1.0f, -1.2f, 0.2f), MFloatPoint(1.3f, 1.1f, 0.0f),
                        MFloatPoint(-1.2f, 1.0f, -0.8f), 0);
    // The three corners lie at different depths but share a normal straight along +z, so the
    // triangle's shading normal is not its geometric one.
    const float n[3] = {0, 0, 1};
    const float a[3] = {-1.0f, -0.8f, 0.5f}, b[3] = {0.9f, -0.3f, 0.6f}, c[3] = {-0.2f, 0.9f, 0.4f};
    const int ia = scene.soup.addVertex(a, n);
    const int ib = scene.soup.addVertex(b, n);
    const int ic = scene.soup.addVertex(c, n);
    scene.soup.addTriangle(ia, ib, ic, 1);
    // At z = 1 this small quad is nearer to the camera than the triangle, whose corners reach only
    // 0.6, so it covers whatever lies behind it.
    rendertest::addQuad(scene.soup, MFloatPoint(0.6f, 0.5f, 1.0f), MFloatPoint(0.9f, 0.5f, 1.0f),
                        MFloatPoint(0.9f, 0.8f, 1.0f), MFloatPoint(0.6f, 0.8f, 1.0f), 2);
    // The eye is off the axis, so the view is slightly oblique. Camera, frame size, materials and
    // corners all shape the stored picture, and changing one calls for a new reference.
    host::CameraDescription camera =
        rendertest::unitCamera(MFloatPoint(0.3f, 0.2f, 4.0f), MFloatPoint(0, 0, 0));
    camera.focalLength = 50.8f;
    auto frame = rendertest::makeFrame(camera, 48, 36);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(host::renderer::renderSurfaces(scene, frame->data(), {}, nullptr));
    EXPECT_TRUE(rendertest::matchesReference(host::frameImage(frame->data()), "surfaces", 2));
}

}  // namespace
