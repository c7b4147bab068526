#ifndef INKLINE_APPS_FARMENGINE_H
#define INKLINE_APPS_FARMENGINE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace inkline {

// What the farm asks of the machines that run it, for every task of a job.
struct FarmResources {
    int cpus = 1;
    std::string memory;                 // "2G"; empty: the engine's default
    std::string partition;              // empty: the engine's default
    std::vector<std::string> licences;  // "NAME:N" each, held while a task runs
    int maxRunning = 0;                 // tasks of the array running at once; 0: no limit
};

// A job to submit: a program run by its argument vector, its standard output and error
// appended to a log.
struct FarmJobSpec {
    std::string name;
    std::vector<std::string> command;
    FarmResources resources;
    // The log's path; "%t" in it becomes the task's number in an array.
    std::string logPattern;
    std::string folder;      // the job's own folder, where the engine may keep its files
    std::string workFolder;  // where the tasks run
};

// Where a task of a job stands, as the engine knows it.
enum class TaskState { Pending, Running, Done, Failed, Cancelled, Unknown };

struct TaskStatus {
    int task = -1;  // its number in the array; -1 for a job that is no array
    TaskState state = TaskState::Unknown;
    int exitStatus = -1;  // when it has ended
    std::string comment;  // the progress the task last reported
};

// The task this process runs as, inside a job of the engine.
struct RunningTask {
    int task = -1;    // its number in the array
    int cpus = 1;     // the CPUs the engine gave it
    int attempt = 1;  // 1, or more when the engine runs it again
};

// A job engine: the farm's only way to reach one, so that another engine can be added beside
// the one built. Each call gives false or nothing with a one-line reason in `error`.
class FarmEngine {
public:
    virtual ~FarmEngine() = default;

    // Submits one task per number in `tasks`; gives the engine's id of the job.
    virtual std::optional<std::string> submitArray(const FarmJobSpec& job,
                                                   const std::vector<int>& tasks,
                                                   std::string& error) = 0;
    // Submits one job that starts once every job in `after` has ended, however it ended.
    virtual std::optional<std::string> submitDependent(const FarmJobSpec& job,
                                                       const std::vector<std::string>& after,
                                                       std::string& error) = 0;
    // The tasks of a job the engine still knows; nothing when it cannot be asked.
    virtual std::optional<std::vector<TaskStatus>> status(const std::string& job,
                                                          std::string& error) = 0;
    // Puts ended tasks of an array back in the queue.
    virtual bool requeue(const std::string& job, const std::vector<int>& tasks,
                         std::string& error) = 0;
    // Cancels a whole job, or some of its tasks.
    virtual bool cancel(const std::string& job, const std::vector<int>& tasks,
                        std::string& error) = 0;
    // From inside a running task: which task it is; nothing outside one.
    virtual std::optional<RunningTask> runningTask() = 0;
    // From inside a running task: shows its progress in the engine's record of it.
    virtual void reportProgress(const std::string& text) = 0;
};

// The engine of that name ("slurm"); nothing for a name no engine has.
std::unique_ptr<FarmEngine> makeFarmEngine(const std::string& name);

// The engines' names, for messages.
std::vector<std::string> farmEngineNames();

}  // namespace inkline

#endif
