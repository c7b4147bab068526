#include <host/render.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("inkline-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    size_t fileCount() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

host::Image gradient(unsigned short bytesPerChannel) {
    host::Image image;
    image.width = 5;
    image.height = 3;
    image.bytesPerChannel = bytesPerChannel;
    const int maximum = bytesPerChannel == 2 ? 65535 : 255;
    for (unsigned i = 0; i < image.width * image.height * 4; ++i)
        image.channels.push_back(static_cast<uint16_t>((i * 4099u) % (maximum + 1)));
    return image;
}

TEST_F(PngFileTest, RoundTripsEightAndSixteenBits) {
    for (const unsigned short bytes : {1, 2}) {
        SCOPED_TRACE(bytes);
        const host::Image image = gradient(bytes);
        std::string error;
        ASSERT_TRUE(host::writePng(path("picture.png"), image, &error)) << error;
        host::Image read;
        ASSERT_TRUE(host::readPng(path("picture.png"), read, &error)) << error;
        EXPECT_EQ(read.width, image.width);
        EXPECT_EQ(read.height, image.height);
        EXPECT_EQ(read.bytesPerChannel, bytes);
        EXPECT_EQ(read.channels, image.channels);
        // Only the picture is left: the temporary file was renamed into place.
        EXPECT_EQ(fileCount(), 1u);
    }
}

// A failed write leaves what was there and no temporary file.
TEST_F(PngFileTest, FailedWriteLeavesTheOldFile) {
    const std::string target = path("picture.png");
    { std::ofstream(target) << "old"; }
    host::Image incomplete = gradient(1);
    incomplete.channels.pop_back();
    std::string error;
    EXPECT_FALSE(host::writePng(target, incomplete, &error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(fileCount(), 1u);
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");

    const std::string missingFolder = path("missing/picture.png");
    EXPECT_FALSE(host::writePng(missingFolder, gradient(1), &error));
    EXPECT_NE(error.find(missingFolder), std::string::npos) << error;
}

TEST_F(PngFileTest, ReadingRejectsWhatIsNotAPicture) {
    { std::ofstream(path("text.png")) << "not a picture at all"; }
    host::Image image;
    std::string error;
    EXPECT_FALSE(host::readPng(path("text.png"), image, &error));
    EXPECT_NE(error.find("text.png"), std::string::npos) << error;
    EXPECT_FALSE(host::readPng(path("absent.png"), image, &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

}  // namespace
