/*
 * Turns farm jobs into Slurm commands and reads Slurm's answers back. Both submit methods end in
 * one private submit, which writes the task script, builds the sbatch line and checks the id that
 * comes back. Every command goes through run, which folds a failed start and a non-zero exit into
 * one line of error text. Status travels the other way: squeue's lines are split into fields and
 * mapped to task states. Inside a task, the environment tells which task is running, and the
 * progress text is stored as the job's comment, which a later status query returns.
 */
#include "slurmEngine.h"
#include "stagedText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>

namespace inkline {

namespace {

// The script every task runs: its arguments are the command, executed as they stand.
const char* const kTaskScript = "#!/bin/sh\nexec \"$@\"\n";

// Text of nothing but blanks must return early, as substr with npos as its start throws.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Trimming comes first, so blank lines ahead of a message do not hide it; the result is empty only
// for blank text.
std::string firstLine(const std::string& text) {
    const std::string line = trimmed(text);
    return line.substr(0, line.find('\n'));
}

// Job 12 with tasks 1, 2, 3 and 7 gives "12_[1-3,7]"; the 0 keeps a "%" limit out of the list.
std::string taskIds(const std::string& job, const std::vector<int>& tasks) {
    return job + "_[" + slurmArrayList(tasks, 0) + "]";
}

// The task script, written once beside the job's log; sbatch copies it when it submits.
bool writeTaskScript(const std::string& folder, std::string& path, std::string& error) {
    path = folder + "/task.sh";
    if (!writeStagedText(path, kTaskScript, error)) return false;
    if (chmod(path.c_str(), 0755) != 0) {
        error = path + ": cannot make the task script runnable: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

// An empty runner falls back to runProcess, so runner_ can be called without a check.
SlurmEngine::SlurmEngine(Runner runner)
    : runner_(runner ? std::move(runner) : Runner([](const std::vector<std::string>& argv) {
          return runProcess(argv);
      })) {}

// Needs at least the program name in argv, since the messages begin with it. The output is handed
// over on failure too, while error is left untouched on success.
bool SlurmEngine::run(const std::vector<std::string>& argv, std::string& output,
                      std::string& error) {
    const ProcessResult result = runner_(argv);
    output = result.output;
    if (result.started && result.exitStatus == 0) return true;
    const std::string reason = firstLine(result.error);
    error = argv[0] + (reason.empty() ? std::string(" failed") : ": " + reason);
    // This hint replaces the plain " failed" when the command never started and left no reason of
    // its own.
    if (!result.started && reason.empty()) error = argv[0] + ": cannot run it; is Slurm installed?";
    return false;
}

std::optional<std::string> SlurmEngine::submit(const FarmJobSpec& job,
                                               std::vector<std::string> extra, std::string& error) {
    // Checked before the script is written, so a refused log path leaves nothing behind in the
    // job's folder.
    const std::string log = slurmLogPath(job.logPattern);
    if (log.empty()) {
        error = job.logPattern + ": Slurm cannot write a log to a path with a backslash";
        return std::nullopt;
    }
    std::string script;
    if (!writeTaskScript(job.folder, script, error)) return std::nullopt;
    std::vector<std::string> argv = {
        "sbatch",
        "--parsable",
        "--job-name=" + job.name,
        "--chdir=" + (job.workFolder.empty() ? job.folder : job.workFolder),
        "--output=" + log,
        "--open-mode=append",
        "--cpus-per-task=" + std::to_string(job.resources.cpus)};
    // An empty memory or partition leaves its option out, and the cluster's default applies.
    if (!job.resources.memory.empty()) argv.push_back("--mem=" + job.resources.memory);
    if (!job.resources.partition.empty()) argv.push_back("--partition=" + job.resources.partition);
    if (!job.resources.licences.empty()) {
        std::string list;
        for (const std::string& licence : job.resources.licences)
            list += (list.empty() ? "" : ",") + licence;
        argv.push_back("--licenses=" + list);
    }
    // Options have to stand before the script: sbatch passes everything after it to the script as
    // arguments, which is how the command reaches "$@".
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(script);
    argv.insert(argv.end(), job.command.begin(), job.command.end());
    std::string output;
    if (!run(argv, output, error)) return std::nullopt;
    // --parsable gives "id" or "id;cluster".
    const std::string id = firstLine(output).substr(0, firstLine(output).find(';'));
    // An id of digits alone is accepted, because it is later built into task ids and dependency
    // lists. "123;north" has already been cut to "123" here.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        error = "sbatch gave no job id (\"" + firstLine(output) + "\")";
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> SlurmEngine::submitArray(const FarmJobSpec& job,
                                                    const std::vector<int>& tasks,
                                                    std::string& error) {
    if (tasks.empty()) {
        error = "no tasks to submit";
        return std::nullopt;
    }
    // A task the engine stops (node failure, preemption) runs again, as does one that ends
    // with the render's interrupted status where the cluster is set up for it.
    return submit(job, {"--array=" + slurmArrayList(tasks, job.resources.maxRunning), "--requeue"},
                  error);
}

std::optional<std::string> SlurmEngine::submitDependent(const FarmJobSpec& job,
                                                        const std::vector<std::string>& after,
                                                        std::string& error) {
    FarmJobSpec single = job;
    // The copy drops the licences, so this job neither waits for nor holds any that rendering
    // tasks need.
    single.resources.licences.clear();
    single.resources.maxRunning = 0;
    std::vector<std::string> extra = {"--no-requeue"};
    // afterany: the check must run however the tasks ended, as it judges their frames.
    if (!after.empty()) {
        // Jobs 12 and 15 give "--dependency=afterany:12:15".
        std::string dependency = "--dependency=afterany";
        for (const std::string& id : after) dependency += ":" + id;
        // Keeps Slurm from cancelling the job when a dependency can never be met.
        extra.insert(extra.end(), {dependency, "--kill-on-invalid-dep=no"});
    }
    return submit(single, extra, error);
}

std::optional<std::vector<TaskStatus>> SlurmEngine::status(const std::string& job,
                                                           std::string& error) {
    std::string output;
    // "--array" prints one line per task instead of a folded range, and "--states=all" includes
    // ended tasks. Comment comes last because it is free text that may itself hold a '|'.
    const std::vector<std::string> argv = {
        "squeue",       "--noheader",    "--array",
        "--states=all", "--jobs=" + job, "--Format=ArrayTaskID:|,State:|,exit_code:|,Comment:"};
    // For a forgotten job the result is an empty list while error still holds squeue's message, so
    // callers must judge by the optional and not by error.
    if (!run(argv, output, error)) {
        // A job the engine has forgotten is no failure to ask: it has no tasks to tell of.
        if (error.find("Invalid job id") != std::string::npos) return std::vector<TaskStatus>();
        return std::nullopt;
    }
    return parseSlurmQueue(output);
}

bool SlurmEngine::requeue(const std::string& job, const std::vector<int>& tasks,
                          std::string& error) {
    std::string output;
    return run({"scontrol", "requeue", taskIds(job, tasks)}, output, error);
}

// An empty list means the whole job, named by its bare id.
bool SlurmEngine::cancel(const std::string& job, const std::vector<int>& tasks,
                         std::string& error) {
    std::string output;
    return run({"scancel", tasks.empty() ? job : taskIds(job, tasks)}, output, error);
}

// Gives nothing outside an array task, as the task number is then unset.
std::optional<RunningTask> SlurmEngine::runningTask() {
    const auto count = [](const char* name, int fallback) {
        const char* text = std::getenv(name);
        char* end = nullptr;
        const long value = text ? std::strtol(text, &end, 10) : 0;
        // Unset, empty, negative or partly numeric text such as "8x" gives the fallback. The test
        // of text comes first because end stays null when the variable is unset.
        return text && *text && *end == '\0' && value >= 0 ? static_cast<int>(value) : fallback;
    };
    const int task = count("SLURM_ARRAY_TASK_ID", -1);
    if (task < 0) return std::nullopt;
    RunningTask running;
    running.task = task;
    // A value of "0" passes count as valid, so the lower bound of one is applied here.
    running.cpus = std::max(1, count("SLURM_CPUS_PER_TASK", 1));
    // The restart count is absent or 0 on the first run, so attempts count from 1; after two
    // requeues this is 3.
    running.attempt = count("SLURM_RESTART_COUNT", 0) + 1;
    return running;
}

void SlurmEngine::reportProgress(const std::string& text) {
    const char* array = std::getenv("SLURM_ARRAY_JOB_ID");
    const char* task = std::getenv("SLURM_ARRAY_TASK_ID");
    const char* single = std::getenv("SLURM_JOB_ID");
    std::string id;
    // The array form, such as "12_3", is preferred, so the comment lands on this task under the
    // same numbering that status reports.
    if (array && task) {
        id = std::string(array) + "_" + task;
    } else if (single) {
        id = single;
    } else {
        return;
    }
    // Progress is a courtesy: a controller that does not answer does not stop the render.
    std::string output, error;
    run({"scontrol", "update", "JobId=" + id, "Comment=" + text}, output, error);
}

// Tasks 1, 2, 3, 7 with a limit of 2 give "1-3,7%2". Only neighbours that rise by one are joined,
// so the list should be ascending to come out short; 3, 2 stays "3,2".
std::string slurmArrayList(const std::vector<int>& tasks, int maxRunning) {
    std::string list;
    for (size_t i = 0; i < tasks.size();) {
        size_t last = i;
        while (last + 1 < tasks.size() && tasks[last + 1] == tasks[last] + 1) ++last;
        if (!list.empty()) list += ",";
        list += std::to_string(tasks[i]);
        if (last > i) list += "-" + std::to_string(tasks[last]);
        // Continues after the run just written: with 1, 2, 3, 7 the first pass ends at index 2 and
        // the next starts at 7.
        i = last + 1;
    }
    if (maxRunning > 0) list += "%" + std::to_string(maxRunning);
    return list;
}

std::string slurmLogPath(const std::string& pattern) {
    // A backslash in the pattern makes Slurm stop replacing its symbols, so "%a" would not become
    // the task number.
    if (pattern.find('\\') != std::string::npos) return "";
    std::string path;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "/100%/%t.log" becomes "/100%%/%a.log": a lone '%' is doubled, or Slurm would read it
        // and the next character as a symbol of its own.
        if (pattern.compare(i, 2, "%t") == 0) {
            path += "%a";
            // Steps over the 't', which "%a" has already replaced.
            ++i;
        } else if (pattern[i] == '%') {
            path += "%%";
        } else {
            path += pattern[i];
        }
    }
    return path;
}

// Names are matched whole and in capitals; one that is not in the table, or an empty one, gives
// Unknown.
TaskState slurmTaskState(const std::string& name) {
    static const std::pair<const char*, TaskState> kStates[] = {
        {"PENDING", TaskState::Pending},      {"CONFIGURING", TaskState::Pending},
        {"REQUEUED", TaskState::Pending},     {"REQUEUE_FED", TaskState::Pending},
        {"REQUEUE_HOLD", TaskState::Pending}, {"RESIZING", TaskState::Pending},
        {"RUNNING", TaskState::Running},      {"COMPLETING", TaskState::Running},
        {"SUSPENDED", TaskState::Running},    {"STOPPED", TaskState::Running},
        {"SIGNALING", TaskState::Running},    {"STAGE_OUT", TaskState::Running},
        {"COMPLETED", TaskState::Done},       {"CANCELLED", TaskState::Cancelled},
        {"FAILED", TaskState::Failed},        {"TIMEOUT", TaskState::Failed},
        {"NODE_FAIL", TaskState::Failed},     {"OUT_OF_MEMORY", TaskState::Failed},
        {"BOOT_FAIL", TaskState::Failed},     {"DEADLINE", TaskState::Failed},
        {"PREEMPTED", TaskState::Failed},     {"SPECIAL_EXIT", TaskState::Failed},
        {"REVOKED", TaskState::Cancelled},
    };
    // A cancelled job's state may carry "by UID".
    const std::string word = name.substr(0, name.find(' '));
    for (const auto& [stateName, state] : kStates)
        if (word == stateName) return state;
    return TaskState::Unknown;
}

// "3|FAILED|256|disk full" is read as task 3, Failed, exit status 1, with the comment "disk full".
// Lines with fewer than three fields are skipped.
std::vector<TaskStatus> parseSlurmQueue(const std::string& output) {
    std::vector<TaskStatus> tasks;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // The size is tested before getline, so after three fields the rest of the line stays
        // unread and becomes the comment with any '|' in it.
        for (std::string cell; fields.size() < 3 && std::getline(cells, cell, '|');)
            fields.push_back(trimmed(cell));
        if (fields.size() < 3) continue;
        std::string comment;
        std::getline(cells, comment);
        TaskStatus task;
        char* end = nullptr;
        const long number = std::strtol(fields[0].c_str(), &end, 10);
        // A job that is no array has "N/A" here and gets -1. The empty test is needed because
        // strtol also ends at '\0' on empty text.
        task.task = fields[0].empty() || *end != '\0' ? -1 : static_cast<int>(number);
        task.state = slurmTaskState(fields[1]);
        // squeue gives the exit status as a wait status.
        const long status = std::strtol(fields[2].c_str(), &end, 10);
        // A waiting or running task has no result yet, and its 0 would look like a success, so
        // exitStatus keeps its default.
        if (!fields[2].empty() && *end == '\0' && task.state != TaskState::Pending &&
            task.state != TaskState::Running) {
            const int raw = static_cast<int>(status);
            // On Linux 256 means exit status 1, while 9 means killed by signal 9 and gives -1.
            task.exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        comment = trimmed(comment);
        // squeue prints "(null)" where no comment is set.
        task.comment = comment == "(null)" ? "" : comment;
        tasks.push_back(task);
    }
    return tasks;
}

}  // namespace inkline
