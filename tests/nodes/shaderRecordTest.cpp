// What the outline shader records while a frame renders: the shaded shaders' names and the
// rendered-pixel buffer, seen through the record the shader writes into.
#include "tests/nodes/recordFixture.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <host/renderState.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Plays the renderer for single samples: a test sets a shader's inputs, pulls an output and looks
// at what the compute wrote into the record. The record fills up until endFrame() or the end of a
// driven frame clears it.
class ShaderRecordTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Recording depends on the render state, and without a rendering state the samples in
        // these tests would leave no trace.
        host::setRenderState(MRenderUtil::kBatchRender);
    }
    // One sample: the shader's outColor is pulled, as the renderer does.
    static void shade(const MObject& shader) { readFloat3(shader, "outColor"); }
    // The pixel must be set before the pull: it dirties outColor, and a clean output would be
    // handed back without a compute and so without a record.
    static void shadeAt(const MObject& shader, float x, float y) {
        setPixel(shader, x, y);
        shade(shader);
    }
    // Sends the message the render handlers take as the end of a frame; they then drop the names
    // and the pixels.
    void endFrame() { host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender); }
    // Null when there is no buffer or the pixel is outside it, so tests check that there is a
    // pixel before they read it.
    const tRenderedPixel* at(int x, int y) const { return recorded().pixelAt(x, y); }
};

TEST_F(ShaderRecordTest, NamesAreRecordedOncePerFrameInShadingOrderAndClearedAfterIt) {
    MObject a = createShader("shaderA");
    MObject b = createShader("shaderB");
    RenderDriver driver;
    driver.frames = 2;
    // The renderer sets each sample's pixel, so every sample computes anew.
    driver.shade = [&](host::RenderFrame&) {
        // Three samples of two shaders: the second sample of shaderA must not add its name again.
        // With two frames, a name list that was not cleared would show in the second one.
        shadeAt(a, 0.0f, 0.0f);
        shadeAt(b, 0.0f, 0.0f);
        shadeAt(a, 1.0f, 0.0f);
    };
    std::vector<Names> seenInCallbacks;
    // Copies the names while the frame still has them; after the run they are gone.
    driver.afterCallbacks = [&](host::RenderFrame&) { seenInCallbacks.push_back(renderedNames()); };
    captureOutput([&] { driver.run(); });
    EXPECT_EQ(seenInCallbacks,
              (std::vector<Names>{{"shaderA", "shaderB"}, {"shaderA", "shaderB"}}));
    EXPECT_TRUE(renderedNames().empty());
    EXPECT_FALSE(recorded().hasPixels()) << "no shader maps";
}

TEST_F(ShaderRecordTest, OnlyBatchAndInteractiveRendersRecord) {
    const struct {
        MRenderUtil::MRenderState state;
        bool records;
    } cases[] = {{MRenderUtil::kNotRendering, false},
                 {MRenderUtil::kBatchRender, true},
                 {MRenderUtil::kInteractiveRender, true},
                 {MRenderUtil::kHardwareRender, false},
                 {MRenderUtil::kIprRender, false}};
    MObject shader = createShader("mapped", 4, 4, true);
    // Counts up with each case. The two recording states get columns 1 and 2, inside the 4 x 4
    // grid; a recording case placed fifth would get column 4 and leave no pixel.
    float x = 0.0f;
    for (const auto& render : cases) {
        SCOPED_TRACE(render.state);
        host::setRenderState(render.state);
        shadeAt(shader, x++, 0.0f);  // a new pixel, so that the sample is computed anew
        EXPECT_EQ(renderedNames(), render.records ? Names{"mapped"} : Names{});
        EXPECT_EQ(recorded().hasPixels(), render.records);
        EXPECT_EQ(recordedPixelCount(), render.records ? 1 : 0);
        endFrame();
    }
}

