// The outline shader's flat shading and the allocation line of its rendered-pixel buffer, seen
// through the host.
#include "tests/nodes/nodesFixture.h"

#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <host/renderState.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Color = std::array<float, 3>;

// Takes the frame-ending TearDown from NodesTest, so a buffer allocated in one test is not carried
// into the next.
class ShaderComputeTest : public NodesTest {};

// Only outColor has an expected value of its own; the other two outputs are compared with the
// inputs they pass through.
struct ShadingCase {
    const char* what;
    Color color, transparency, matteOpacity;
    Color outColor;
};

TEST_F(ShaderComputeTest, OutputsAreColourAttenuatedByTransparencyAndPassThroughInputs) {
    const std::vector<ShadingCase> cases = {
        {"white", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {"partly transparent", {1, 1, 1}, {0.25f, 0.5f, 1}, {1, 1, 1}, {0.75f, 0.5f, 0}},
        {"coloured", {0.2f, 0.4f, 0.8f}, {0.5f, 0.5f, 0}, {0.3f, 0.6f, 0.9f}, {0.1f, 0.2f, 0.8f}},
        {"black matte", {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
    };
    for (const auto& shading : cases) {
        SCOPED_TRACE(shading.what);
        MObject shader = createShader("flat");
        setFloat3(shader, "color", shading.color[0], shading.color[1], shading.color[2]);
        setFloat3(shader, "transparency", shading.transparency[0], shading.transparency[1],
                  shading.transparency[2]);
        setFloat3(shader, "matteOpacity", shading.matteOpacity[0], shading.matteOpacity[1],
                  shading.matteOpacity[2]);
        const Color outColor = readFloat3(shader, "outColor");
        const Color outTransparency = readFloat3(shader, "outTransparency");
        const Color outMatte = readFloat3(shader, "outMatteOpacity");
        for (size_t i = 0; i < 3; ++i) {
            // Compared with a float tolerance, since products such as 0.4 x 0.5 are rounded.
            EXPECT_FLOAT_EQ(outColor[i], shading.outColor[i]) << "outColor " << i;
            EXPECT_FLOAT_EQ(outTransparency[i], shading.transparency[i]) << "outTransparency " << i;
            EXPECT_FLOAT_EQ(outMatte[i], shading.matteOpacity[i]) << "outMatteOpacity " << i;
        }
    }
}

TEST_F(ShaderComputeTest, NewShaderRendersFlatWhite) {
    MObject shader = createShader("fresh");
    // Exact equality is fine here, as 0 and 1 are held exactly in a float.
    EXPECT_EQ(readFloat3(shader, "outColor"), (Color{1, 1, 1}));
    EXPECT_EQ(readFloat3(shader, "outTransparency"), (Color{0, 0, 0}));
    EXPECT_EQ(readFloat3(shader, "outMatteOpacity"), (Color{1, 1, 1}));
}

// The first pull leaves a computed value on the node, so the later ones show that setting an input
// makes it out of date. Each input is changed after that pull, not before.
TEST_F(ShaderComputeTest, ChangedInputReachesTheOutputOnTheNextPull) {
    MObject shader = createShader("changing");
    EXPECT_EQ(readFloat3(shader, "outColor"), (Color{1, 1, 1}));
    setFloat3(shader, "transparency", 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(readFloat3(shader, "outColor"), (Color{0.5f, 0.5f, 0.5f}));
    setFloat3(shader, "matteOpacity", 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(readFloat3(shader, "outMatteOpacity"), (Color{0.0f, 0.5f, 1.0f}));
}

// 640 x 480 is 307200 records; at 20 bytes each that is 6144000 bytes, or 6000k. The newline is
// part of what is compared.
const char* const allocationLine640x480 =
    "QUAREL INKLINE SHADER : Allocating 6000k for rendered pixels data.\n";

// Pulls the shader's outColor once and gives what the plug-in wrote meanwhile.
std::string shadeOnce(const MObject& shader) {
    // The colour itself is dropped; the read is there to make the node compute while output is
    // captured.
    return captureOutput([&] { readFloat3(shader, "outColor"); });
}

struct AllocationCase {
    const char* what;
    MRenderUtil::MRenderState state;
    bool useMap;
    int width, height;
    std::string expected;
};

// The line appears only if the state is batch or interactive, useMap is on and both grid sides are
// positive. The small grid shows the rounding: 100 records of 20 bytes are 2000 bytes, and whole
// division by 1024 gives 1.
TEST_F(ShaderComputeTest, AllocationLineOnlyForMappedSamplesOfABatchOrInteractiveRender) {
    const std::vector<AllocationCase> cases = {
        {"batch", MRenderUtil::kBatchRender, true, 640, 480, allocationLine640x480},
        {"interactive", MRenderUtil::kInteractiveRender, true, 640, 480, allocationLine640x480},
        {"small grid rounds down", MRenderUtil::kBatchRender, true, 10, 10,
         "QUAREL INKLINE SHADER : Allocating 1k for rendered pixels data.\n"},
        {"not rendering", MRenderUtil::kNotRendering, true, 640, 480, ""},
        {"IPR", MRenderUtil::kIprRender, true, 640, 480, ""},
        {"hardware", MRenderUtil::kHardwareRender, true, 640, 480, ""},
        {"map off", MRenderUtil::kBatchRender, false, 640, 480, ""},
        {"no width", MRenderUtil::kBatchRender, true, 0, 480, ""},
        {"no height", MRenderUtil::kBatchRender, true, 640, 0, ""},
        {"negative width", MRenderUtil::kBatchRender, true, -640, 480, ""},
    };
    for (const auto& allocation : cases) {
        SCOPED_TRACE(allocation.what);
        // A new shader for each case has no computed outColor yet, so the pull below really runs
        // the node.
        MObject shader =
            createShader("mapped", allocation.width, allocation.height, allocation.useMap);
        host::setRenderState(allocation.state);
        EXPECT_EQ(shadeOnce(shader), allocation.expected);
        // Rendering stops and the frame ends before the next case, which would otherwise find this
        // one's buffer and print nothing.
        host::setRenderState(MRenderUtil::kNotRendering);
        host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    }
}

// Follows one buffer through a frame: not made for an empty grid, made by the first usable sample,
// kept for later ones, and made anew once the frame has ended.
TEST_F(ShaderComputeTest, BufferIsAllocatedOncePerFrameAndAgainAfterTheFrame) {
    MObject empty = createShader("empty", 0, 0, true);
    MObject mapped = createShader("mapped", 640, 480, true);
    host::setRenderState(MRenderUtil::kBatchRender);
    EXPECT_EQ(shadeOnce(empty), "") << "a grid without pixels leaves the allocation for later";
    EXPECT_EQ(shadeOnce(mapped), allocationLine640x480);
    // Moves the sample so that the next pull computes again; with a value already computed,
    // silence would prove nothing.
    setPixel(mapped, 3.0f, 4.0f);
    EXPECT_EQ(shadeOnce(mapped), "") << "the frame's buffer exists";
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    setPixel(mapped, 5.0f, 4.0f);
    EXPECT_EQ(shadeOnce(mapped), allocationLine640x480) << "the next frame";
}

TEST_F(ShaderComputeTest, UnallocatableGridPrintsTheLineAndStaysAbsentForTheFrame) {
    // 10^10 records do not fit the record count: the allocation fails without asking for memory.
    MObject huge = createShader("huge", 100000, 100000, true);
    // The record count is an unsigned int, which on the usual platforms ends near 4.29 x 10^9,
    // less than half of what this grid needs.
    host::setRenderState(MRenderUtil::kBatchRender);
    // The line still shows the full size, 10^10 x 20 / 1024, so that product must be worked out in
    // a type wider than 32 bits.
    EXPECT_EQ(shadeOnce(huge),
              "QUAREL INKLINE SHADER : Allocating 195312500k for rendered pixels data.\n");
    // A 4 x 4 grid would fit easily, so its silence shows that the failed attempt used up the
    // frame's one allocation.
    MObject small = createShader("small", 4, 4, true);
    EXPECT_EQ(shadeOnce(small), "") << "the flag is cleared even when the allocation failed";
}

}  // namespace
