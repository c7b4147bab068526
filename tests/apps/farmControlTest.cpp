// Resume and cancel decide what to run again from the frames on disk and the engine's word,
// here a fake engine; and a task's status says whether the engine should retry it.
#include "apps/farmCommands.h"
#include "apps/outputPaths.h"
#include "apps/processRun.h"

#include <host/render.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An engine that knows the tasks it is told of and records what it is asked to do.
class FakeEngine : public inkline::FarmEngine {
public:
    // What status() answers, by job id. A test fills it before it calls a command; a job left out
    // is one the engine has forgotten.
    std::map<std::string, std::vector<inkline::TaskStatus>> known;
    // One line for each submit, requeue or cancel, in the order they came, so comparing the whole
    // list checks the order as well. Questions such as status() are not recorded.
    std::vector<std::string> calls;
    // Arrays and checks draw from the same counter, so ids follow the order of submission: the
    // first is "900", the next "901".
    int nextId = 900;

    std::optional<std::string> submitArray(const inkline::FarmJobSpec& job,
                                           const std::vector<int>& tasks, std::string&) override {
        std::string list;
        for (const int task : tasks) list += " " + std::to_string(task);
        // The second word of the command is the one that tells an array from a check: "task" or
        // "check". at() throws if the command is shorter than that.
        calls.push_back("array" + list + " running " + job.command.at(1));
        return std::to_string(nextId++);
    }
    std::optional<std::string> submitDependent(const inkline::FarmJobSpec& job,
                                               const std::vector<std::string>& after,
                                               std::string&) override {
        std::string list;
        for (const std::string& id : after) list += " " + id;
        calls.push_back("check after" + list + " running " + job.command.at(1));
        return std::to_string(nextId++);
    }
    std::optional<std::vector<inkline::TaskStatus>> status(const std::string& job,
                                                           std::string&) override {
        // An unknown job gives an empty list, not nullopt: the engine did answer, but has no tasks
        // to tell of.
        return known[job];
    }
    bool requeue(const std::string& job, const std::vector<int>& tasks, std::string&) override {
        std::string list;
        for (const int task : tasks) list += " " + std::to_string(task);
        calls.push_back("requeue " + job + list);
        return true;
    }
    bool cancel(const std::string& job, const std::vector<int>&, std::string&) override {
        // The task list is left out of the record, so these tests do not tell a cancel of some
        // tasks from a cancel of the whole job.
        calls.push_back("cancel " + job);
        return true;
    }
    std::optional<inkline::RunningTask> runningTask() override { return std::nullopt; }
    void reportProgress(const std::string&) override {}
};

// The tests pass -1 as the number for the check job, which is a single job and not an array with
// numbered tasks.
inkline::TaskStatus task(int number, inkline::TaskState state) {
    inkline::TaskStatus status;
    status.task = number;
    status.state = state;
    return status;
}

class FarmControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = (fs::temp_directory_path() / "farmControlTest.XXXXXX").string();
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        // The job's folder must exist before saveFarmJob writes the record into it.
        fs::create_directories(folder_ + "/job");
        // Four chunks of two frames: 1-2 by array 100, 3-4, 5-6 and 7-8 by array 100 too.
        job_.folder = folder_ + "/job";
        job_.scene = folder_ + "/shot.ma";
        job_.pattern = folder_ + "/f.####.png";
        job_.start = 1;
        job_.end = 8;
        // Tasks are numbered from 1 and chunks from 0, so task 4 of the array is chunks[3], frames
        // 7 and 8.
        job_.chunks = inkline::chunkFrames(job_.frames(), 2);
        for (auto& chunk : job_.chunks) chunk.job = "100";
        job_.check = "101";
        std::string error;
        // Resume and cancel are given just the folder and read the job from this record. What they
        // change is on disk, not in job_, so a test has to load the record again to see it.
        ASSERT_TRUE(inkline::saveFarmJob(job_, error)) << error;
    }
    void TearDown() override { fs::remove_all(folder_); }

    void writeFrames(const std::vector<int>& frames) {
        host::Image image;
        image.width = 8;
        image.height = 6;
        image.channels.assign(8 * 6 * 4, 255);
        for (const int frame : frames) {
            std::string error;
            ASSERT_TRUE(host::writePng(inkline::framePath(job_.pattern, frame), image, &error))
                << error;
        }
    }
    int resume(FakeEngine& engine) {
        std::ostringstream out, err;
        // The two program paths need not exist: the fake engine notes the commands built from them
        // and starts nothing.
        const int status =
            inkline::resumeFarmJob(job_.folder, engine, {"/bin/farm", "/bin/render"}, out, err);
        EXPECT_TRUE(err.str().empty()) << err.str();
        return status;
    }

    std::string folder_;
    inkline::FarmJob job_;
};