TEST_F(ShaderRecordTest, RecordHoldsWorldPointMapAndShaderOfTheSample) {
    // Never shaded, so its name must not appear in the list below.
    createShader("unmapped");
    MObject unmapped = createShader("plain", 16, 8, false);
    MObject mapped = createShader("mapped", 16, 8, true);
    // Shading records the name even without a map, so "plain" takes index 0 and "mapped" gets
    // index 1.
    shade(unmapped);
    EXPECT_FALSE(recorded().hasPixels()) << "useMap off allocates nothing";

    setFloat3(mapped, "pointWorld", 1.0f, -2.0f, 3.5f);
    plugOf(mapped, "map").setValue(0.25f);
    shadeAt(mapped, 12.7f, 3.2f);
    EXPECT_EQ(renderedNames(), (Names{"plain", "mapped"}));
    ASSERT_TRUE(recorded().hasPixels());
    EXPECT_EQ(recorded().pixelCount(), 16u * 8u);
    EXPECT_EQ(recorded().pixelWidth(), 16u);
    EXPECT_EQ(recorded().pixelHeight(), 8u);
    // The flag goes down once the buffer is allocated and comes back up at the frame's end.
    EXPECT_FALSE(recorded().pixelsNeeded());
    const tRenderedPixel* record = at(12, 3);
    ASSERT_NE(record, nullptr);
    // For column 12 of row 3 the offset is 3 * 16 + 12 = 60.
    EXPECT_EQ(record, recorded().pixelAt(0, 0) + 3 * 16 + 12) << "row-major, 16 per row";
    EXPECT_EQ(record->shaderIndex, 1);
    EXPECT_FLOAT_EQ(record->mapValue, 0.25f);
    EXPECT_FLOAT_EQ(record->worldPoint.x, 1.0f);
    EXPECT_FLOAT_EQ(record->worldPoint.y, -2.0f);
    EXPECT_FLOAT_EQ(record->worldPoint.z, 3.5f);
    EXPECT_EQ(recordedPixelCount(), 1);
    // A pixel without a sample keeps its starting values; the index of -1 is what
    // recordedPixelCount() tells it by.
    const tRenderedPixel* untouched = at(0, 0);
    EXPECT_EQ(untouched->shaderIndex, -1);
    EXPECT_FLOAT_EQ(untouched->mapValue, 1.0f);
    EXPECT_FLOAT_EQ(untouched->worldPoint.x, 0.0f);

    endFrame();
    EXPECT_FALSE(recorded().hasPixels());
    EXPECT_EQ(recorded().pixelCount(), 0u);
    EXPECT_TRUE(recorded().pixelsNeeded());
}

TEST_F(ShaderRecordTest, PixelCentresTruncateTowardZeroAndOutsideTheGridRecordNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Truncation puts -0.5 in column 0, while -1.0 stays at -1 and is outside. 1e20 and NaN have
    // no int value and converting them is undefined in C++, so a range test made only after the
    // conversion could not be relied on.
    const struct {
        float x, y;
        int column, row;  // -1: nothing recorded
    } cases[] = {
        {12.7f, 3.2f, 12, 3},   {-0.5f, 2.0f, 0, 2},   {2.0f, -0.9f, 2, 0},  {15.99f, 7.99f, 15, 7},
        {-1.0f, 0.0f, -1, -1},  {16.0f, 0.0f, -1, -1}, {0.0f, 8.0f, -1, -1}, {1e20f, 1.0f, -1, -1},
        {-1e20f, 1.0f, -1, -1}, {nan, 1.0f, -1, -1},
    };
    MObject shader = createShader("mapped", 16, 8, true);
    for (const auto& sample : cases) {
        SCOPED_TRACE(testing::Message() << "pixel centre " << sample.x << ", " << sample.y);
        shadeAt(shader, sample.x, sample.y);
        // The buffer is allocated even when the sample itself falls outside it.
        ASSERT_TRUE(recorded().hasPixels());
        if (sample.column < 0) {
            EXPECT_EQ(recordedPixelCount(), 0);
        } else {
            EXPECT_EQ(recordedPixelCount(), 1);
            EXPECT_EQ(at(sample.column, sample.row)->shaderIndex, 0);
        }
        // Clears the grid and the names, so the next case again starts from no pixels and gives
        // the shader index 0.
        endFrame();
    }
}

