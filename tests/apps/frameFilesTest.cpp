// What the command takes for a frame written already, and which outputs it can tell before
// rendering that it cannot write.
#include "apps/frameFiles.h"

#include <host/exrFile.h>
#include <host/render.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Makes whole, halved, empty and misnamed files in a folder and asks isCompleteFrameFile and
// outputProblem about them. The first decides whether a frame may be skipped, so it has to refuse
// anything but a full picture of the right size. The second has to find a hopeless output before
// time is spent on rendering. The fixture gives each test a new folder, and its helpers take names
// relative to it.
class FrameFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "frameFilesXXXXXX").string();
        // mkdtemp writes the real name into the string, so `folder` is set from it only after it
        // has succeeded.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::string contents(const std::string& name) const {
        // Binary, so that the bytes of a picture are copied as they are. A file that cannot be
        // opened reads as empty.
        std::ifstream in(path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A copy of `from` holding its first half only, as a write cut short leaves it.
    void writeHalfOf(const std::string& from, const std::string& name) const {
        const std::string whole = contents(from);
        // The half is rounded down, so a file of 101 bytes keeps 50. The copy has a proper
        // beginning but lacks the end that marks each format as finished.
        writeText(name, whole.substr(0, whole.size() / 2));
    }

    fs::path folder;
};

host::Image picture(unsigned width, unsigned height) {
    host::Image image;
    image.width = width;
    image.height = height;
    image.channels.assign(static_cast<size_t>(width) * height * 4, 0);
    // Gives neighbouring values that differ: 0, 37, 74 and so on, with the eighth wrapping from
    // 259 to 3.
    for (size_t i = 0; i < image.channels.size(); ++i) image.channels[i] = (i * 37) % 256;
    return image;
}

std::string svgDocument(unsigned width, unsigned height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    // The size stands in width, height and viewBox alike. The closing tag comes last, so a halved
    // document loses it while still stating its full size.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
           "\">\n  <g id=\"ink.global\">\n  </g>\n</svg>\n";
}

TEST_F(FrameFilesTest, OnlyAWholeFrameFileOfTheFramesSizeCounts) {
    std::string error;
    ASSERT_TRUE(host::writePng(path("whole.png"), picture(40, 30), &error)) << error;
    // The vector holds one float for each of the 40 * 30 pixels.
    ASSERT_TRUE(host::writeExr(path("whole.exr"), picture(40, 30),
                               std::vector<float>(40 * 30, 1.0f), host::ExrChannelType::Half,
                               &error))
        << error;
    writeText("whole.svg", svgDocument(40, 30));
    writeHalfOf("whole.png", "cut.png");
    writeHalfOf("whole.exr", "cut.exr");
    writeHalfOf("whole.svg", "cut.svg");
    writeText("empty.png", "");
    writeText("text.png", "kept");
    // The bytes are a whole PNG, but under a name that is not a frame format's, and it must not
    // count.
    writeText("other.jpg", contents("whole.png"));
    fs::create_directory(path("folder.png"));
    // A link is followed to its target, so it counts as the whole picture it points to.
    fs::create_symlink(path("whole.png"), path("link.png"));
    // Sizes are compared side by side: 30x40 has as many pixels as 40x30 and is still refused. A
    // missing file and a folder give a plain false, with no error to handle.
    const struct {
        const char* name;
        unsigned width, height;
        bool complete;
    } cases[] = {
        {"whole.png", 40, 30, true},  {"whole.png", 40, 31, false},  {"whole.png", 30, 40, false},
        {"whole.exr", 40, 30, true},  {"whole.exr", 41, 30, false},  {"whole.svg", 40, 30, true},
        {"whole.svg", 40, 20, false}, {"cut.png", 40, 30, false},    {"cut.exr", 40, 30, false},
        {"cut.svg", 40, 30, false},   {"empty.png", 40, 30, false},  {"text.png", 40, 30, false},
        {"other.jpg", 40, 30, false}, {"folder.png", 40, 30, false}, {"missing.png", 40, 30, false},
        {"link.png", 40, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        EXPECT_EQ(inkline::isCompleteFrameFile(path(c.name), c.width, c.height), c.complete);
    }
}

TEST_F(FrameFilesTest, AnOutputThatCannotBeWrittenIsFoundBeforeRendering) {
    fs::create_directory(path("taken.png"));
    // Opening a FIFO for writing waits until something reads from it, so the answer must come from
    // the kind of file and not from trying to open it.
    ASSERT_EQ(mkfifo(path("pipe.png").c_str(), 0644), 0);
    writeText("old.png", "replaced");
    // `problem` is the part after the path. An old regular file is no problem, as it can be
    // replaced. In "old.png/new.png" the parent exists but is a file, and it is reported like a
    // folder that is not there.
    const struct {
        std::string output;
        std::string problem;  // empty: can be written
    } cases[] = {
        {path("new.png"), ""},
        {path("old.png"), ""},
        {path("gone/new.png"), ": cannot write: the folder " + path("gone") + " does not exist"},
        {path("old.png/new.png"),
         ": cannot write: the folder " + path("old.png") + " does not exist"},
        {path("taken.png"), ": cannot write: it is a folder"},
        {path("pipe.png"),
         ": cannot write: it exists and is not a regular file (a device or FIFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        // The output's path is put in front of the expected text, except for an empty one, which
        // must be matched by an empty answer.
        EXPECT_EQ(inkline::outputProblem(c.output), c.problem.empty() ? "" : c.output + c.problem);
    }
}

}  // namespace
