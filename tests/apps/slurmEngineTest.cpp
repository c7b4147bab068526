// The Slurm engine's commands, run through a fake runner: the argument vectors it builds, and
// how it reads what squeue and sbatch answer.
#include "apps/slurmEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Records each command and answers with the next reply.
struct FakeSlurm {
    // Each command the engine ran, oldest first. It is recorded before the reply is chosen, so a
    // command answered with a failure is listed too.
    std::vector<std::vector<std::string>> commands;
    // Used up from the front, one for each command, so the order here has to be the order in which
    // the test makes the engine call out.
    std::vector<inkline::ProcessResult> replies;

    // The runner captures this, so the fake has to outlive the engine and stay where it is; the
    // tests declare it first. Once the replies have run out, a command counts as started with exit
    // status 0 and no output. That is enough for requeue and cancel, while a submission needs a
    // job id in its reply.
    inkline::SlurmEngine engine() {
        return inkline::SlurmEngine([this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            inkline::ProcessResult reply;
            reply.started = true;
            reply.exitStatus = 0;
            if (!replies.empty()) {
                reply = replies.front();
                replies.erase(replies.begin());
            }
            return reply;
        });
    }
};

// A process that ran and ended. A default ProcessResult stands for the other case, a command that
// could not be started.
inkline::ProcessResult answer(int status, const std::string& output,
                              const std::string& error = "") {
    inkline::ProcessResult result;
    result.started = true;
    result.exitStatus = status;
    result.output = output;
    result.error = error;
    return result;
}

// Compares whole arguments, never prefixes: "--licenses=inkline:20" is not found in a vector that
// holds "--licenses=inkline:20,disk:2".
bool has(const std::vector<std::string>& argv, const std::string& arg) {
    return std::find(argv.begin(), argv.end(), arg) != argv.end();
}

class SlurmEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so folder_ is a writable string,
        // and the paths below can be built from it only after that call.
        folder_ = (fs::temp_directory_path() / "slurmEngineTest.XXXXXX").string();
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        job_.name = "inkline:shot";
        // The quote, semicolon and $(here) would be split or expanded if a shell ever read this
        // argument, so it shows whether the command is passed on as it stands.
        job_.command = {"/bin/inkline-farm", "task", folder_ + "/it's; $(here)"};
        job_.folder = folder_;
        job_.workFolder = "/shots/sq010";
        // Holds a plain percent sign beside the %t placeholder. In sbatch's pattern the first must
        // be doubled and the second becomes %a, giving /100%%/chunk-%a.log.
        job_.logPattern = folder_ + "/100%/chunk-%t.log";
        job_.resources.cpus = 4;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder_;
    inkline::FarmJobSpec job_;
};

TEST_F(SlurmEngineTest, AnArrayIsOneSbatchWithTheCommandAsArguments) {
    FakeSlurm slurm;
    slurm.replies = {answer(0, "4711\n")};
    job_.resources.memory = "2G";
    job_.resources.partition = "render";
    job_.resources.licences = {"inkline:20", "disk:2"};
    job_.resources.maxRunning = 3;
    inkline::SlurmEngine engine = slurm.engine();
    std::string error;
    // Neighbouring numbers fold into ranges and maxRunning follows the percent sign, so these six
    // tasks become 1-3,5,7-8%3. The id comes back without the newline of the reply, and value_or
    // turns a refused submission into a plain mismatch that prints the error.
    EXPECT_EQ(engine.submitArray(job_, {1, 2, 3, 5, 7, 8}, error).value_or(""), "4711") << error;
    ASSERT_EQ(slurm.commands.size(), 1u);
    const std::vector<std::string>& argv = slurm.commands[0];
    EXPECT_EQ(argv[0], "sbatch");
    for (const std::string& expected : std::vector<std::string>{
             "--array=1-3,5,7-8%3", "--cpus-per-task=4", "--mem=2G", "--partition=render",
             "--licenses=inkline:20,disk:2", "--requeue", "--open-mode=append",
             "--output=" + folder_ + "/100%%/chunk-%a.log", "--job-name=inkline:shot",
             "--chdir=/shots/sq010"})
        EXPECT_TRUE(has(argv, expected)) << expected;
    // The command follows the script untouched, each argument one of sbatch's.
    const auto script = std::find(argv.begin(), argv.end(), folder_ + "/task.sh");
    // Has to stop the test on failure, since script + 1 below would step past the end of the
    // vector.
    ASSERT_NE(script, argv.end());
    EXPECT_EQ(std::vector<std::string>(script + 1, argv.end()), job_.command);
    EXPECT_TRUE(fs::exists(folder_ + "/task.sh"));
}

