// The check job's judgement of frames: a picture must be there, decode whole and have the
// render's size; staged leftovers of interrupted writers are swept, and nothing else.
#include "apps/farmCheck.h"

#include <host/exrFile.h>
#include <host/render.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Puts real PNG and EXR frames, damaged files and stray names in a folder, then compares what the
// check job's functions report or delete with what was put there. The fixture's writers use the
// host library's encoders, and cut() then shortens a finished file, so a broken frame starts as a
// whole one. The tests share nothing but the fixture's code: SetUp makes a new folder_ for each
// test and TearDown removes it. The contact sheet test works on images in memory, and the last
// test on pattern strings alone.
class FarmCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the template is kept in folder_ itself,
        // which then holds the real name.
        folder_ = (fs::temp_directory_path() / "farmCheckTest.XXXXXX").string();
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static host::Image picture(unsigned width, unsigned height, uint16_t red) {
        host::Image image;
        image.width = width;
        image.height = height;
        // The cast comes first so that the product is worked out in size_t. The fill sets all four
        // channels of a pixel to 255, and the loop then steps by four to change the first one
        // only.
        image.channels.assign(static_cast<size_t>(width) * height * 4, 255);
        for (size_t i = 0; i < image.channels.size(); i += 4) image.channels[i] = red;
        return image;
    }
    void writePng(const std::string& name, unsigned width, unsigned height) {
        std::string error;
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(host::writePng(folder_ + "/" + name, picture(width, height, 200), &error))
            << error;
    }
    void writeExr(const std::string& name, unsigned width, unsigned height) {
        std::string error;
        ASSERT_TRUE(host::writeExr(folder_ + "/" + name, picture(width, height, 200), {},
                                   host::ExrChannelType::Half, &error))
            << error;
    }
    // Cuts a file to `keep` of its bytes, as a writer that died would leave it.
    void cut(const std::string& name, double keep) {
        const std::string path = folder_ + "/" + name;
        // The product is a double, and the cast drops its fraction: 0.6 of 1001 bytes keeps 600. A
        // `keep` above 1 would lengthen the file instead.
        fs::resize_file(path, static_cast<uintmax_t>(fs::file_size(path) * keep));
    }

    std::string folder_;
};

TEST_F(FarmCheckTest, EveryFrameIsJudged) {
    writePng("f.0001.png", 40, 30);
    writePng("f.0002.png", 40, 30);
    writePng("f.0003.png", 40, 30);
    cut("f.0003.png", 0.6);
    std::ofstream(folder_ + "/f.0004.png");  // empty, as an unsynced file after a crash
    writePng("f.0005.png", 20, 15);
    // A folder under a frame's name counts as Missing, while the empty file of frame 4 exists as a
    // file and counts as Unreadable.
    fs::create_directory(folder_ + "/f.0006.png");
    writePng("f.0007.png", 40, 30);
    // frame 8 is missing
    std::ofstream(folder_ + "/f.0009.png") << "not a picture at all";

    const std::vector<double> frames = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<size_t> thumbnails;
    // No size is passed in. Frame 5 is a whole picture of 20x15, and it is wrong only beside the
    // 40x30 of frames 1, 2 and 7.
    const std::vector<inkline::FrameJudgement> judged = inkline::judgeFrames(
        folder_ + "/f.####.png", frames, [&](size_t i, const host::Image& image) {
            // The callback gets the place in `frames`, not the frame number: frame 5 arrives as 4.
            thumbnails.push_back(i);
            EXPECT_GT(image.width, 0u);
        });
    using inkline::FrameState;
    const FrameState expected[] = {
        FrameState::Complete,   FrameState::Complete,  FrameState::Unreadable,
        FrameState::Unreadable, FrameState::WrongSize, FrameState::Missing,
        FrameState::Complete,   FrameState::Missing,   FrameState::Unreadable};
    // The loop below indexes `judged` by the places of `frames`, so a different length has to end
    // the test here.
    ASSERT_EQ(judged.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(judged[i].state, expected[i]) << judged[i].path << ": " << judged[i].reason;
        if (expected[i] != FrameState::Complete) {
            EXPECT_NE(judged[i].reason.find(judged[i].path), std::string::npos)
                << "the reason names the file: " << judged[i].reason;
        }
    }
    // Place 4 is frame 5. Its reason must give the size wanted, 40x30, which the file itself does
    // not have.
    EXPECT_NE(judged[4].reason.find("40x30"), std::string::npos) << judged[4].reason;
    // Only whole pictures are shown on the contact sheet, the small one too (judged later).
    EXPECT_EQ(thumbnails, (std::vector<size_t>{0, 1, 4, 6}));
}