TEST_F(FarmControlTest, ResumeRunsAgainOnlyEndedChunksWithFramesNotWhole) {
    // Chunk 1 whole; chunk 2 cancelled halfway; chunk 3 still running; chunk 4 forgotten by
    // the engine with one frame cut short.
    writeFrames({1, 2, 3, 7, 8});
    // Twenty bytes end inside the PNG's first chunk, so frame 8 is there by name but cannot be
    // decoded. A check for the file alone would take chunk 4 as finished.
    fs::resize_file(inkline::framePath(job_.pattern, 8), 20);
    FakeEngine engine;
    using inkline::TaskState;
    // Task 4 is left out of the answer. The engine cannot requeue a task it no longer knows, so
    // chunk 4 needs a new array, while the cancelled task 2 can be requeued under its old id.
    engine.known["100"] = {task(1, TaskState::Done), task(2, TaskState::Cancelled),
                           task(3, TaskState::Running)};
    engine.known["101"] = {task(-1, TaskState::Pending)};
    EXPECT_EQ(resume(engine), inkline::kExitOk);
    // The old check is cancelled first, so it cannot sweep a staged file of a task run again.
    const std::vector<std::string> expected = {
        "cancel 101", "requeue 100 2", "array 4 running task", "check after 100 900 running check"};
    // Frames 5 and 6 are missing too, but task 3 is still running and is left alone. The new check
    // waits for both 100, which holds tasks 2 and 3, and 900, the new array.
    EXPECT_EQ(engine.calls, expected);
    std::string error;
    const auto job = inkline::loadFarmJob(job_.folder, error);
    ASSERT_TRUE(job) << error;
    EXPECT_EQ(job->chunks[3].job, "900") << "chunk 4 is now the new array's";
    EXPECT_EQ(job->chunks[1].job, "100");
    // The array took id 900, so the check submitted after it got 901. It replaces 101 in the
    // record, where the next resume or cancel will look for it.
    EXPECT_EQ(job->check, "901");
}

TEST_F(FarmControlTest, ResumeOfAWholeRenderOnlyChecksAgain) {
    writeFrames({1, 2, 3, 4, 5, 6, 7, 8});
    FakeEngine engine;  // knows nothing any more
    EXPECT_EQ(resume(engine), inkline::kExitOk);
    // No chunk has to run, so the check waits for nothing and its list of ids is empty. There is
    // no "cancel 101" either, as the engine no longer knows that job.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"check after running check"}));
}

TEST_F(FarmControlTest, CancelStopsOnlyWhatIsQueuedOrRunning) {
    FakeEngine engine;
    using inkline::TaskState;
    engine.known["100"] = {task(1, TaskState::Done), task(2, TaskState::Pending)};
    engine.known["101"] = {task(-1, TaskState::Pending)};
    std::ostringstream out, err;
    EXPECT_EQ(inkline::cancelFarmJob(job_.folder, engine, out, err), inkline::kExitOk) << err.str();
    // One pending task is enough for its array to be cancelled, though task 1 is done.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"cancel 100", "cancel 101"}));
    // Emptied so that the second call is judged alone. Every task has ended by then, and a cancel
    // with nothing to stop still returns kExitOk.
    engine.calls.clear();
    engine.known["100"] = {task(1, TaskState::Done), task(2, TaskState::Cancelled)};
    engine.known["101"] = {task(-1, TaskState::Cancelled)};
    EXPECT_EQ(inkline::cancelFarmJob(job_.folder, engine, out, err), inkline::kExitOk);
    EXPECT_TRUE(engine.calls.empty());
}