TEST_F(SlurmEngineTest, TheCheckWaitsForEveryArrayHoweverItEnded) {
    FakeSlurm slurm;
    // The first reply has a cluster name after the id; only the part before the semicolon is the
    // job id.
    slurm.replies = {answer(0, "4712;cluster\n"), answer(0, "4800\n")};
    job_.resources.licences = {"inkline:20"};
    inkline::SlurmEngine engine = slurm.engine();
    std::string error;
    EXPECT_EQ(engine.submitDependent(job_, {"4711", "4790"}, error).value_or(""), "4712");
    // With afterany the check starts once both arrays have ended, whatever their exit status;
    // afterok would leave it waiting after a failed task.
    EXPECT_TRUE(has(slurm.commands[0], "--dependency=afterany:4711:4790"));
    EXPECT_TRUE(has(slurm.commands[0], "--no-requeue"));
    EXPECT_FALSE(has(slurm.commands[0], "--licenses=inkline:20")) << "the check renders nothing";
    // With nothing left to wait for, it runs at once.
    EXPECT_EQ(engine.submitDependent(job_, {}, error).value_or(""), "4800");
    // Looks for the option's name inside each argument, because has() would miss a dependency with
    // an empty or unexpected value.
    for (const std::string& arg : slurm.commands[1])
        EXPECT_EQ(arg.find("--dependency"), std::string::npos);
}

