// The farm's job: how frames are cut into chunks, the render command of each chunk, and the
// record every task, the check and the later commands read.
#include "apps/farmJob.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds farm jobs in memory and checks what is derived from them, the chunks and render commands,
// then writes records to disk and reads them back. Frames go through chunkFrames first, and a
// chunk's place in that list picks its render command. The record is tested as a full round trip,
// as broken text that must be refused with a useful message, and as something found again by id or
// folder. Tests that touch the disk take their folders from this helper and remove them at their
// end.
std::string scratchFolder() {
    std::string folder = (fs::temp_directory_path() / "farmJobTest.XXXXXX").string();
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    return folder;
}

TEST(FarmJobTest, FramesAreCutIntoChunksInOrder) {
    // Chunks are given by the numbers of their first and last frames, not by places. 1 to 3 by 0.5
    // is the five frames 1, 1.5, 2, 2.5, 3, so pairs leave 3 alone in the last chunk. A size of 0
    // works as 1, and a size beyond the range gives a single chunk.
    struct Case {
        double start, end, by;
        int size;
        std::vector<std::pair<double, double>> chunks;
    } cases[] = {
        {1, 10, 1, 3, {{1, 3}, {4, 6}, {7, 9}, {10, 10}}},
        {1, 4, 1, 1, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {1, 4, 1, 100, {{1, 4}}},
        {5, 5, 1, 10, {{5, 5}}},
        {1, 3, 0.5, 2, {{1, 1.5}, {2, 2.5}, {3, 3}}},
        {10, 20, 5, 2, {{10, 15}, {20, 20}}},
        {1, 4, 1, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end) + " by " +
                     std::to_string(c.by) + " in " + std::to_string(c.size));
        inkline::FarmJob job;
        job.start = c.start;
        job.end = c.end;
        job.by = c.by;
        job.chunks = inkline::chunkFrames(job.frames(), c.size);
        ASSERT_EQ(job.chunks.size(), c.chunks.size());
        // Adds up the chunks' lengths, since right first and last frames alone would not show a
        // frame lost or repeated between them.
        size_t frames = 0;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(job.chunks[i].first, c.chunks[i].first) << "chunk " << i;
            EXPECT_EQ(job.chunks[i].last, c.chunks[i].second) << "chunk " << i;
            frames += job.chunkFrames(i).size();
        }
        // Every frame in exactly one chunk.
        EXPECT_EQ(frames, job.frames().size());
    }
}

