/*
 * Shows, resumes and cancels a submitted job by joining three sources: the saved job, the engine's
 * word on its tasks, and the files on disk. Each command opens the job, then asks the engine
 * through an EngineView, which remembers the answers for the length of that command. Status
 * prefers the engine's state and falls back on the recorded attempts, while resume decides by
 * decoding the frames of ended tasks. Resume may change job ids, so it saves the job at the end;
 * the other two leave the saved job as it was.
 */
#include "farmCheck.h"
#include "farmCommands.h"

#include "outputPaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

namespace inkline {

namespace {

const char* stateName(TaskState state) {
    switch (state) {
        case TaskState::Pending:
            return "pending";
        case TaskState::Running:
            return "running";
        case TaskState::Done:
            return "done";
        case TaskState::Failed:
            return "failed";
        case TaskState::Cancelled:
            return "cancelled";
        case TaskState::Unknown:
            break;
    }
    return "unknown";
}

// Unknown is not live, so a task in that state is treated by resume as ended.
bool isLive(TaskState state) { return state == TaskState::Pending || state == TaskState::Running; }

// The engine's word on each array of a job and on its check, asked once per job id.
class EngineView {
public:
    // Holds only a reference, so the engine must outlive the view.
    EngineView(FarmEngine& engine) : engine_(engine) {}