TEST_F(FarmCheckTest, AnOpenExrFrameCutShortIsUnreadable) {
    writeExr("f.0001.exr", 64, 48);
    writeExr("f.0002.exr", 64, 48);
    cut("f.0002.exr", 0.7);
    const std::vector<inkline::FrameJudgement> judged =
        inkline::judgeFrames(folder_ + "/f.####.exr", {1, 2});
    ASSERT_EQ(judged.size(), 2u);
    EXPECT_EQ(judged[0].state, inkline::FrameState::Complete) << judged[0].reason;
    EXPECT_EQ(judged[0].width, 64u);
    EXPECT_EQ(judged[1].state, inkline::FrameState::Unreadable);
    host::Image image;
    std::string error;
    ASSERT_TRUE(inkline::readFramePicture(folder_ + "/f.0001.exr", image, error)) << error;
    // The 200 went in as an 8-bit value and was stored as a half float, so reading has to undo the
    // writer's conversion exactly.
    EXPECT_EQ(image.channels[0], 200) << "EXR values come back on the PNG scale";
}

TEST_F(FarmCheckTest, OnlyTheStagedFilesOfTheJobsFramesAreSwept) {
    // A staged name is a dot, the frame's file name, a dot and eight letters or digits. The kept
    // names each miss one part of that: a tail of 5 or 11 characters, a hyphen in the tail, a
    // frame not asked for, another stem, or the finished frame itself.
    const std::vector<std::string> swept = {".f.0001.png.Ab3dEf9h", ".f.0002.png.zzzzzzzz"};
    const std::vector<std::string> kept = {
        "f.0001.png",           ".f.0001.png.short",   ".f.0001.png.toolongname",
        ".f.0009.png.Ab3dEf9h", ".other.png.Ab3dEf9h", ".f.0002.png.ab-defgh",
    };
    for (const auto& name : swept) std::ofstream(folder_ + "/" + name);
    for (const auto& name : kept) std::ofstream(folder_ + "/" + name);
    // Frame 3 is asked for but has no staged file, which is no error and adds nothing to the list.
    const std::vector<std::string> removed =
        inkline::sweepStagedFiles(folder_ + "/f.####.png", {1, 2, 3});
    ASSERT_EQ(removed.size(), swept.size());
    for (const auto& name : swept) EXPECT_FALSE(fs::exists(folder_ + "/" + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder_ + "/" + name)) << name;
}

TEST_F(FarmCheckTest, TheContactSheetLeavesASlotForEachFrameNotWhole) {
    const host::Image small = inkline::thumbnail(picture(320, 240, 100), 160);
    EXPECT_EQ(small.width, 160u);
    EXPECT_EQ(small.height, 120u);
    EXPECT_EQ(small.channels[0], 100) << "averaging keeps a flat colour";
    // Eleven cells in 4 columns need 3 rows, the last one with a place to spare. A default image,
    // with no pixels, stands for a frame that is not whole.
    std::vector<host::Image> cells(11, small);
    cells[3] = host::Image();
    const host::Image sheet = inkline::contactSheet(cells, 4);
    // 4 columns and 3 rows of 160x120 with 2-pixel gaps.
    EXPECT_EQ(sheet.width, 4 * 160u + 5 * 2);
    // Gaps run along the outer edges too, so 3 rows have 4 gaps: 3 * 120 + 4 * 2 = 368.
    EXPECT_EQ(sheet.height, 3 * 120u + 4 * 2);
    const auto red = [&](unsigned x, unsigned y) {
        return sheet.channels[(static_cast<size_t>(y) * sheet.width + x) * 4];
    };
    EXPECT_EQ(red(2 + 10, 2 + 10), 100) << "frame 1's slot";
    // A column starts 162 pixels after the one before, the cell and its gap, so this samples x = 2
    // + 486 + 10 = 498, inside the fourth cell. The 40 tells an empty slot from the 100 of a
    // picture.
    EXPECT_EQ(red(2 + 3 * 162 + 10, 2 + 10), 40) << "frame 4's slot is left empty";
    // With no picture among the cells there is no cell size to lay out, and the result is an empty
    // image.
    EXPECT_EQ(inkline::contactSheet({host::Image()}, 4).width, 0u);
}

TEST(FarmCheckNamesTest, TheSequenceStemIsBesideTheFrames) {
    // The stem loses the extension, the # run and the separator before it. A name of # alone
    // becomes "frames", a folder with # in it is left out so that the stem is the same for all
    // frames, and text after the number stays, as in "shot.final".
    struct Case {
        std::string pattern, stem;
    } cases[] = {
        {"/r/shot.####.exr", "/r/shot"},
        {"/r/shot_####.png", "/r/shot"},
        {"/r/####.png", "/r/frames"},
        {"/r/v##/shot.##.png", "/r/shot"},
        {"/r/shot.####.final.png", "/r/shot.final"},
    };
    for (const Case& c : cases) EXPECT_EQ(inkline::sequenceStem(c.pattern), c.stem) << c.pattern;
}

}  // namespace
