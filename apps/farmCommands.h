#ifndef INKLINE_APPS_FARMCOMMANDS_H
#define INKLINE_APPS_FARMCOMMANDS_H

#include "exitStatus.h"
#include "farmEngine.h"
#include "farmJob.h"
#include "farmOptions.h"

#include <iosfwd>
#include <string>

namespace inkline {

// The programs a job runs: this command (for its tasks and check) and the renderer.
struct FarmPrograms {
    std::string farm;
    std::string render;
};

// Preflights the scene and submits the job; prints the job's id on standard output.
int submitFarmJob(const SubmitOptions& options, FarmEngine& engine, const FarmPrograms& programs,
                  std::ostream& out, std::ostream& err);

// Inside the engine: renders the chunk of the running task, with its log on standard error.
// Its status is the render's, a render ended by a signal counted as interrupted (so the
// engine runs it again) unless the signal was a crash.
int runFarmTask(const std::string& folder, FarmEngine& engine, const FarmPrograms& programs,
                std::ostream& err);

// Inside the engine, after every task: judges the frames, sweeps staged leftovers, writes the
// contact sheet (and the movie); 0 when every frame is complete.
int checkFarmJob(const std::string& folder, std::ostream& out, std::ostream& err);

int showFarmStatus(const std::string& job, FarmEngine& engine, std::ostream& out,
                   std::ostream& err);
int resumeFarmJob(const std::string& job, FarmEngine& engine, const FarmPrograms& programs,
                  std::ostream& out, std::ostream& err);
int cancelFarmJob(const std::string& job, FarmEngine& engine, std::ostream& out, std::ostream& err);

// What the task of number `task` last recorded: its attempts and how the last one ended
// (-1 while it runs, or when it never ran).
struct ChunkRecord {
    int attempts = 0;
    int exitStatus = -1;
};
std::string chunkRecordFile(const std::string& folder, int task);
ChunkRecord readChunkRecord(const std::string& folder, int task);
void writeChunkRecord(const std::string& folder, int task, const ChunkRecord& record);

// The status a task reports for a render that ended as `result` says.
int taskStatusOf(const struct ProcessResult& result);

// The log path pattern of a job's tasks, "%t" for the task's number.
std::string chunkLogPattern(const std::string& folder);

// What the engine is given to run a job's check.
FarmJobSpec checkJobSpec(const FarmJob& job, const FarmPrograms& programs);

}  // namespace inkline

#endif
