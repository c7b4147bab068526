/*
 * Keeps a farm job's record as a text file of `key value` lines, splits frame lists into chunks,
 * builds the render command of a chunk and finds a job's folder from an engine id. Saving and
 * loading mirror each other: a key written by one needs a branch in the other, because a line with
 * an unknown key makes the whole load fail. Free text passes through the escaping pair, so that a
 * value stays on its own line. A chunk holds only its first and last frame; the frames between are
 * worked out again from the job's range.
 */
#include "farmJob.h"

#include "stagedText.h"

#include <host/render.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace inkline {

namespace fs = std::filesystem;

namespace {

// A record's value on one line: backslashes and line breaks escaped.
std::string escaped(const std::string& value) {
    std::string text;
    for (const char c : value) {
        // The backslash is doubled too, so that a value holding a real backslash followed by `n`
        // does not come back as a line break.
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

// Undoes `escaped` from left to right: after a backslash, `n` gives a line break and another
// character stands for itself. A single backslash at the very end is kept.
std::string unescaped(const std::string& text) {
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            value += text[i] == 'n' ? '\n' : text[i];
        } else {
            value += text[i];
        }
    }
    return value;
}

// Takes the text only when strtod reads it to its end, so `12x`, an empty text, `inf` and `nan`
// are refused. `value` is overwritten even then, so a caller has to drop it when this gives false.
bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

}  // namespace

std::string frameNumberText(double frame) {
    char text[32];
    // `%g` drops trailing zeros, which makes 12.0 `12`, and 15 digits hide the binary tail of a
    // number such as 0.1. The longest result has 22 characters, so the buffer holds it.
    std::snprintf(text, sizeof text, "%.15g", frame);
    return text;
}

std::vector<double> FarmJob::frames() const { return host::frameList(start, end, by); }

std::vector<double> FarmJob::chunkFrames(size_t index) const {
    std::vector<double> result;
    // An index past the last chunk gives an empty list, where `chunkRenderCommand` throws.
    if (index >= chunks.size()) return result;
    for (const double frame : frames())
        if (frame >= chunks[index].first && frame <= chunks[index].last) result.push_back(frame);
    return result;
}

std::vector<std::string> FarmJob::arrays() const {
    std::vector<std::string> ids;
    // Ids come in the order the chunks first name them, once each; a chunk without an id is passed
    // over.
    for (const FrameChunk& chunk : chunks)
        if (!chunk.job.empty() && std::find(ids.begin(), ids.end(), chunk.job) == ids.end())
            ids.push_back(chunk.job);
    return ids;
}

std::vector<FrameChunk> chunkFrames(const std::vector<double>& frames, int size) {
    std::vector<FrameChunk> chunks;
    // A size below 1 counts as 1, as a step of 0 would never end the loop. Frames 1 to 25 in tens
    // give 1-10, 11-20 and 21-25: the last chunk starts at i = 20, and min(25, 30) - 1 picks the
    // last frame. No frames give no chunks.
    const size_t step = static_cast<size_t>(std::max(1, size));
    for (size_t i = 0; i < frames.size(); i += step)
        chunks.push_back({frames[i], frames[std::min(frames.size(), i + step) - 1], ""});
    return chunks;
}

int chunkSizeForSeconds(double seconds, double frameSeconds) {
    // Written as a negation so that NaN also ends here, as well as zero and negative times.
    if (!(frameSeconds > 0.0)) return 1;
    const double frames = std::floor(seconds / frameSeconds);
    // 600 seconds at 45 a frame give 13 frames; 30 seconds at 45 give 0, raised to 1. The upper
    // bound is applied before the cast, since a double too large for an int has no defined
    // conversion.
    return frames < 1.0 ? 1 : frames > 1e6 ? 1000000 : static_cast<int>(frames);
}

std::vector<std::string> chunkRenderCommand(const FarmJob& job, const std::string& renderProgram,
                                            size_t index, int threads) {
    std::vector<std::string> argv = {renderProgram};
    argv.insert(argv.end(), job.renderArguments.begin(), job.renderArguments.end());
    // The farm's own settings come last, where the command takes the last of an option given
    // twice.
    const FrameChunk& chunk = job.chunks.at(index);
    // For the chunk 11-20 of a job with step 1 and `threads` 0, this adds `--threads 1 -s 11 -e 20
    // -b 1`. Each word is an argument of its own, so paths with spaces need no quoting.
    argv.insert(argv.end(), {"--skip-existing", "--threads", std::to_string(std::max(1, threads)),
                             "-s", frameNumberText(chunk.first), "-e", frameNumberText(chunk.last),
                             "-b", frameNumberText(job.by), "-o", job.pattern, "--", job.scene});
    return argv;
}

std::string farmJobFile(const std::string& folder) { return folder + "/job.farm"; }

bool saveFarmJob(const FarmJob& job, std::string& error) {
    // The job's folder is not written: `loadFarmJob` sets it from the folder it is asked to read.
    // The first line names the format and its version, and the load compares it whole.
    std::ostringstream out;
    out << "inkline-farm 1\n"
        << "engine " << escaped(job.engine) << "\n"
        << "scene " << escaped(job.scene) << "\n"
        << "work-folder " << escaped(job.workFolder) << "\n"
        << "pattern " << escaped(job.pattern) << "\n"
        << "frames " << frameNumberText(job.start) << " " << frameNumberText(job.end) << " "
        << frameNumberText(job.by) << "\n"
        << "cpus " << job.resources.cpus << "\n"
        << "memory " << escaped(job.resources.memory) << "\n"
        << "partition " << escaped(job.resources.partition) << "\n"
        << "max-running " << job.resources.maxRunning << "\n"
        << "movie " << (job.movie ? 1 : 0) << " " << frameNumberText(job.movieRate) << "\n"
        << "check " << escaped(job.check) << "\n";
    for (const std::string& licence : job.resources.licences)
        out << "licence " << escaped(licence) << "\n";
    for (const std::string& argument : job.renderArguments)
        out << "argument " << escaped(argument) << "\n";
    // The id comes last because it may be empty; the line then ends in a space.
    for (const FrameChunk& chunk : job.chunks)
        out << "chunk " << frameNumberText(chunk.first) << " " << frameNumberText(chunk.last) << " "
            << escaped(chunk.job) << "\n";
    return writeStagedText(farmJobFile(job.folder), out.str(), error);
}

