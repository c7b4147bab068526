// Texture files that once aborted, hung or leaked: pictures declaring more pixels than they
// hold, paths naming devices, FIFOs or huge sparse files, cut-off files, and a read the user
// interrupts.
#include "shadingFixture.h"

#include "textures/textureImage.h"

#include <host/computation.h>
#include <host/render.h>
#include <host/scene.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using shadingtest::run;
using HostileTexturesTest = shadingtest::ShadingTest;

uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data +
           bigEndian(crc32Of(type + data));
}

// A PNG of a few dozen bytes whose header declares width x height RGB pixels and holds none.
std::string pngDeclaring(uint32_t width, uint32_t height) {
    const std::string header =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x02\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + pngChunk("IEND", "");
}

std::string writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// A valid 4 x 4 PNG.
std::string smallPng(const fs::path& path) {
    host::Image image;
    image.width = 4;
    image.height = 4;
    image.channels.assign(4 * 4 * 4, 200);
    std::string error;
    EXPECT_TRUE(host::writePng(path.string(), image, &error)) << error;
    return path.string();
}

class TextureFolder : public HostileTexturesTest {
protected:
    void SetUp() override {
        HostileTexturesTest::SetUp();
        folder_ = fs::path(::testing::TempDir()) /
                  ("inklineHostileTextures" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        HostileTexturesTest::TearDown();
    }
    fs::path folder_;
};

// Each texture renders grey with one warning giving the reason, and the frame is rendered:
// no abort for want of memory, no hang on a file that never ends.
TEST_F(TextureFolder, UnreadableTexturesWarnAndTheFrameRenders) {
    const std::string fifo = (folder_ / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = (folder_ / "sparse.png").string();
    std::ofstream(sparse).close();
    ASSERT_EQ(::truncate(sparse.c_str(), 2ll << 30), 0);
    const std::string unnamed = (folder_ / "sparse.tif").string();
    std::ofstream(unnamed).close();
    ASSERT_EQ(::truncate(unnamed.c_str(), 1ll << 30), 0);
    std::string cut = smallPng(folder_ / "whole.png");
    std::ifstream wholeFile(cut, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(wholeFile)), {});
    cut = writeFile(folder_ / "cut.png", whole.substr(0, whole.size() - 30));

    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {writeFile(folder_ / "huge.png", pngDeclaring(100000, 100000)),
         "more than textures may have"},
        {writeFile(folder_ / "large.png", pngDeclaring(30000, 30000)),
         "more than textures may have"},
        {"/dev/zero", "not a regular file"},
        {"/dev/urandom", "not a regular file"},
        {fifo, "not a regular file"},
        {sparse, "not an image file of a known format"},
        {unnamed, "not an image file of a known format"},
        {cut, "the PNG file is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        host::newScene();
        shadingtest::materialSphere("lambert");
        run("shadingNode -asTexture file -n tex; setAttr tex.fileTextureName -type \"string\" \"" +
            c.path + "\"; connectAttr tex.outColor mat.color;");
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 8, 8);
        ASSERT_EQ(rendered.warnings.size(), 1u);
        EXPECT_NE(rendered.warnings[0].find(c.reason), std::string::npos) << rendered.warnings[0];
        float centre[3];
        rendered.pixel(4, 4, centre);
        EXPECT_GT(centre[0], 0.0f);
    }
}

// An interrupted read gives no picture and is not remembered as a failure: the next read,
// uninterrupted, gives the picture. Both reads run in a child that ends without the exit
// handlers: after an interrupted read the image library leaves thread-local blocks that the
// sanitizer builds' leak checker misreads at exit, stopping the program with a fatal error.
TEST_F(TextureFolder, InterruptStopsAReadThatIsTriedAgainLater) {
    const std::string path = smallPng(folder_ / "small.png");
    EXPECT_EXIT(
        {
            std::string error;
            bool firstFailure = false;
            host::raiseInterruptRequest();
            const auto stopped = host::textures::loadTextureImage(path, error, firstFailure);
            host::clearInterruptRequest();
            if (stopped || error != "interrupted") {
                std::fprintf(stderr, "the interrupted read gave: %s\n", error.c_str());
                std::_Exit(1);
            }
            const auto read = host::textures::loadTextureImage(path, error, firstFailure);
            if (!read || read->width != 4) {
                std::fprintf(stderr, "the read again gave no picture: %s\n", error.c_str());
                std::_Exit(2);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