TEST_F(ShaderRecordTest, LastSampleInAPixelWins) {
    MObject a = createShader("shaderA", 4, 4, true);
    MObject b = createShader("shaderB", 4, 4, true);
    plugOf(b, "map").setValue(0.5f);
    shadeAt(a, 1.0f, 1.0f);
    // 1.5 truncates to 1, so this sample lands in the same pixel as the one before.
    shadeAt(b, 1.5f, 1.5f);
    EXPECT_EQ(at(1, 1)->shaderIndex, 1);
    EXPECT_FLOAT_EQ(at(1, 1)->mapValue, 0.5f);
    shadeAt(a, 1.2f, 1.9f);
    // shaderA keeps the index from its first sample, and its own map value, the default 1.0,
    // replaces shaderB's 0.5.
    EXPECT_EQ(at(1, 1)->shaderIndex, 0);
    EXPECT_FLOAT_EQ(at(1, 1)->mapValue, 1.0f);
}

TEST_F(ShaderRecordTest, GridWithoutPixelsLeavesTheAllocationToALaterSample) {
    // A grid of 0 x 6 has no pixels, so nothing is allocated and the need for a buffer must stay
    // noted for the next shader.
    MObject empty = createShader("empty", 0, 6, true);
    MObject sized = createShader("sized", 5, 6, true);
    shadeAt(empty, 1.0f, 1.0f);
    EXPECT_FALSE(recorded().hasPixels());
    EXPECT_TRUE(recorded().pixelsNeeded());
    shadeAt(sized, 1.0f, 1.0f);
    ASSERT_TRUE(recorded().hasPixels());
    EXPECT_EQ(recorded().pixelCount(), 30u);
}

TEST_F(ShaderRecordTest, SamplesOfAnotherGridStayInsideTheBuffersOwnGrid) {
    MObject first = createShader("first", 4, 4, true);
    MObject wider = createShader("wider", 8, 8, true);
    shadeAt(first, 0.0f, 0.0f);
    ASSERT_EQ(recorded().pixelCount(), 16u);
    // Outside the 4 x 4 buffer, though inside the sample's own grid.
    shadeAt(wider, 6.0f, 1.0f);
    shadeAt(wider, 1.0f, 7.0f);
    // Column and row each need their own check: column 6 of row 1 would give index 1 * 4 + 6 = 10,
    // which is below 16 but belongs to column 2 of row 2.
    EXPECT_EQ(recordedPixelCount(), 1);
    shadeAt(wider, 3.0f, 2.0f);
    EXPECT_EQ(at(3, 2)->shaderIndex, 1) << "column 3 of row 2 of the buffer's grid";
    EXPECT_EQ(recordedPixelCount(), 2);

    // Reading keeps the same bounds: column 4 of row 0 must not turn into index 4, the start of
    // row 1.
    for (const auto& [x, y] : {std::pair{4, 0}, {0, 4}, {-1, 0}, {0, -1}, {6, 1}})
        EXPECT_EQ(at(x, y), nullptr) << "reading " << x << ", " << y;
    endFrame();
    EXPECT_EQ(at(0, 0), nullptr) << "no buffer after the frame";
}

// The recorded world point shows which pull ran the compute: it changes from 1 to 2 only when an
// output is computed after the second setFloat3().
TEST_F(ShaderRecordTest, ColourOutputAlsoSetsMatteOpacityButNotTransparency) {
    MObject shader = createShader("split", 4, 4, true);
    setFloat3(shader, "transparency", 0.5f, 0.5f, 0.5f);
    setFloat3(shader, "matteOpacity", 0.5f, 0.5f, 0.5f);
    setPixel(shader, 0.0f, 0.0f);
    setFloat3(shader, "pointWorld", 1.0f, 1.0f, 1.0f);
    float value = 0.0f;
    readPlug(plugOf(shader, "outColorR"), value);
    ASSERT_FLOAT_EQ(at(0, 0)->worldPoint.x, 1.0f);

    // pointWorld dirties outColor alone: whichever output is computed anew records it.
    setFloat3(shader, "pointWorld", 2.0f, 2.0f, 2.0f);
    readPlug(plugOf(shader, "outMatteOpacityR"), value);
    EXPECT_FLOAT_EQ(at(0, 0)->worldPoint.x, 1.0f) << "outMatteOpacity was already clean";
    readPlug(plugOf(shader, "outTransparencyG"), value);
    EXPECT_FLOAT_EQ(at(0, 0)->worldPoint.x, 2.0f) << "outTransparency had not been computed";
}

