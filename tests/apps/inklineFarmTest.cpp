// inkline-farm run as users run it, up to the point where it would reach the engine: what is
// wrong with a submit is found on the submitting machine, and nothing reaches the farm.
#include "commandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(InklineFarmTest, ABrokenSubmitStopsBeforeTheFarm) {
    const std::string folder = inkline::test::makeScratchFolder();
    ASSERT_FALSE(folder.empty());
    // A scene whose second command fails: it renders without --strict, but not as a farm job.
    std::ofstream(folder + "/broken.ma")
        << "createNode transform -n \"a\";\nsetAttr \".t\" -type \"double3\" 0 0;\n"
           "this is not a command;\n";
    const std::string shapes = EXAMPLES_DIR "/shapes.ma";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {"broken scene", {"-o", "r/b.####.png", "broken.ma"}, 1, "broken.ma: 2 error(s)"},
        {"missing scene", {"-o", "r/b.####.png", "nowhere.ma"}, 1, "no such scene file"},
        {"renderer usage", {"--camera", "nobody", "-o", "r/c.####.png", shapes}, 1, "-c nobody"},
        {"picture type", {"-o", "r/b.####.jpg", shapes}, 2, "neither a PNG"},
        {"no frame number", {"-o", "r/b.png", shapes}, 2, "needs '#'"},
        {"unknown engine",
         {"--engine", "bogus", "-o", "r/b.####.png", shapes},
         2,
         "no such engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = {INKLINE_FARM_COMMAND, "submit", "-s", "1", "-e", "3"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // No engine command can be found: reaching the engine would fail otherwise.
        const inkline::test::CommandResult result = inkline::test::runCommand(
            argv, folder, {"PATH=/nonexistent", "INKLINE_FARM_JOBS=" + folder + "/jobs"});
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("sbatch"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << "no job id: " << result.out;
    }
    // A job folder made for a submit that stopped is not left behind.
    EXPECT_TRUE(!fs::exists(folder + "/r/logs") || fs::is_empty(folder + "/r/logs"));
    fs::remove_all(folder);
}

}  // namespace
