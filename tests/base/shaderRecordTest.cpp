// The shader record on its own: shader entries past the ones it finds without the lock, keys
// forgotten when their node goes, and the grid's cells.
#include "base/shaderRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Enough shaders to run past the entries found without the lock.
constexpr int manyShaders = 300;

TEST(ShaderRecordTest, EveryShaderKeepsItsPositionHoweverManyAFrameShades) {
    tShaderRecord record;
    std::vector<int> nodes(manyShaders);
    for (int s = 0; s < manyShaders; ++s) {
        const MString name = ("shader" + std::to_string(s)).c_str();
        EXPECT_EQ(record.addShader(&nodes[s], name), s) << "first sample of shader " << s;
    }
    for (int s = 0; s < manyShaders; ++s) {
        const MString name = ("shader" + std::to_string(s)).c_str();
        EXPECT_EQ(record.addShader(&nodes[s], name), s) << "later sample of shader " << s;
        const int known = record.knownShader(&nodes[s]);
        EXPECT_TRUE(known == s || known == -1) << "shader " << s << " found at " << known;
    }
    EXPECT_EQ(record.names().length(), static_cast<unsigned int>(manyShaders)) << "each once";
    EXPECT_EQ(record.find("shader299"), 299);
}

TEST(ShaderRecordTest, AForgottenKeyIsNotFoundAndItsNameKeepsItsPosition) {
    tShaderRecord record;
    std::vector<int> nodes(manyShaders);
    for (int s = 0; s < manyShaders; ++s)
        record.addShader(&nodes[s], ("shader" + std::to_string(s)).c_str());
    for (int s : {0, manyShaders - 1}) {
        SCOPED_TRACE(s);
        record.forgetShader(&nodes[s]);
        EXPECT_EQ(record.knownShader(&nodes[s]), -1);
        // Another node at the same address, under another name, is another shader.
        const int position = record.addShader(&nodes[s], ("newcomer" + std::to_string(s)).c_str());
        EXPECT_EQ(position, static_cast<int>(record.names().length()) - 1);
        EXPECT_EQ(record.find(("shader" + std::to_string(s)).c_str()), s);
    }
}

TEST(ShaderRecordTest, ClearingForgetsTheShadersAndTheGrid) {
    tShaderRecord record;
    int node = 0;
    record.addShader(&node, "ink");
    testing::internal::CaptureStdout();
    ASSERT_NE(record.cellFor(4, 3, 1.5f, 2.5f), nullptr);
    testing::internal::GetCapturedStdout();
    record.clear();
    EXPECT_EQ(record.knownShader(&node), -1);
    EXPECT_EQ(record.names().length(), 0u);
    EXPECT_FALSE(record.hasPixels());
    EXPECT_TRUE(record.pixelsNeeded());
    EXPECT_EQ(record.addShader(&node, "ink"), 0);
}

}  // namespace