    // The task's status, when the engine still knows it.
    std::optional<TaskStatus> task(const std::string& job, int number) {
        for (const TaskStatus& status : tasks(job))
            if (status.task == number) return status;
        // No value means either that the engine does not list the task or that the query failed. A
        // caller for whom the difference matters has to look at error().
        return std::nullopt;
    }
    const std::vector<TaskStatus>& tasks(const std::string& job) {
        auto found = known_.find(job);
        // The reference returned stays good while other jobs are added, because a std::map does
        // not move its elements.
        if (found != known_.end()) return found->second;
        std::string error;
        std::optional<std::vector<TaskStatus>> status = engine_.status(job, error);
        // Only the first failure is kept. The failed job is still stored, with an empty list, so
        // the engine is not asked about it again and its tasks look unknown.
        if (!status && error_.empty()) error_ = error;
        return known_[job] = status.value_or(std::vector<TaskStatus>());
    }
    bool anyLive(const std::string& job) {
        for (const TaskStatus& status : tasks(job))
            if (isLive(status.state)) return true;
        return false;
    }
    const std::string& error() const { return error_; }

private:
    FarmEngine& engine_;
    std::map<std::string, std::vector<TaskStatus>> known_;
    std::string error_;
};

std::optional<FarmJob> openJob(const std::string& given, std::ostream& err) {
    std::string error;
    const std::optional<std::string> folder = findFarmJob(given, error);
    std::optional<FarmJob> job;
    if (folder) job = loadFarmJob(*folder, error);
    if (!job) err << "inkline-farm: " << error << std::endl;
    return job;
}

std::string readVerdict(const std::string& folder) {
    std::ifstream in(folder + "/verdict");
    std::string line;
    // A missing or empty file gives an empty string, which showFarmStatus() takes as no verdict.
    std::getline(in, line);
    return line;
}

// The frames whose files are there, as cheaply as status can tell; the check decodes them.
size_t framesWritten(const std::vector<double>& frames, const std::string& pattern) {
    size_t count = 0;
    std::error_code ignored;
    for (const double frame : frames) {
        const std::string path = framePath(pattern, frame);
        // The size is asked only of a regular file. An empty file is not counted as written,
        // though a broken one with content is.
        count += std::filesystem::is_regular_file(path, ignored) &&
                         std::filesystem::file_size(path, ignored) > 0
                     ? 1
                     : 0;
    }
    return count;
}

// Decodes the chunk's pictures. Only its own frames are passed on, so the size they are held to is
// the commonest within the chunk.
bool allComplete(const FarmJob& job, size_t index) {
    for (const FrameJudgement& frame : judgeFrames(job.pattern, job.chunkFrames(index)))
        if (frame.state != FrameState::Complete) return false;
    return true;
}

}  // namespace

int showFarmStatus(const std::string& given, FarmEngine& engine, std::ostream& out,
                   std::ostream& err) {
    const std::optional<FarmJob> job = openJob(given, err);
    if (!job) return kExitError;
    EngineView view(engine);
    const std::vector<double> frames = job->frames();
    out << "job " << job->chunks.front().job << ": " << job->scene << ", frames "
        << frameNumberText(job->start) << " to " << frameNumberText(job->end) << ", "
        << framesWritten(frames, job->pattern) << " of " << frames.size() << " written; folder "
        << job->folder << std::endl;
    for (size_t i = 0; i < job->chunks.size(); ++i) {
        // Task numbers start at 1, so chunks[0] is task 1; its record and its entry in the engine
        // use the same number.
        const int number = static_cast<int>(i) + 1;
        const FrameChunk& chunk = job->chunks[i];
        const std::vector<double> chunkFrames = job->chunkFrames(i);
        const ChunkRecord record = readChunkRecord(job->folder, number);
        const std::optional<TaskStatus> known = view.task(chunk.job, number);
        std::string state;
        // The engine's state comes first because the record cannot tell a running task from one
        // that died: both leave -1 as the exit status. The record serves once the engine has
        // forgotten the task or calls it Unknown.
        if (known && known->state != TaskState::Unknown) {
            state = stateName(known->state);
            // A status of 0 or below adds nothing to the state's name and is left out.
            if (known->exitStatus > 0)
                state += " (status " + std::to_string(known->exitStatus) + ")";
            if (known->state == TaskState::Running && !known->comment.empty())
                state += ", " + known->comment;
        } else if (record.attempts == 0) {
            state = "not run";
        } else {
            // For example, 2 attempts with status 0 read as done, with 3 as failed (status 3), and
            // with -1 as ended without a status.
            state = record.exitStatus == 0 ? std::string("done")
                    : record.exitStatus < 0
                        ? std::string("ended without a status")
                        : "failed (status " + std::to_string(record.exitStatus) + ")";
        }
        out << "  task " << number << " (job " << chunk.job << "), frames "
            << frameNumberText(chunk.first) << "-" << frameNumberText(chunk.last) << ": " << state
            << "; " << framesWritten(chunkFrames, job->pattern) << "/" << chunkFrames.size()
            << " written";
        if (record.attempts > 1) out << ", " << record.attempts << " attempts";
        out << std::endl;
    }
    std::string check = "check job " + job->check + ": ";
    // The check is not a numbered chunk; it is looked up as task -1.
    const std::optional<TaskStatus> checkState = view.task(job->check, -1);
    if (checkState && isLive(checkState->state)) {
        check += stateName(checkState->state);
    } else {
        // The verdict is read only when the check is not live, so that a waiting or running check
        // is not hidden behind an earlier result. Without a verdict the engine's state is shown,
        // if it has one.
        const std::string verdict = readVerdict(job->folder);
        check += verdict.empty()
                     ? std::string(checkState ? stateName(checkState->state) : "no verdict")
                     : verdict;
    }
    out << check << std::endl;
    // Here an engine that does not answer is only a warning, as the records and files still gave a
    // report; resume and cancel fail on it.
    if (!view.error().empty())
        err << "inkline-farm: the engine could not be asked: " << view.error() << std::endl;
    return kExitOk;
}

int resumeFarmJob(const std::string& given, FarmEngine& engine, const FarmPrograms& programs,
                  std::ostream& out, std::ostream& err) {
    std::optional<FarmJob> job = openJob(given, err);
    if (!job) return kExitError;
    EngineView view(engine);
    // Chunks still queued or running are left to finish; an ended one whose frames are not all
    // complete runs again, in its array where the engine still knows it, else in a new one.
    std::map<std::string, std::vector<int>> requeue;
    std::vector<int> resubmit;
    for (size_t i = 0; i < job->chunks.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::optional<TaskStatus> known = view.task(job->chunks[i].job, number);
        // Asked before the frames are judged: a live task may still be writing them, and decoding
        // its pictures would be wasted.
        if (known && isLive(known->state)) continue;
        if (allComplete(*job, i)) continue;
        if (known) {
            requeue[job->chunks[i].job].push_back(number);
        } else {
            resubmit.push_back(number);
        }
    }
    // This has to come before the first change. After a failed query the tasks look unknown and
    // have gone into resubmit, so carrying on could start a second copy of tasks that are still
    // running.
    if (!view.error().empty()) {
        err << "inkline-farm: the engine could not be asked: " << view.error() << std::endl;
        return kExitError;
    }
    std::string error;
    // The old check goes first: it must not sweep the staged file of a task run again.
    const std::optional<TaskStatus> oldCheck = view.task(job->check, -1);
    if (oldCheck && isLive(oldCheck->state)) engine.cancel(job->check, {}, error);
    size_t again = 0;
    for (const auto& [array, numbers] : requeue) {
        if (!engine.requeue(array, numbers, error)) {
            err << "inkline-farm: cannot requeue tasks of job " << array << ": " << error
                << std::endl;
            return kExitError;
        }
        again += numbers.size();
    }
    std::string newArray;
    if (!resubmit.empty()) {
        FarmJobSpec tasks;
        tasks.name = "inkline:" + std::filesystem::path(job->scene).stem().string();
        tasks.command = {programs.farm, "task", job->folder};
        tasks.resources = job->resources;
        tasks.logPattern = chunkLogPattern(job->folder);
        tasks.folder = job->folder;
        tasks.workFolder = job->workFolder;
        // The tasks keep their original numbers in the new array: if 3 and 7 are lost, it holds
        // tasks 3 and 7, and each number still leads to its chunk.
        const std::optional<std::string> array = engine.submitArray(tasks, resubmit, error);
        if (!array) {
            err << "inkline-farm: cannot submit the tasks again: " << error << std::endl;
            return kExitError;
        }
        newArray = *array;
        // Number 3 updates chunks[2]. From here on lookups for these chunks ask the new array.
        for (const int number : resubmit) job->chunks[static_cast<size_t>(number) - 1].job = *array;
        // Only reported, because the array is already submitted and the check still has to follow
        // it.
        if (!indexFarmJob(*job, *array, error)) err << "inkline-farm: " << error << std::endl;
        again += resubmit.size();
    }

    // The check runs again after every task that may still write a frame.
    std::vector<std::string> after;
    // The view still holds the answers from before the requeue, where those tasks had ended, so
    // anyLive() alone would miss their arrays.
    for (const std::string& array : job->arrays())
        if (requeue.count(array) > 0 || view.anyLive(array) || array == newArray)
            after.push_back(array);
    const std::optional<std::string> check =
        engine.submitDependent(checkJobSpec(*job, programs), after, error);
    if (!check) {
        err << "inkline-farm: cannot submit the check job: " << error << std::endl;
        return kExitError;
    }
    // Left in place, the old verdict would be shown by showFarmStatus() if the new check ended
    // without writing its own.
    std::remove((job->folder + "/verdict").c_str());
    job->check = *check;
    // Until this succeeds the new array and check ids exist only in memory, and a later command
    // would load the old ones.
    if (!saveFarmJob(*job, error)) {
        err << "inkline-farm: " << error << std::endl;
        return kExitCannotWrite;
    }
    out << "job " << job->chunks.front().job << ": " << again << " task(s) run again";
    if (again == 0) out << " (every ended task's frames are complete)";
    out << ", checked by job " << *check << std::endl;
    return kExitOk;
}

int cancelFarmJob(const std::string& given, FarmEngine& engine, std::ostream& out,
                  std::ostream& err) {
    const std::optional<FarmJob> job = openJob(given, err);
    if (!job) return kExitError;
    EngineView view(engine);
    std::vector<std::string> ids = job->arrays();
    ids.push_back(job->check);
    size_t cancelled = 0;
    std::string error;
    for (const std::string& id : ids) {
        // An id whose query failed has an empty list and is passed over here; the test after the
        // loop turns that into an error, so it is not reported as nothing to cancel.
        if (!view.anyLive(id)) continue;
        if (!engine.cancel(id, {}, error)) {
            err << "inkline-farm: cannot cancel job " << id << ": " << error << std::endl;
            return kExitError;
        }
        ++cancelled;
    }
    if (!view.error().empty()) {
        err << "inkline-farm: the engine could not be asked: " << view.error() << std::endl;
        return kExitError;
    }
    out << "job " << job->chunks.front().job << ": "
        << (cancelled == 0 ? "nothing was queued or running" : "cancelled") << std::endl;
    return kExitOk;
}

}  // namespace inkline
