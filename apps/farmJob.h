#ifndef INKLINE_APPS_FARMJOB_H
#define INKLINE_APPS_FARMJOB_H

#include "farmEngine.h"

#include <optional>
#include <string>
#include <vector>

namespace inkline {

// A run of frames one task renders: the frames of the job's list from `first` to `last`.
struct FrameChunk {
    double first = 0.0;
    double last = 0.0;
    std::string job;  // the engine's id of the array that last ran it
};

// Everything the farm keeps of a render it submitted, written in the job's folder, so that
// each task, the check and later commands (status, resume, cancel) read the same.
struct FarmJob {
    std::string engine = "slurm";
    std::string folder;  // the job's own folder: its record, task logs and states
    std::string scene;   // absolute
    // Where the tasks run: the folder the job was submitted from, so that paths a scene gives
    // relative to it are found as in a render there.
    std::string workFolder;
    std::string pattern;  // the pictures' output pattern, absolute, with '#'
    double start = 1.0, end = 1.0, by = 1.0;
    std::vector<std::string> renderArguments;  // passed to every task's render as they stand
    std::vector<FrameChunk> chunks;            // task i + 1 renders chunks[i]
    FarmResources resources;
    bool movie = false;
    double movieRate = 24.0;  // frames per second of the movie
    std::string check;        // the engine's id of the check job

    // The frames of the whole render.
    std::vector<double> frames() const;
    // The frames of chunk `index` (0-based).
    std::vector<double> chunkFrames(size_t index) const;
    // Every array id the chunks ran in, first submitted first.
    std::vector<std::string> arrays() const;
};

// A frame number as the command line and the record write it: "12", "12.5".
std::string frameNumberText(double frame);

// Splits the frames into chunks of `size` frames (the last one may be shorter).
std::vector<FrameChunk> chunkFrames(const std::vector<double>& frames, int size);

// The chunk size that makes a task about `seconds` long when one frame takes `frameSeconds`:
// at least one frame.
int chunkSizeForSeconds(double seconds, double frameSeconds);

// The render command of chunk `index`: renders only the frames not already complete, on the
// task's CPUs.
std::vector<std::string> chunkRenderCommand(const FarmJob& job, const std::string& renderProgram,
                                            size_t index, int threads);

// The record's file in a job folder.
std::string farmJobFile(const std::string& folder);

// Writes the record into its folder (through a temporary file renamed into place, so a reader
// never sees half of it); false with the reason in `error`.
bool saveFarmJob(const FarmJob& job, std::string& error);
// Reads the record of a job folder.
std::optional<FarmJob> loadFarmJob(const std::string& folder, std::string& error);

// Jobs are found by the engine's id through a folder of small files, one per job, holding the
// job folder's path: $INKLINE_FARM_JOBS, else $XDG_STATE_HOME/inkline-farm/jobs, else
// ~/.local/state/inkline-farm/jobs.
std::string farmJobIndexFolder();
bool indexFarmJob(const FarmJob& job, const std::string& id, std::string& error);
// The folder of a job given by its engine id or by its folder's path.
std::optional<std::string> findFarmJob(const std::string& idOrFolder, std::string& error);

}  // namespace inkline

#endif
