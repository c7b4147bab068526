// The nodes and their records when memory runs out: the allocation gives null instead of
// throwing into the host, and the frame record then holds no records rather than a half-made
// set.
#include "tests/nodes/failingAllocations.h"
#include "tests/nodes/recordFixture.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <host/renderState.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Works on the frame record that the base fixture gives access to, so the tests can look at what a
// failed allocation left behind.
class AllocationFailureTest : public RecordTest {
protected:
    // One sample at a pixel, outColor pulled as the renderer does; gives what was written.
    static std::string shadeAt(const MObject& shader, float x, float y) {
        setPixel(shader, x, y);
        // Pulling the plug is what makes the shader compute, and with it ask for the pixel buffer
        // when the frame has none yet.
        return captureOutput([&] { readFloat3(shader, "outColor"); });
    }
};

// The size follows from the resolution: 640 x 480 is 307200 pixels, and 6000k at 1024 bytes per k
// comes to 20 bytes for each. A shader with another region would write another figure.
const char* const allocationLine640x480 =
    "QUAREL INKLINE SHADER : Allocating 6000k for rendered pixels data.\n";

TEST_F(AllocationFailureTest, PixelBufferThatCannotBeAllocatedStaysAbsentForTheFrame) {
    MObject shader = createShader("mapped", 640, 480, true);
    host::setRenderState(MRenderUtil::kBatchRender);
    {
        // One failure is enough for the buffer. The scope ends right after the sample, so later
        // allocations succeed again.
        FailingAllocations failing(1);
        EXPECT_EQ(shadeAt(shader, 3.0f, 4.0f), allocationLine640x480);
        // Without this the test could pass although no allocation had failed.
        EXPECT_EQ(failing.remaining(), 0) << "the buffer was asked for";
    }
    EXPECT_FALSE(recorded().hasPixels());
    EXPECT_EQ(recorded().pixelCount(), 0u);
    EXPECT_FALSE(recorded().pixelsNeeded()) << "no second try within the frame";
    EXPECT_EQ(recorded().pixelAt(3, 4), nullptr);
    EXPECT_EQ(renderedNames(), Names{"mapped"}) << "the name is recorded all the same";

    // Allocations work again by now, so a second try would succeed and write its line; the empty
    // output shows that none was made.
    EXPECT_EQ(shadeAt(shader, 5.0f, 4.0f), "") << "the rest of the frame asks for nothing";
    EXPECT_FALSE(recorded().hasPixels());

    // The end of the frame clears the failed state, which lets the next sample allocate anew.
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    EXPECT_EQ(shadeAt(shader, 6.0f, 4.0f), allocationLine640x480) << "the next frame";
    ASSERT_NE(recorded().pixelAt(6, 4), nullptr);
    EXPECT_EQ(recorded().pixelAt(6, 4)->shaderIndex, 0);
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
}

TEST_F(AllocationFailureTest, IndicatorRecordsThatCannotBeAllocatedLeaveNoIndicatorData) {
    createIndicator("first");
    createIndicator("second");
    // A successful gathering comes first, so that the failing one has old records to drop.
    getIndicatorsData(indicators);
    ASSERT_EQ(indicators.count, 2);
    {
        FailingAllocations failing(1);
        getIndicatorsData(indicators);
        EXPECT_EQ(failing.remaining(), 0) << "the records were asked for";
    }
    EXPECT_EQ(indicators.data, nullptr) << "the previous frame's records are gone";
    EXPECT_EQ(indicators.count, 0) << "readers walk `count` records";

    // No reset is needed after a failure: the next gathering starts over and finds both
    // indicators.
    getIndicatorsData(indicators);
    EXPECT_EQ(indicators.count, 2);
    EXPECT_NE(indicators.data, nullptr);
}

// Whatever the host makes around a node it creates, it takes back when the creator gives null.
TEST_F(AllocationFailureTest, NodeThatCannotBeAllocatedIsNotCreated) {
    // `dag` chooses the function set for creation. The indicator is a shape, so creating it
    // without a parent also makes a transform, which has to go again on failure.
    const struct {
        const char* type;
        bool dag;
    } cases[] = {{"inklineShader", false}, {"indicator", true}};
    const auto count = [](const char* type) {
        MStringArray nodes;
        MGlobal::executeCommand(MString("ls -type ") + type, nodes);
        return nodes.length();
    };
    // A scene can hold transforms of its own, such as those of cameras, so the later count is
    // compared with this one and not with zero.
    const unsigned int transformsBefore = count("transform");
    for (const auto& node : cases) {
        SCOPED_TRACE(node.type);
        MStatus status;
        MObject created;
        {
            // Limited to the creation itself, so that the ls commands that count nodes run with
            // ordinary allocation.
            FailingAllocations failing(1);
            created = node.dag ? MFnDagNode().create(node.type, MObject::kNullObj, &status)
                               : MFnDependencyNode().create(node.type, &status);
            EXPECT_EQ(failing.remaining(), 0) << "the node was asked for";
        }
        // Failure must show both ways, in the status and in the null object, as callers may test
        // either.
        EXPECT_FALSE(status);
        EXPECT_TRUE(created.isNull());
        EXPECT_EQ(count(node.type), 0u);
        EXPECT_EQ(count("transform"), transformsBefore) << "no transform left without its shape";
    }
}

}  // namespace
