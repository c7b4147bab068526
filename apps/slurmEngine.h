#ifndef INKLINE_APPS_SLURMENGINE_H
#define INKLINE_APPS_SLURMENGINE_H

#include "farmEngine.h"
#include "processRun.h"

#include <functional>

namespace inkline {

// The Slurm engine: sbatch, squeue, scontrol and scancel, each run by its argument vector. The
// tasks run a fixed script that executes its arguments, so no text of a job is ever read by a
// shell.
class SlurmEngine : public FarmEngine {
public:
    using Runner = std::function<ProcessResult(const std::vector<std::string>&)>;

    // `runner` runs each engine command (runProcess by default, a fake one in the tests).
    explicit SlurmEngine(Runner runner = {});

    std::optional<std::string> submitArray(const FarmJobSpec& job, const std::vector<int>& tasks,
                                           std::string& error) override;
    std::optional<std::string> submitDependent(const FarmJobSpec& job,
                                               const std::vector<std::string>& after,
                                               std::string& error) override;
    std::optional<std::vector<TaskStatus>> status(const std::string& job,
                                                  std::string& error) override;
    bool requeue(const std::string& job, const std::vector<int>& tasks,
                 std::string& error) override;
    bool cancel(const std::string& job, const std::vector<int>& tasks, std::string& error) override;
    std::optional<RunningTask> runningTask() override;
    void reportProgress(const std::string& text) override;

private:
    std::optional<std::string> submit(const FarmJobSpec& job, std::vector<std::string> extra,
                                      std::string& error);
    bool run(const std::vector<std::string>& argv, std::string& output, std::string& error);

    Runner runner_;
};

// The task list of an sbatch array: "1-3,7", with "%K" when at most K run at once.
std::string slurmArrayList(const std::vector<int>& tasks, int maxRunning);

// A log path as sbatch's --output takes it: "%t" becomes the array task's number, any other
// '%' is kept as itself. Empty when Slurm cannot write to such a path (it has a backslash).
std::string slurmLogPath(const std::string& pattern);

// squeue's lines "task|STATE|exit status|comment" read as task states.
std::vector<TaskStatus> parseSlurmQueue(const std::string& output);

// The state one of Slurm's job state names stands for.
TaskState slurmTaskState(const std::string& name);

}  // namespace inkline

#endif
