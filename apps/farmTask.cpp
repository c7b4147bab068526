/*
 * Runs one array task: it finds its chunk from the engine's task number, starts the renderer on
 * those frames, relays its output and returns a status for the engine. A small state file per
 * task, in the job's folder, carries the attempt count and last exit status from one attempt to
 * the next. That file is written before the render and again after it, so an attempt cut short
 * still leaves a trace.
 */
#include "farmCommands.h"

#include "processRun.h"
#include "stagedText.h"

#include <csignal>
#include <ctime>
#include <fstream>
#include <iostream>
#include <ostream>

#include <unistd.h>

namespace inkline {

std::string chunkRecordFile(const std::string& folder, int task) {
    return folder + "/chunk-" + std::to_string(task) + ".state";
}

// Reads pairs of a word and a number, such as "attempts 2" and "exit 0". A missing file gives the
// record's defaults, and unknown words are passed over.
ChunkRecord readChunkRecord(const std::string& folder, int task) {
    ChunkRecord record;
    std::ifstream in(chunkRecordFile(folder, task));
    std::string word;
    while (in >> word) {
        if (word == "attempts") in >> record.attempts;
        if (word == "exit") in >> record.exitStatus;
    }
    return record;
}

// A failed write is only reported, so trouble with the state file does not stop the render.
void writeChunkRecord(const std::string& folder, int task, const ChunkRecord& record) {
    std::string error;
    if (!writeStagedText(chunkRecordFile(folder, task),
                         "attempts " + std::to_string(record.attempts) + "\nexit " +
                             std::to_string(record.exitStatus) + "\n",
                         error))
        std::cerr << "inkline-farm: " << error << std::endl;
}

int taskStatusOf(const ProcessResult& result) {
    if (!result.started) return kExitError;
    if (result.signal == 0) return result.exitStatus;
    // Killed from outside (the engine's cancel or time limit, the out-of-memory killer, a
    // user): worth another try. A crash would crash again.
    switch (result.signal) {
        case SIGKILL:
        case SIGTERM:
        case SIGINT:
        case SIGHUP:
            return kExitInterrupted;
        default:
            return kExitError;
    }
}

int runFarmTask(const std::string& folder, FarmEngine& engine, const FarmPrograms& programs,
                std::ostream& err) {
    std::string error;
    const std::optional<FarmJob> job = loadFarmJob(folder, error);
    if (!job) {
        err << "inkline-farm: " << error << std::endl;
        return kExitError;
    }
    const std::optional<RunningTask> task = engine.runningTask();
    // The lower bound is tested before the cast to size_t, which would turn a negative number into
    // a huge one. After this the index below is within job->chunks.
    if (!task || task->task < 1 || static_cast<size_t>(task->task) > job->chunks.size()) {
        err << "inkline-farm: task: not run as a task of this job's array" << std::endl;
        return kExitUsage;
    }
    const size_t index = static_cast<size_t>(task->task) - 1;
    ChunkRecord record = readChunkRecord(folder, task->task);
    // The clamp makes a negative stored count start from zero, so the first attempt is 1.
    record.attempts = std::max(record.attempts, 0) + 1;
    // -1 marks an attempt that has begun but not ended; it stays in the file if this process is
    // killed during the render.
    record.exitStatus = -1;
    writeChunkRecord(folder, task->task, record);

    char host[256] = "";
    // The last byte is held back and stays zero, so a host name cut to fit is still terminated.
    gethostname(host, sizeof host - 1);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    const std::vector<std::string> argv =
        chunkRenderCommand(*job, programs.render, index, task->cpus);
    err << "inkline-farm: task " << task->task << ", attempt " << record.attempts << " (engine "
        << task->attempt << "), on " << host << " at " << stamp << ": " << shownCommand(argv)
        << std::endl;

    const size_t frameCount = job->chunkFrames(index).size();
    size_t framesDone = 0;
    engine.reportProgress("0/" + std::to_string(frameCount) + " frames");
    const ProcessResult result = runProcessStreaming(argv, [&](const std::string& line) {
        err << line << std::endl;
        // The render's line for each frame it has finished with.
        if (line.compare(0, 6, "frame ") == 0 && (line.find(") written") != std::string::npos ||
                                                  line.find(") skipped") != std::string::npos)) {
            ++framesDone;
            engine.reportProgress(std::to_string(framesDone) + "/" + std::to_string(frameCount) +
                                  " frames");
        }
    });
    const int status = taskStatusOf(result);
    record.exitStatus = status;
    writeChunkRecord(folder, task->task, record);
    err << "inkline-farm: task " << task->task << " ends with status " << status;
    if (result.signal != 0) err << " (the render was ended by signal " << result.signal << ")";
    err << std::endl;
    return status;
}

}  // namespace inkline