std::optional<FarmJob> loadFarmJob(const std::string& folder, std::string& error) {
    const std::string path = farmJobFile(folder);
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the job's record: " + std::strerror(errno);
        return std::nullopt;
    }
    FarmJob job;
    job.folder = folder;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Only the first space separates, so values may hold spaces. A line without one is all
        // key, with an empty value.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream words(value);
        bool good = true;
        if (lineNumber == 1) {
            good = line == "inkline-farm 1";
        } else if (key == "engine") {
            job.engine = unescaped(value);
        } else if (key == "scene") {
            job.scene = unescaped(value);
        } else if (key == "work-folder") {
            job.workFolder = unescaped(value);
        } else if (key == "pattern") {
            job.pattern = unescaped(value);
        } else if (key == "frames") {
            std::string a, b, c;
            words >> a >> b >> c;
            // A missing word leaves its string empty, which `parseNumber` refuses.
            good = parseNumber(a, job.start) && parseNumber(b, job.end) && parseNumber(c, job.by);
        } else if (key == "cpus") {
            good = static_cast<bool>(words >> job.resources.cpus);
        } else if (key == "memory") {
            job.resources.memory = unescaped(value);
        } else if (key == "partition") {
            job.resources.partition = unescaped(value);
        } else if (key == "max-running") {
            good = static_cast<bool>(words >> job.resources.maxRunning);
        } else if (key == "movie") {
            int on = 0;
            std::string rate;
            good = static_cast<bool>(words >> on >> rate) && parseNumber(rate, job.movieRate);
            job.movie = on != 0;
        } else if (key == "check") {
            job.check = unescaped(value);
        } else if (key == "licence") {
            job.resources.licences.push_back(unescaped(value));
        } else if (key == "argument") {
            job.renderArguments.push_back(unescaped(value));
        } else if (key == "chunk") {
            std::string first, last, id;
            words >> first >> last;
            // The rest of the line still starts with the space before the id, which is cut below:
            // from `chunk 1 10 4711` it reads ` 4711` and keeps `4711`. An empty rest is left
            // alone, because `substr(1)` throws on an empty string.
            std::getline(words, id);
            FrameChunk chunk;
            good = parseNumber(first, chunk.first) && parseNumber(last, chunk.last);
            chunk.job = unescaped(id.empty() ? id : id.substr(1));
            job.chunks.push_back(chunk);
        } else {
            // Blank lines end here too, as their key is empty.
            good = false;
        }
        if (!good) {
            error = path + ":" + std::to_string(lineNumber) + ": not a line of a farm job record";
            return std::nullopt;
        }
    }
    // These are the fields a render cannot do without; other keys left out of the record keep the
    // defaults of `FarmJob`.
    if (lineNumber == 0 || job.chunks.empty() || job.pattern.empty() || job.scene.empty()) {
        error = path + ": the job's record is incomplete";
        return std::nullopt;
    }
    return job;
}

std::string farmJobIndexFolder() {
    // A variable that is set but empty counts as unset, here and for the next one.
    if (const char* folder = std::getenv("INKLINE_FARM_JOBS"); folder && *folder) return folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/inkline-farm/jobs";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/inkline-farm/jobs";
}

bool indexFarmJob(const FarmJob& job, const std::string& id, std::string& error) {
    const std::string folder = farmJobIndexFolder();
    std::error_code made;
    // A folder that already exists is no error.
    fs::create_directories(folder, made);
    if (made) {
        error = folder + ": cannot make the folder of job ids: " + made.message();
        return false;
    }
    // The engine's name is part of the file name (`slurm-4711`), so that equal ids of two engines
    // stay apart.
    return writeStagedText(folder + "/" + job.engine + "-" + id, job.folder + "\n", error);
}

std::optional<std::string> findFarmJob(const std::string& idOrFolder, std::string& error) {
    std::error_code ignored;
    // The folder is tried first: a folder called `4711` that holds a record wins over the job with
    // that id.
    if (fs::is_regular_file(farmJobFile(idOrFolder), ignored))
        return fs::absolute(idOrFolder, ignored).string();
    // Only digits go further, which keeps slashes and dots out of the file name built from the id
    // below.
    if (idOrFolder.empty() || idOrFolder.find_first_not_of("0123456789") != std::string::npos) {
        error = idOrFolder + ": neither a job id nor a job folder (one holding job.farm)";
        return std::nullopt;
    }
    // An id does not tell its engine, so each known one is tried and the first with an entry wins.
    // The folder is given as recorded, without a look at whether it still exists.
    for (const std::string& engine : farmEngineNames()) {
        std::ifstream in(farmJobIndexFolder() + "/" + engine + "-" + idOrFolder);
        std::string folder;
        if (in && std::getline(in, folder) && !folder.empty()) return folder;
    }
    error = "job " + idOrFolder + ": not a job this user submitted (no record in " +
            farmJobIndexFolder() + ")";
    return std::nullopt;
}

}  // namespace inkline
