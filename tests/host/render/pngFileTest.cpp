#include <host/render.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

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

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The picture says its colours are sRGB, as readers then show them.
TEST_F(PngFileTest, TagsThePictureAsSrgb) {
    std::string error;
    ASSERT_TRUE(host::writePng(path("picture.png"), gradient(1), &error)) << error;
    FILE* file = std::fopen(path("picture.png").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_read_info(png, info);
    int intent = -1;
    EXPECT_TRUE(png_get_sRGB(png, info, &intent) & PNG_INFO_sRGB);
    EXPECT_EQ(intent, PNG_sRGB_INTENT_PERCEPTUAL);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
}

// What the output path is decides what is written: a regular file is replaced, anything else
// (a folder, a FIFO, a device) is refused and left as it was, and a link planted at the old
// temporary name is never followed.
TEST_F(PngFileTest, WritesOnlyTheOutputAndOnlyOverARegularFile) {
    std::string error;
    ASSERT_EQ(mkdir(path("folder.png").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(path("fifo.png").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::string output;
        const char* reason;
    } refused[] = {
        {"a folder", path("folder.png"), "it is a folder"},
        {"a FIFO", path("fifo.png"), "not a regular file"},
        {"a device", "/dev/null", "not a regular file"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(host::writePng(c.output, gradient(1), &error));
        EXPECT_NE(error.find(c.output), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(path("folder.png")));
    EXPECT_TRUE(fs::is_fifo(path("fifo.png")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(fileCount(), 2u) << "no temporary file is left";

    // The writer once used a name made of the picture's name and the process id.
    { std::ofstream(path("victim.txt")) << "keep"; }
    const std::string planted = path(".picture.png." + std::to_string(getpid()) + ".tmp");
    fs::create_symlink(path("victim.txt"), planted);
    ASSERT_TRUE(host::writePng(path("picture.png"), gradient(1), &error)) << error;
    EXPECT_EQ(contents(path("victim.txt")), "keep");
    EXPECT_TRUE(fs::is_symlink(planted));

    // A picture gets the permissions of any new file, not a temporary file's owner-only ones.
    const mode_t mask = umask(022);
    ASSERT_TRUE(host::writePng(path("shared.png"), gradient(1), &error)) << error;
    umask(mask);
    EXPECT_EQ(fs::status(path("shared.png")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// A write that is called off once the picture is complete leaves the old file and nothing else.
TEST_F(PngFileTest, CalledOffWriteLeavesTheOldFile) {
    const std::string target = path("picture.png");
    { std::ofstream(target) << "old"; }
    bool asked = false;
    std::string error;
    EXPECT_FALSE(host::writePng(target, gradient(1), &error, [&] {
        asked = true;
        EXPECT_EQ(fileCount(), 2u) << "the complete picture waits in its temporary file";
        return false;
    }));
    EXPECT_TRUE(asked);
    EXPECT_NE(error.find("not written"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(fileCount(), 1u);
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