TEST_F(ShaderRecordTest, MapControlsDirtyTheColourAndPensDoNot) {
    MObject shader = createShader("mapped", 4, 4, true);
    MObject other = createShader("other", 4, 4, true);
    shadeAt(shader, 2.0f, 2.0f);
    plugOf(shader, "map").setValue(0.75f);
    shade(shader);
    EXPECT_FLOAT_EQ(at(2, 2)->mapValue, 0.75f) << "map dirties outColor";

    // Overwrites the pixel with index 1, so that a new compute of `shader` would show as index 0.
    shadeAt(other, 2.0f, 2.0f);
    ASSERT_EQ(at(2, 2)->shaderIndex, 1);
    MFnDependencyNode brush;
    brush.create("brush");
    MDGModifier modifier;
    modifier.connect(findPlugOf(brush, "message"), plugOf(shader, "globalPen"));
    modifier.doIt();
    shade(shader);
    EXPECT_EQ(at(2, 2)->shaderIndex, 1) << "a pen connection leaves outColor clean";

    // Switched off and on again, because the shader must end with its map in use to write the
    // pixel.
    plugOf(shader, "useMap").setValue(false);
    plugOf(shader, "useMap").setValue(true);
    shade(shader);
    EXPECT_EQ(at(2, 2)->shaderIndex, 0) << "useMap dirties outColor";
}

// Which outputs a changed input makes the host compute again: after every output was pulled
// and the frame's names were cleared, pulling an output records the shader's name only if its
// compute ran, which it does only when the input dirtied that output.
TEST_F(ShaderRecordTest, EachInputDirtiesTheOutputsItAffectsAndNoOthers) {
    // Each value differs from the one the new shader holds, so setting it is a real change.
    // Transparency is the one input here that dirties two outputs.
    const struct {
        const char* input;
        double value;
        bool color, transparency, matte;  // the outputs it dirties
    } cases[] = {
        {"colorR", 0.5, true, false, false},
        {"transparencyG", 0.5, true, true, false},
        {"matteOpacityB", 0.5, false, false, true},
        {"pointWorldY", 3.0, true, false, false},
        {"pixelCenterX", 2.5, true, false, false},
        {"xHighRenderRegion", 8.0, true, false, false},
        {"yHighRenderRegion", 8.0, true, false, false},
        {"map", 0.5, true, false, false},
        {"useMap", 1.0, true, false, false},
        {"quality", 9.0, false, false, false},
        {"renderSilhouetteEdges", 0.0, false, false, false},
        {"offsetX", 1.0, false, false, false},
        {"angleFeature3Dmult", 2.0, false, false, false},
    };
    const char* const outputs[] = {"outColor", "outTransparency", "outMatteOpacity"};
    for (const auto& change : cases) {
        const bool dirties[] = {change.color, change.transparency, change.matte};
        for (int output = 0; output < 3; ++output) {
            SCOPED_TRACE(testing::Message() << change.input << " -> " << outputs[output]);
            // A new shader for each pair of input and output: computing outColor also cleans
            // outMatteOpacity, so pulling several outputs after one change would hide which of
            // them were dirty.
            MObject shader = createShader("dirtied", 4, 4, false);
            for (const char* pulled : outputs) readFloat3(shader, pulled);
            // Drops the names the first pulls recorded, so that a name found below can only come
            // from the pull after the change.
            endFrame();
            ASSERT_TRUE(plugOf(shader, change.input).setValue(change.value));
            readFloat3(shader, outputs[output]);
            EXPECT_EQ(renderedNames().size(), dirties[output] ? 1u : 0u);
            endFrame();
            MDGModifier modifier;
            modifier.deleteNode(shader);
            modifier.doIt();
        }
    }
}

TEST_F(ShaderRecordTest, ShaderMadeAfterADeletedOneIsRecordedUnderItsOwnName) {
    // The new node may take the deleted one's address, which the record must not mistake.
    for (const char* name : {"first", "second", "third"}) {
        MObject shader = createShader(name);
        shade(shader);
        MDGModifier modifier;
        modifier.deleteNode(shader);
        modifier.doIt();
    }
    // No frame ends between the three, so the names of deleted shaders must stay in the list.
    EXPECT_EQ(renderedNames(), (Names{"first", "second", "third"}));
}

}  // namespace