TEST_F(SlurmEngineTest, FailuresComeBackWithTheEnginesReason) {
    // The replies that must make a submission fail, each with a piece of the message expected in
    // error: sbatch's own reason, output that is not a bare id, no output at all, and a command
    // that never started.
    struct Case {
        inkline::ProcessResult reply;
        std::string message;
    } cases[] = {
        {answer(1, "", "sbatch: error: Batch job submission failed: Invalid partition name\n"),
         "Invalid partition name"},
        {answer(0, "Submitted batch job 12\n"), "gave no job id"},
        {answer(0, ""), "gave no job id"},
        {inkline::ProcessResult(), "cannot run it"},
    };
    for (const Case& c : cases) {
        FakeSlurm slurm;
        slurm.replies = {c.reply};
        inkline::SlurmEngine engine = slurm.engine();
        std::string error;
        EXPECT_FALSE(engine.submitArray(job_, {1}, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    FakeSlurm slurm;
    inkline::SlurmEngine engine = slurm.engine();
    std::string error;
    // This path is refused before any command is built for the runner, which is why commands must
    // still be empty below.
    job_.logPattern = folder_ + "/back\\slash/chunk-%t.log";
    EXPECT_FALSE(engine.submitArray(job_, {1}, error));
    EXPECT_NE(error.find("backslash"), std::string::npos) << error;
    EXPECT_TRUE(slurm.commands.empty()) << "nothing reaches the engine";
}

TEST_F(SlurmEngineTest, TheQueueIsReadAsTaskStates) {
    FakeSlurm slurm;
    // squeue gives a wait status: 256 is exit status 1, 33280 is 130, 9 is SIGKILL.
    slurm.replies = {answer(0,
                            "1|COMPLETED|0|(null)\n"
                            "2|FAILED|256|(null)\n"
                            "3|RUNNING|0|4/10 frames\n"
                            "4|PENDING|0|(null)\n"
                            "5|CANCELLED by 0|33280|frame | odd\n"
                            "6|FAILED|9|(null)\n"
                            "N/A|COMPLETED|0|\n"),
                     answer(1, "", "slurm_load_jobs error: Invalid job id specified\n"),
                     answer(1, "", "squeue: error: Unable to contact slurm controller\n")};
    inkline::SlurmEngine engine = slurm.engine();
    std::string error;
    // Each line is split at its first three bars only, so the comment of task 5 keeps the bar
    // inside it. Its state is recognised although "by 0" follows the word.
    const auto tasks = engine.status("4711", error);
    ASSERT_TRUE(tasks) << error;
    using inkline::TaskState;
    // An exitStatus of -1 means there is none: tasks 3 and 4 have not ended and task 6 was killed
    // by a signal. The exit status is the wait status divided by 256, so 33280 gives 130. "(null)"
    // and an empty field both read as no comment, and a task number of N/A reads as -1.
    const struct {
        int task;
        TaskState state;
        int exitStatus;
        std::string comment;
    } expected[] = {
        {1, TaskState::Done, 0, ""},
        {2, TaskState::Failed, 1, ""},
        {3, TaskState::Running, -1, "4/10 frames"},
        {4, TaskState::Pending, -1, ""},
        {5, TaskState::Cancelled, 130, "frame | odd"},
        {6, TaskState::Failed, -1, ""},
        {-1, TaskState::Done, 0, ""},
    };
    // Stops the test on a mismatch, because the loop below indexes expected by the number of tasks
    // read.
    ASSERT_EQ(tasks->size(), std::size(expected));
    for (size_t i = 0; i < tasks->size(); ++i) {
        EXPECT_EQ((*tasks)[i].task, expected[i].task) << "line " << i;
        EXPECT_EQ((*tasks)[i].state, expected[i].state) << "line " << i;
        EXPECT_EQ((*tasks)[i].exitStatus, expected[i].exitStatus) << "line " << i;
        EXPECT_EQ((*tasks)[i].comment, expected[i].comment) << "line " << i;
    }
    EXPECT_TRUE(has(slurm.commands[0], "--jobs=4711"));
    // A job the controller has forgotten has no tasks; a controller that is down is an error.
    const auto forgotten = engine.status("12", error);
    // An empty list and an empty optional mean different things to the caller. Both calls ask for
    // job 12, and only the reply tells them apart.
    ASSERT_TRUE(forgotten);
    EXPECT_TRUE(forgotten->empty());
    EXPECT_FALSE(engine.status("12", error));
    EXPECT_NE(error.find("Unable to contact"), std::string::npos) << error;
}

TEST_F(SlurmEngineTest, TasksAreRequeuedAndCancelledByTheirNumbers) {
    FakeSlurm slurm;
    inkline::SlurmEngine engine = slurm.engine();
    std::string error;
    // The numbers are folded as for a submission and bracketed after the job id: 2, 3, 4 and 9
    // become 4711_[2-4,9].
    EXPECT_TRUE(engine.requeue("4711", {2, 3, 4, 9}, error));
    EXPECT_TRUE(engine.cancel("4711", {5}, error));
    // An empty list means the whole job, so the id stands alone without brackets.
    EXPECT_TRUE(engine.cancel("4712", {}, error));
    const std::vector<std::vector<std::string>> expected = {
        {"scontrol", "requeue", "4711_[2-4,9]"}, {"scancel", "4711_[5]"}, {"scancel", "4712"}};
    EXPECT_EQ(slurm.commands, expected);
}

TEST(SlurmNamesTest, ArrayListsAndStates) {
    // A limit of 0 means no limit and adds no percent suffix.
    EXPECT_EQ(inkline::slurmArrayList({1}, 0), "1");
    EXPECT_EQ(inkline::slurmArrayList({1, 2, 3, 4}, 2), "1-4%2");
    EXPECT_EQ(inkline::slurmArrayList({2, 4, 5, 9}, 0), "2,4-5,9");
    EXPECT_EQ(inkline::slurmTaskState("TIMEOUT"), inkline::TaskState::Failed);
    EXPECT_EQ(inkline::slurmTaskState("OUT_OF_MEMORY"), inkline::TaskState::Failed);
    EXPECT_EQ(inkline::slurmTaskState("REQUEUED"), inkline::TaskState::Pending);
    EXPECT_EQ(inkline::slurmTaskState("COMPLETING"), inkline::TaskState::Running);
    // A state name the engine does not know is reported as Unknown, not taken for a failure or for
    // work still waiting.
    EXPECT_EQ(inkline::slurmTaskState("SOMETHING_NEW"), inkline::TaskState::Unknown);
}

TEST(SlurmNamesTest, ARunningTaskIsReadFromItsEnvironment) {
    inkline::SlurmEngine engine(
        [](const std::vector<std::string>&) { return inkline::ProcessResult(); });
    // The array task id decides whether there is a running task at all. The variables are read at
    // each call, so the one engine sees every change made below.
    unsetenv("SLURM_ARRAY_TASK_ID");
    EXPECT_FALSE(engine.runningTask());
    setenv("SLURM_ARRAY_TASK_ID", "7", 1);
    setenv("SLURM_CPUS_PER_TASK", "6", 1);
    setenv("SLURM_RESTART_COUNT", "2", 1);
    const auto task = engine.runningTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->task, 7);
    EXPECT_EQ(task->cpus, 6);
    // Attempts count from 1 and restarts from 0, so a restart count of 2 is the third attempt.
    EXPECT_EQ(task->attempt, 3);
    // A CPU count that is not a number falls back to 1 and leaves the task itself readable.
    setenv("SLURM_CPUS_PER_TASK", "many", 1);
    EXPECT_EQ(engine.runningTask()->cpus, 1);
    // The environment belongs to the whole process, so tests run later would otherwise find
    // themselves inside task 7.
    unsetenv("SLURM_ARRAY_TASK_ID");
    unsetenv("SLURM_CPUS_PER_TASK");
    unsetenv("SLURM_RESTART_COUNT");
}

}  // namespace
