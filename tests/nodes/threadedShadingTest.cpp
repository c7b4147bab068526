// Shading from several threads at once, as a multi-threaded renderer does: every shader is
// listed once, the buffer is allocated once and every record is whole.
#include "tests/nodes/recordFixture.h"

#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <host/renderState.h>
#include <host/sceneMessages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class ThreadedShadingTest : public RecordTest {};

constexpr int threadCount = 8;
// Shaders with an odd number map, so half of the 48 are listed without leaving any record in the
// buffer.
constexpr int shadersPerThread = 6;  // every other one maps
constexpr int gridWidth = 64;
// 1500 samples are 250 turns of the six shaders. A turn stays on one column and the next moves on
// by 5; as 5 and 64 share no factor, 64 turns reach every column, so each pixel is shaded more
// than three times over by all six.
constexpr int samplesPerThread = 1500;

TEST_F(ThreadedShadingTest, ConcurrentSamplesRecordEveryShaderOnceAndWholeRecords) {
    // Each thread shades its own nodes, on its own row of the grid; the shader record is what
    // they share.
    std::vector<std::vector<MObject>> shaders(threadCount);
    for (int t = 0; t < threadCount; ++t) {
        for (int s = 0; s < shadersPerThread; ++s) {
            const std::string name = "shader" + std::to_string(t) + "x" + std::to_string(s);
            MObject shader = createShader(name.c_str(), gridWidth, threadCount, s % 2 == 1);
            // The point and the map value both encode the shader, so a record mixed from two
            // shaders gives itself away: shader2x3 has the point (2, 3, 0) and the value 2 * 6 + 3
            // = 15.
            setFloat3(shader, "pointWorld", static_cast<float>(t), static_cast<float>(s), 0.0f);
            plugOf(shader, "map").setValue(static_cast<float>(t * shadersPerThread + s));
            shaders[static_cast<size_t>(t)].push_back(shader);
        }
    }

    host::setRenderState(MRenderUtil::kBatchRender);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        std::atomic<int> ready{0};
        const std::string output = captureOutput([&] {
            std::vector<std::thread> threads;
            for (int t = 0; t < threadCount; ++t) {
                threads.emplace_back([&, t] {
                    // Holds each thread until all eight have started; otherwise the first could
                    // finish its samples before the last begins, and little would overlap.
                    ready.fetch_add(1);
                    while (ready.load() < threadCount) std::this_thread::yield();
                    const auto& own = shaders[static_cast<size_t>(t)];
                    for (int i = 0; i < samplesPerThread; ++i) {
                        const MObject& shader = own[static_cast<size_t>(i) % own.size()];
                        // The thread's shaders take turns on each pixel of its row.
                        const int column = (i / shadersPerThread * 5 + frame) % gridWidth;
                        setPixel(shader, static_cast<float>(column) + 0.5f,
                                 static_cast<float>(t) + 0.5f);
                        // The colour itself is not needed: reading it makes the node shade the
                        // pixel just set.
                        readFloat3(shader, "outColor");
                    }
                });
            }
            // Joining inside the capture keeps the output complete and the locals the threads
            // refer to alive.
            for (auto& thread : threads) thread.join();
        });
        // The whole output is compared, so a second allocation in the frame would fail. 64 x 8
        // pixels make 512 records, 20 bytes each.
        EXPECT_EQ(output, "QUAREL INKLINE SHADER : Allocating 10k for rendered pixels data.\n")
            << "one allocation";

        std::vector<std::string> names = renderedNames();
        ASSERT_EQ(names.size(), static_cast<size_t>(threadCount * shadersPerThread));
        std::vector<std::string> expected;
        for (const auto& own : shaders)
            for (const MObject& shader : own) expected.push_back(nodeName(shader));
        // The listing order depends on which thread came first. Only this copy is sorted, since
        // the records index the unsorted list.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "every shader once";

        // A record names the shader whose world point and map value it holds.
        ASSERT_TRUE(recorded().hasPixels());
        int pixelsRecorded = 0;
        for (int row = 0; row < threadCount; ++row) {
            for (int column = 0; column < gridWidth; ++column) {
                const tRenderedPixel* record = recorded().pixelAt(column, row);
                // A negative index marks a pixel without a record; the count after the loops
                // catches any such gap.
                if (record->shaderIndex < 0) continue;
                ++pixelsRecorded;
                ASSERT_LT(record->shaderIndex, static_cast<int>(renderedNames().size()));
                const std::string shader =
                    recorded().names()[static_cast<unsigned int>(record->shaderIndex)].asChar();
                const int t = static_cast<int>(record->worldPoint.x);
                const int s = static_cast<int>(record->worldPoint.y);
                EXPECT_EQ(t, row) << "column " << column << ", row " << row;
                EXPECT_EQ(shader, "shader" + std::to_string(t) + "x" + std::to_string(s));
                EXPECT_EQ(s % 2, 1) << "only mapping shaders record";
                EXPECT_FLOAT_EQ(record->mapValue, static_cast<float>(t * shadersPerThread + s));
            }
        }
        EXPECT_EQ(pixelsRecorded, threadCount * gridWidth) << "every pixel of every row was shaded";
        // Ends the frame, which empties the record; the next pass relies on that to see its own
        // allocation and names.
        host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
        EXPECT_TRUE(renderedNames().empty());
    }
}

}  // namespace