TEST(FarmTaskStatusTest, OnlyInterruptionsAreWorthAnotherTry) {
    // The results are filled in by hand, so no process runs. `started` has to be set, because a
    // result without it stands for a program that could not be started, the last case below.
    const auto exited = [](int status) {
        inkline::ProcessResult result;
        result.started = true;
        result.exitStatus = status;
        return result;
    };
    const auto killed = [](int signal) {
        inkline::ProcessResult result;
        result.started = true;
        result.signal = signal;
        return result;
    };
    // Ending by KILL, TERM, INT or HUP becomes 130, the same as a renderer that exits with 130
    // itself. A crash such as SEGV or ABRT, or a program that did not start, becomes 1, since
    // running it again would likely end the same way. Other exit statuses pass through unchanged.
    struct Case {
        inkline::ProcessResult result;
        int status;
    } cases[] = {
        {exited(0), 0},         {exited(1), 1},        {exited(2), 2},
        {exited(3), 3},         {exited(130), 130},    {killed(SIGKILL), 130},
        {killed(SIGTERM), 130}, {killed(SIGINT), 130}, {killed(SIGHUP), 130},
        {killed(SIGSEGV), 1},   {killed(SIGABRT), 1},  {inkline::ProcessResult(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inkline::taskStatusOf(c.result), c.status)
            << "exit " << c.result.exitStatus << ", signal " << c.result.signal;
}

TEST(ProcessRunTest, ArgumentsReachTheProgramAsTheyStand) {
    const std::string hostile = "$(touch /tmp/inkline-farm-pwned); * `id` 'q' \"d\"\n;";
    // With -c the shell takes the next word, "sh", as $0, so the text under test is $1. printf
    // '%s' adds no newline, which lets the output be compared byte for byte.
    const inkline::ProcessResult echoed =
        inkline::runProcess({"/bin/sh", "-c", "printf '%s' \"$1\"", "sh", hostile});
    EXPECT_TRUE(echoed.started);
    EXPECT_EQ(echoed.exitStatus, 0);
    EXPECT_EQ(echoed.output, hostile);
    EXPECT_FALSE(fs::exists("/tmp/inkline-farm-pwned"));

    // cat writes back while it is still being fed. If the runner wrote all its input before
    // reading any output, both pipes would fill and the two processes would wait for each other
    // for ever.
    const inkline::ProcessResult fed = inkline::runProcess({"cat"}, std::string(200000, 'x'));
    EXPECT_EQ(fed.output.size(), 200000u) << "input larger than a pipe's buffer";

    const inkline::ProcessResult failed = inkline::runProcess({"/bin/sh", "-c", "exit 3"});
    EXPECT_EQ(failed.exitStatus, 3);
    const inkline::ProcessResult signalled =
        inkline::runProcess({"/bin/sh", "-c", "kill -KILL $$"});
    // The shell kills itself, so there is no exit status to report and exitStatus stays at -1.
    EXPECT_EQ(signalled.signal, SIGKILL);
    EXPECT_EQ(signalled.exitStatus, -1);
    // A program that cannot be started is told by `started` and a message naming it, not by an
    // exit status that a real program could also return.
    const inkline::ProcessResult missing = inkline::runProcess({"/no/such/program"});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error.find("/no/such/program"), std::string::npos);
}

TEST(ProcessRunTest, StreamingGivesErrorLinesAndPassesATermOn) {
    std::vector<std::string> lines;
    // $PPID is the process running this test, so the TERM arrives here and would end the test
    // program if it were not caught while the child runs. exec puts sleep in the shell's place, so
    // the signal passed on reaches sleep itself. Without it, sleep would end by itself after 5
    // seconds with no signal, and the last check would fail.
    const inkline::ProcessResult result = inkline::runProcessStreaming(
        {"/bin/sh", "-c",
         "echo one >&2; printf 'two' >&2; kill -TERM $PPID; exec sleep 5 2>/dev/null"},
        [&](const std::string& line) { lines.push_back(line); });
    // "two" has no newline at its end and must still be delivered when the stream closes.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    // The TERM this process got was passed on, which ended the program.
    EXPECT_EQ(result.signal, SIGTERM);
}

}  // namespace
