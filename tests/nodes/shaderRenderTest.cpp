// Scenes that assign an outline shader, rendered by the host's software renderer with the
// plug-in loaded: the shader's surfaces come out flat, and the render callbacks of the frame
// see what the shader recorded while the frame rendered.
#include "tests/nodes/recordFixture.h"

#include <maya/MGlobal.h>
#include <maya/MRenderCallback.h>
#include <maya/MRenderData.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <host/render.h>
#include <host/scene.h>
#include <host/sceneFile.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Runs a check on each frame's render data while the render callbacks run.
class FrameCallback : public MRenderCallback {
public:
    std::function<void(const MRenderData&)> onFrame;
    bool renderCallback(const MRenderData& data) override {
        if (onFrame) onFrame(data);
        return true;
    }
};

bool runCommand(const std::string& command) {
    const bool done = MGlobal::executeCommand(command.c_str());
    EXPECT_TRUE(done) << command;
    return done;
}

// The cube scene file: a turned cube under the outline shader "flatInk", which maps.
bool openCubeScene() {
    std::string error;
    const bool opened = host::openScene(INKLINE_NODES_SCENES_DIR "/flatInkCube.ma", &error);
    EXPECT_TRUE(opened) << error;
    return opened;
}

// The Stanford bunny imported into the scene and given an outline shader by script, as a user
// assigns a material; the shader does not map. A camera looks at it from +z.
bool assignShaderToBunny() {
    const std::string model = INKLINE_TESTDATA_DIR "/models/bunny.obj";
    if (!runCommand("file -import \"" + model + "\"")) return false;
    MStringArray meshes;
    MGlobal::executeCommand("ls -type mesh", meshes);
    EXPECT_EQ(meshes.length(), 1u);
    if (meshes.length() != 1) return false;
    return runCommand("shadingNode -asShader inklineShader -name bunnyInk") &&
           runCommand("setAttr bunnyInk.color -type float3 0.9 0.3 0.1") &&
           runCommand("sets -renderable true -noSurfaceShader true -empty -name bunnyInkSG") &&
           runCommand("connectAttr -f bunnyInk.outColor bunnyInkSG.surfaceShader") &&
           runCommand(std::string("sets -e -forceElement bunnyInkSG ") + meshes[0].asChar()) &&
           runCommand("createNode transform -name bunnyCam") &&
           runCommand("setAttr bunnyCam.translate 0 4.8 40") &&
           runCommand("createNode camera -name bunnyCamShape -parent bunnyCam");
}

struct SceneCase {
    const char* what;
    std::function<bool()> build;
    const char* camera;
    const char* shader;
    std::array<float, 3> color;
    bool mapped;
    float mapValue;
};

class ShaderRenderTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        if (HasFatalFailure()) return;
        MRenderCallback::addCallback(&callback_, 0);
    }
    void TearDown() override {
        MRenderCallback::removeCallback(&callback_);
        RecordTest::TearDown();
    }

    // What a render callback of the frame sees. Gathered there and checked after the render,
    // whose output the test captures.
    struct FrameFindings {
        int frames = 0;
        Names names;
        bool whole = false;  // the region is the whole image
        bool hasBuffer = false;
        bool bufferFitsImage = false;
        int covered = 0;
        int wrongColour = 0;  // covered pixels not of the flat colour
        int wrongRecord = 0;  // records that do not match the picture
    };

    // Every pixel the surface covers should hold the shader's colour, and the buffer's records
    // fall on exactly those pixels, on the surface the camera sees.
    void inspectFrame(const SceneCase& scene, const MRenderData& data) {
        FrameFindings& seen = findings_;
        ++seen.frames;
        seen.names = renderedNames();
        seen.whole =
            data.xsize == data.resX && data.ysize == data.resY && data.bytesPerChannel == 1;
        seen.hasBuffer = recorded().hasPixels();
        seen.bufferFitsImage =
            recorded().pixelCount() == static_cast<unsigned int>(data.resX) * data.resY;
        for (int row = 0; row < data.ysize; ++row) {
            for (int column = 0; column < data.xsize; ++column) {
                const unsigned char* rgba =
                    data.rgbaArr + (static_cast<size_t>(row) * data.xsize + column) * 4;
                const bool covers = rgba[3] > 0;
                if (covers) {
                    ++seen.covered;
                    // An edge pixel holds the colour by its coverage, over the black
                    // background.
                    for (int channel = 0; channel < 3; ++channel) {
                        const long expected =
                            std::lround(scene.color[channel] * static_cast<float>(rgba[3]));
                        if (std::abs(rgba[channel] - expected) > 1) ++seen.wrongColour;
                    }
                }
                if (!scene.mapped) continue;
                const tRenderedPixel* record = recorded().pixelAt(column, row);
                if (!record) {
                    ++seen.wrongRecord;
                    continue;
                }
                if (covers != (record->shaderIndex == 0)) ++seen.wrongRecord;
                if (!covers) continue;
                // The cube's surface lies between 1 (face centres) and sqrt 3 (corners) from
                // its centre.
                const MFloatVector& p = record->worldPoint;
                const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                if (distance < 0.999f || distance > 1.7321f) ++seen.wrongRecord;
                if (record->mapValue != scene.mapValue) ++seen.wrongRecord;
            }
        }
    }

    FrameCallback callback_;
    FrameFindings findings_;
};

TEST_F(ShaderRenderTest, AssignedShaderRendersFlatAndIsListedDuringTheRenderCallback) {
    const std::vector<SceneCase> cases = {
        {"scene file", openCubeScene, "inkCamShape", "flatInk", {0.2f, 0.6f, 0.4f}, true, 0.25f},
        {"model assigned by script",
         assignShaderToBunny,
         "bunnyCamShape",
         "bunnyInk",
         {0.9f, 0.3f, 0.1f},
         false,
         1.0f},
    };
    for (const SceneCase& scene : cases) {
        SCOPED_TRACE(scene.what);
        host::newScene();
        ASSERT_TRUE(scene.build());
        callback_.onFrame = [&](const MRenderData& data) { inspectFrame(scene, data); };
        findings_ = FrameFindings();

        host::RenderSettings settings;
        settings.camera = scene.camera;
        settings.width = 160;
        settings.height = 120;
        settings.hasFrameRange = true;
        host::RenderOutcome outcome;
        const std::string output = captureOutput([&] { outcome = host::render(settings); });
        ASSERT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
        EXPECT_EQ(outcome.framesDone, 1);

        ASSERT_EQ(findings_.frames, 1);
        EXPECT_TRUE(findings_.whole) << "an 8-bit render of the whole image";
        EXPECT_EQ(findings_.names, Names{scene.shader});
        EXPECT_GT(findings_.covered, 160 * 120 / 50) << "the surface shows";
        EXPECT_EQ(findings_.wrongColour, 0) << "covered pixels not of the flat colour";
        EXPECT_EQ(findings_.hasBuffer, scene.mapped);
        if (scene.mapped) {
            EXPECT_TRUE(findings_.bufferFitsImage) << "one record per image pixel";
            EXPECT_EQ(findings_.wrongRecord, 0) << "records that do not match the picture";
        }
        const std::string allocation =
            "QUAREL INKLINE SHADER : Allocating 375k for rendered pixels data.\n";
        EXPECT_EQ(output.find(allocation) != std::string::npos, scene.mapped) << output;
        EXPECT_TRUE(renderedNames().empty()) << "cleared after the frame";
        EXPECT_FALSE(recorded().hasPixels());
    }
}

}  // namespace