TEST(FarmJobTest, ChunkSecondsGiveAtLeastOneFrame) {
    // The quotient is rounded down and held between 1 and 1000000: 30 / 7 = 4.28 gives 4, 1 / 5
    // gives 1 and not 0, and 1e12 / 1e-6 is cut to the upper limit. A frame time of 0 or less
    // cannot be divided by sensibly and gives 1.
    struct Case {
        double seconds, frameSeconds;
        int size;
    } cases[] = {
        {30, 2.5, 12}, {30, 7, 4}, {1, 5, 1}, {10, 0, 1}, {10, -1, 1}, {1e12, 1e-6, 1000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inkline::chunkSizeForSeconds(c.seconds, c.frameSeconds), c.size)
            << c.seconds << " s at " << c.frameSeconds << " s a frame";
}

TEST(FarmJobTest, AChunksRenderSkipsFinishedFramesWithTheFarmsSettingsLast) {
    inkline::FarmJob job;
    // The name starts its last part with a dash and has a space in it. It is passed as one word
    // after "--", which ends the options, so it needs no quoting.
    job.scene = "/shots/-odd name.ma";
    job.pattern = "/renders/shot.####.exr";
    job.start = 1;
    job.end = 24;
    job.by = 1;
    // A user's own --threads or -s would be overridden by the farm's, given after.
    job.renderArguments = {"-x", "320", "--camera", "shotCam"};
    // 24 frames in tens make 1-10, 11-20 and 21-24, so chunk 1 below is the one from 11 to 20.
    job.chunks = inkline::chunkFrames(job.frames(), 10);
    // The order matters: user's arguments, then the farm's, then the scene. -o carries the whole
    // pattern, as the renderer fills in the number of each frame.
    const std::vector<std::string> expected = {"/bin/inkline-render",
                                               "-x",
                                               "320",
                                               "--camera",
                                               "shotCam",
                                               "--skip-existing",
                                               "--threads",
                                               "4",
                                               "-s",
                                               "11",
                                               "-e",
                                               "20",
                                               "-b",
                                               "1",
                                               "-o",
                                               "/renders/shot.####.exr",
                                               "--",
                                               "/shots/-odd name.ma"};
    EXPECT_EQ(inkline::chunkRenderCommand(job, "/bin/inkline-render", 1, 4), expected);
    // Word 7 is the value after --threads, and a thread count of 0 is passed on as 1.
    EXPECT_EQ(inkline::chunkRenderCommand(job, "/bin/inkline-render", 2, 0)[7], "1");
}

TEST(FarmJobTest, TheRecordReadsBackAsWritten) {
    inkline::FarmJob job;
    job.folder = scratchFolder();
    // A record is read line by line, so a newline inside a value, and the backslash too, must be
    // written in a form that reads back unchanged.
    job.scene = "/a folder/scene\\with\nbreak.ma";
    job.workFolder = "/shots/sq010";
    job.pattern = "/renders/shot.####.png";
    // -2.5 to 40 by 0.5 is 86 frames, so chunks of 7 make 13, the last with 2 frames. Halves are
    // exact in binary, which lets the frames be compared with == below.
    job.start = -2.5;
    job.end = 40;
    job.by = 0.5;
    // The empty argument must come back as a word of its own, and the space in the path must not
    // split it in two.
    job.renderArguments = {"--svg", "/out/a b.#.svg", "", "-v"};
    job.chunks = inkline::chunkFrames(job.frames(), 7);
    // The chunks between the first and the last get no id, as if not submitted.
    job.chunks.front().job = "1234";
    job.chunks.back().job = "1300";
    job.resources.cpus = 6;
    job.resources.memory = "2G";
    job.resources.partition = "render";
    job.resources.licences = {"inkline:10", "disk:2"};
    job.resources.maxRunning = 3;
    job.movie = true;
    job.movieRate = 25;
    job.check = "1235";
    std::string error;
    ASSERT_TRUE(inkline::saveFarmJob(job, error)) << error;
    const std::optional<inkline::FarmJob> read = inkline::loadFarmJob(job.folder, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->scene, job.scene);
    EXPECT_EQ(read->workFolder, job.workFolder);
    EXPECT_EQ(read->pattern, job.pattern);
    // Comparing the frame lists covers start, end and step at once.
    EXPECT_EQ(read->frames(), job.frames());
    EXPECT_EQ(read->renderArguments, job.renderArguments);
    ASSERT_EQ(read->chunks.size(), job.chunks.size());
    for (size_t i = 0; i < job.chunks.size(); ++i) {
        EXPECT_EQ(read->chunks[i].first, job.chunks[i].first);
        EXPECT_EQ(read->chunks[i].last, job.chunks[i].last);
        EXPECT_EQ(read->chunks[i].job, job.chunks[i].job);
    }
    // Each id is listed in chunk order, and chunks without one add nothing.
    EXPECT_EQ(read->arrays(), (std::vector<std::string>{"1234", "1300"}));
    EXPECT_EQ(read->resources.cpus, 6);
    EXPECT_EQ(read->resources.memory, "2G");
    EXPECT_EQ(read->resources.partition, "render");
    EXPECT_EQ(read->resources.licences, job.resources.licences);
    EXPECT_EQ(read->resources.maxRunning, 3);
    EXPECT_TRUE(read->movie);
    EXPECT_EQ(read->movieRate, 25);
    EXPECT_EQ(read->check, "1235");
    fs::remove_all(job.folder);
}

TEST(FarmJobTest, ABrokenRecordIsNamedByFileAndLine) {
    const std::string folder = scratchFolder();
    // A bad number, an unknown word and a first line with another number are all reported by file
    // and line. Text whose lines are all good but which stops too early has no line to blame, so
    // it is called incomplete, as is an empty file.
    struct Case {
        std::string text, message;
    } cases[] = {
        {"inkline-farm 1\nscene /s.ma\nframes 1 x 1\n", "job.farm:3: not a line"},
        {"inkline-farm 1\nscene /s.ma\nshoe 12\n", "job.farm:3: not a line"},
        {"inkline-farm 7\n", "job.farm:1: not a line"},
        {"inkline-farm 1\nscene /s.ma\npattern /r.#.png\n", "incomplete"},
        {"", "incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load. Opening it also drops the text of the case before.
        std::ofstream(inkline::farmJobFile(folder)) << c.text;
        std::string error;
        EXPECT_FALSE(inkline::loadFarmJob(folder, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // A missing file gets a different message from an empty one.
    fs::remove(inkline::farmJobFile(folder));
    EXPECT_FALSE(inkline::loadFarmJob(folder, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    fs::remove_all(folder);
}

TEST(FarmJobTest, AJobIsFoundByItsIdOrItsFolder) {
    const std::string index = scratchFolder();
    // Points the index of job ids at a scratch path, so the test leaves the user's own index
    // alone. The path does not exist yet, so indexing the job has to create it.
    setenv("INKLINE_FARM_JOBS", (index + "/jobs").c_str(), 1);
    inkline::FarmJob job;
    job.folder = scratchFolder();
    job.scene = "/s.ma";
    job.pattern = "/r.#.png";
    job.chunks = inkline::chunkFrames(job.frames(), 1);
    std::string error;
    ASSERT_TRUE(inkline::saveFarmJob(job, error)) << error;
    ASSERT_TRUE(inkline::indexFarmJob(job, "77", error)) << error;
    // value_or turns a failed search into a plain mismatch, where dereferencing an empty optional
    // would be undefined.
    EXPECT_EQ(inkline::findFarmJob("77", error).value_or(""), job.folder) << error;
    EXPECT_EQ(inkline::findFarmJob(job.folder, error).value_or(""), job.folder) << error;
    // An id is a name in the index and not a path, so "../77" must not lead anywhere, and an empty
    // word must not match the index itself.
    for (const std::string unknown : {"78", "../77", "", "/no/such/folder"}) {
        EXPECT_FALSE(inkline::findFarmJob(unknown, error)) << unknown;
        EXPECT_FALSE(error.empty());
    }
    // The variable belongs to the whole process, so tests run after this one would see it.
    unsetenv("INKLINE_FARM_JOBS");
    fs::remove_all(job.folder);
    fs::remove_all(index);
}

}  // namespace
