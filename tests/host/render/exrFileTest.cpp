// OpenEXR pictures written by the stand-in, read back with the library itself.
#include <host/exrFile.h>

#include <gtest/gtest.h>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ExrFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/inkline-exr-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// A 3 x 2 picture whose values differ from pixel to pixel and channel to channel.
host::Image picture(unsigned short bytesPerChannel) {
    host::Image image;
    image.width = 3;
    image.height = 2;
    image.bytesPerChannel = bytesPerChannel;
    const unsigned maximum = bytesPerChannel == 2 ? 65535 : 255;
    for (unsigned i = 0; i < image.width * image.height * 4; ++i)
        image.channels.push_back(static_cast<uint16_t>(i * maximum / 23));
    return image;
}

// The file's channels by name, each with its type and its values read as floats.
struct ReadChannels {
    std::map<std::string, Imf::PixelType> types;
    std::map<std::string, std::vector<float>> values;
};

ReadChannels readBack(const std::string& file) {
    ReadChannels read;
    Imf::InputFile input(file.c_str());
    const Imath::Box2i window = input.header().dataWindow();
    const int width = window.max.x - window.min.x + 1;
    const int height = window.max.y - window.min.y + 1;
    Imf::FrameBuffer frame;
    for (auto channel = input.header().channels().begin();
         channel != input.header().channels().end(); ++channel) {
        read.types[channel.name()] = channel.channel().type;
        read.values[channel.name()].assign(static_cast<size_t>(width) * height, 0.0f);
    }
    for (auto& [name, values] : read.values)
        frame.insert(name.c_str(), Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(values.data()),
                                              sizeof(float), sizeof(float) * width));
    input.setFrameBuffer(frame);
    input.readPixels(window.min.y, window.max.y);
    return read;
}

// RGBA in the chosen type with the picture's values (to half's precision), and the depth as
// float Z, infinite where nothing was hit.
TEST_F(ExrFileTest, ReadsBackTheColoursAndTheDepth) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> depth = {1.5f, 2.25f, inf, 1000.125f, 0.5f, inf};
    struct Case {
        const char* name;
        host::ExrChannelType type;
        Imf::PixelType fileType;
        unsigned short bytes;
        float tolerance;
    } cases[] = {
        {"half from 8 bits", host::ExrChannelType::Half, Imf::HALF, 1, 1e-3f},
        {"half from 16 bits", host::ExrChannelType::Half, Imf::HALF, 2, 1e-3f},
        {"float from 16 bits", host::ExrChannelType::Float, Imf::FLOAT, 2, 1e-7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const host::Image image = picture(c.bytes);
        std::string error;
        ASSERT_TRUE(host::writeExr(path("frame.exr"), image, depth, c.type, &error)) << error;
        const ReadChannels read = readBack(path("frame.exr"));
        ASSERT_EQ(read.types.size(), 5u);
        const float maximum = c.bytes == 2 ? 65535.0f : 255.0f;
        const char* const names[4] = {"R", "G", "B", "A"};
        for (int channel = 0; channel < 4; ++channel) {
            ASSERT_EQ(read.types.at(names[channel]), c.fileType) << names[channel];
            for (size_t p = 0; p < depth.size(); ++p)
                EXPECT_NEAR(read.values.at(names[channel])[p],
                            image.channels[p * 4 + channel] / maximum, c.tolerance)
                    << names[channel] << " of pixel " << p;
        }
        ASSERT_EQ(read.types.at("Z"), Imf::FLOAT);
        EXPECT_EQ(read.values.at("Z"), depth);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

// Without a depth the file holds the colours alone; a depth of the wrong size is refused.
TEST_F(ExrFileTest, DepthIsOptionalButMustFit) {
    std::string error;
    ASSERT_TRUE(
        host::writeExr(path("plain.exr"), picture(1), {}, host::ExrChannelType::Half, &error))
        << error;
    EXPECT_EQ(readBack(path("plain.exr")).types.count("Z"), 0u);
    EXPECT_FALSE(host::writeExr(path("bad.exr"), picture(1), {1.0f, 2.0f},
                                host::ExrChannelType::Half, &error));
    EXPECT_NE(error.find("bad.exr"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path("bad.exr")));
}

// The EXR writer shares the PNG writer's care: never over a path that is not a regular file,
// and a write called off leaves the old file.
TEST_F(ExrFileTest, WritesOnlyOverARegularFileAndCanBeCalledOff) {
    std::string error;
    EXPECT_FALSE(host::writeExr("/dev/null", picture(1), {}, host::ExrChannelType::Half, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    { std::ofstream(path("frame.exr")) << "old"; }
    EXPECT_FALSE(host::writeExr(path("frame.exr"), picture(1), {}, host::ExrChannelType::Half,
                                &error, [] { return false; }));
    std::ifstream in(path("frame.exr"));
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A frame's depth over the whole image, rows top down, the region's values in their place.
TEST(FrameDepthTest, PlacesTheRegionAndFillsTheRestWithInfinity) {
    float buffer[4] = {1.0f, 2.0f, 3.0f, 4.0f};  // two rows of two, bottom row first
    MRenderData data;
    data.resX = 4;
    data.resY = 3;
    data.left = 1;
    data.right = 3;
    data.bottom = 1;
    data.top = 3;
    data.xsize = 2;
    data.ysize = 2;
    data.depthArr = buffer;
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> expected = {inf, 3.0f, 4.0f, inf,  //
                                         inf, 1.0f, 2.0f, inf,  //
                                         inf, inf,  inf,  inf};
    EXPECT_EQ(host::frameDepth(data), expected);
}

}  // namespace
