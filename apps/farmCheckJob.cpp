/*
 * Runs the check that closes a farm job: it sweeps leftovers, judges the frames, writes the
 * contact sheet and, if asked for, the movie, then records a one-line verdict in the job's folder.
 * Thumbnails are taken while judgeFrames() decodes, so the pictures are read once for both. The
 * movie reads them a second time and is tried only when all frames are complete. Failing to write
 * the sheet or the movie is reported but leaves the exit status alone; failing to write the
 * verdict does not.
 */
#include "farmCheck.h"
#include "farmCommands.h"

#include "processRun.h"
#include "stagedText.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include <unistd.h>

namespace inkline {

namespace {

constexpr unsigned kThumbnailWidth = 160;
constexpr unsigned kSheetColumns = 8;

const char* stateWord(FrameState state) {
    switch (state) {
        case FrameState::Complete:
            return "complete";
        case FrameState::Missing:
            return "missing";
        case FrameState::Unreadable:
            return "unreadable";
        case FrameState::WrongSize:
            return "wrong size";
    }
    return "";
}

// Whether a program is on PATH, as the shell would find it.
bool onPath(const std::string& program) {
    // An unset PATH falls back to the two usual folders. Empty entries are skipped, so the current
    // folder is not searched through them.
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Encodes the frames as an H.264 movie by feeding ffmpeg their pixels, so that no file name
// is read by ffmpeg's pattern rules and EXR frames come out as they look.
bool writeMovie(const std::vector<FrameJudgement>& frames, double rate, const std::string& path,
                std::string& error) {
    if (frames.empty()) return false;
    // Raw video carries no size of its own, so ffmpeg cuts the stream by the first frame's size.
    // The frames passed in must all share it, which holds when each one was judged Complete.
    const unsigned width = frames.front().width, height = frames.front().height;
    const std::vector<std::string> argv = {
        "ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo",
        "-pix_fmt", "rgba", "-s", std::to_string(width) + "x" + std::to_string(height),
        "-framerate", std::to_string(rate), "-i", "pipe:0",
        // The encoder wants an even size; black fills what alpha leaves clear.
        "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
        "-movflags", "+faststart", path};
    size_t next = 0;
    std::string readError;
    const ProcessResult result = runProcessFed(argv, [&](std::string& block) {
        // Returning false ends the input, both after the last frame and when a picture cannot be
        // read. The two are told apart afterwards by readError.
        if (next >= frames.size()) return false;
        host::Image image;
        if (!readFramePicture(frames[next++].path, image, readError)) return false;
        // The channels are 8-bit values held in 16-bit elements, so each becomes one byte: a
        // 1920x1080 frame makes a block of 8294400 bytes.
        block.resize(image.channels.size());
        for (size_t i = 0; i < image.channels.size(); ++i)
            block[i] = static_cast<char>(image.channels[i]);
        return true;
    });
    // This comes before the exit status because ffmpeg can end with status 0 on a stream that
    // stopped early, having encoded a shorter movie.
    if (!readError.empty()) {
        error = readError;
        return false;
    }
    if (!result.started || result.exitStatus != 0) {
        const std::string why = result.error.substr(0, result.error.find('\n'));
        error = "ffmpeg failed" + (why.empty() ? std::string() : ": " + why);
        return false;
    }
    return true;
}

}  // namespace

int checkFarmJob(const std::string& folder, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<FarmJob> job = loadFarmJob(folder, error);
    if (!job) {
        err << "inkline-farm: " << error << std::endl;
        return kExitError;
    }
    const std::vector<double> frames = job->frames();
    for (const std::string& path : sweepStagedFiles(job->pattern, frames))
        out << "removed a staged leftover: " << path << std::endl;

    // Indexed like frames: one slot per frame, empty until its picture decodes.
    std::vector<host::Image> thumbnails(frames.size());
    const std::vector<FrameJudgement> judged =
        judgeFrames(job->pattern, frames, [&](size_t i, const host::Image& image) {
            // Only the reduced copy is kept, so memory grows by a thumbnail per frame and not by a
            // full picture.
            thumbnails[i] = thumbnail(image, kThumbnailWidth);
        });
    size_t complete = 0;
    for (const FrameJudgement& frame : judged) {
        if (frame.state == FrameState::Complete) {
            ++complete;
        } else {
            out << stateWord(frame.state) << ": " << frame.reason << std::endl;
        }
    }
    const bool whole = complete == frames.size();
    // Where frames are wrong, their slots stay empty, so the sheet shows the gaps.
    for (size_t i = 0; i < judged.size(); ++i)
        if (judged[i].state != FrameState::Complete) thumbnails[i] = host::Image();
    const std::string stem = sequenceStem(job->pattern);
    const host::Image sheet = contactSheet(thumbnails, kSheetColumns);
    if (sheet.width > 0) {
        if (host::writePng(stem + ".contact.png", sheet, &error)) {
            out << "contact sheet: " << stem << ".contact.png" << std::endl;
        } else {
            out << "no contact sheet: " << error << std::endl;
        }
    }
    if (job->movie) {
        if (!whole) {
            out << "no movie: frames are missing or broken" << std::endl;
        } else if (!onPath("ffmpeg")) {
            out << "no movie: ffmpeg is not installed" << std::endl;
        } else if (writeMovie(judged, job->movieRate, stem + ".mp4", error)) {
            out << "movie: " << stem << ".mp4" << std::endl;
        } else {
            out << "no movie: " << error << std::endl;
        }
    }
    std::ostringstream verdict;
    verdict << (whole ? "complete" : "incomplete") << ": " << complete << " of " << frames.size()
            << " frames complete";
    // Any complete frame will do for the size, since judgeFrames() leaves Complete only on those
    // of the common size.
    const auto sized = std::find_if(judged.begin(), judged.end(), [](const FrameJudgement& f) {
        return f.state == FrameState::Complete;
    });
    if (sized != judged.end()) verdict << ", " << sized->width << "x" << sized->height;
    out << verdict.str() << std::endl;
    // showFarmStatus() reads this file back once the check is no longer queued or running.
    if (!writeStagedText(folder + "/verdict", verdict.str() + "\n", error)) {
        out << error << std::endl;
        return kExitError;
    }
    return whole ? kExitOk : kExitError;
}

}  // namespace inkline
