/*
 * Draws progress as one status line that each redraw erases and writes again, and reports finished
 * frames as lasting lines. Elapsed and remaining times count from the object's construction, so it
 * belongs at the start of rendering. update does nothing off a terminal, while frameWritten writes
 * everywhere. clearLine has to come before other output to the same terminal, which would
 * otherwise run on from the status line.
 */
#include "renderProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace inkline {

namespace {

constexpr int kBarWidth = 20;
// The line is redrawn at most this often, except at a frame's start and end.
constexpr std::chrono::milliseconds kRedrawInterval(100);
// Return to the line's start and clear it.
const char* const kClearLine = "\r\033[K";

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string bar(double fraction) {
    // Cut down, not rounded, so the bar is full only at 1.0: 0.99 fills 19 of 20 cells. The clamp
    // keeps the count of empty cells from going negative, which the cast would turn into a huge
    // size.
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kBarWidth);
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(kBarWidth - filled), '.') + "]";
}

std::string clock(double seconds) {
    // Minutes are not split into hours: 3725 seconds read 62:05.
    const long total = static_cast<long>(std::lround(std::max(0.0, seconds)));
    std::ostringstream text;
    text << std::setw(2) << std::setfill('0') << total / 60 << ":" << std::setw(2)
         << std::setfill('0') << total % 60;
    return text.str();
}

std::string frameText(double frame) {
    std::ostringstream text;
    text << frame;
    return text.str();
}

// The most useful line that fits in `width` characters: each wider form leaves out one more
// part, and what still does not fit is cut.
std::string fitted(const std::vector<std::string>& forms, int width) {
    // Needs at least one form, longest first.
    const size_t room = static_cast<size_t>(std::max(width, 1));
    for (const std::string& form : forms)
        if (form.size() <= room) return form;
    return forms.back().substr(0, room);
}

}  // namespace

RenderProgress::RenderProgress(std::ostream& out, bool terminal, std::function<int()> columns)
    : out_(out), terminal_(terminal), columns_(std::move(columns)), start_(Clock::now()) {}

void RenderProgress::update(int frameIndex, int frameCount, double frameDone, double frame) {
    if (!terminal_ || frameCount < 1) return;
    const Clock::time_point now = Clock::now();
    if (frameDone > 0.0 && frameDone < 1.0 && now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    // Halfway through the third of ten frames this is (2 + 0.5) / 10 = 0.25; after 30 seconds the
    // time left is 30 / 0.25 - 30 = 90, shown as 01:30.
    const double overall = (frameIndex + frameDone) / frameCount;
    const double elapsed = seconds(now - start_);
    std::ostringstream percent, count;
    percent << std::setw(3) << static_cast<int>(frameDone * 100) << "%";
    // Counts finished frames, so the third of ten reads 2/10 until it is done.
    count << frameIndex + (frameDone >= 1.0 ? 1 : 0) << "/" << frameCount;
    const std::string frameName = "frame " + frameText(frame);
    const std::string left =
        "left " + (overall > 0.0 ? clock(elapsed / overall - elapsed) : std::string("--:--"));
    const std::string elapsedText = "elapsed " + clock(elapsed);
    // A terminal wraps a line that reaches its last column, so one column stays free.
    const int width = (columns_ ? columns_() : 80) - 1;
    // For frame 12 at 2/10 and times under 100 minutes, the first form takes 96 characters and the
    // second 69, so 80 columns get the second.
    const std::string line = fitted(
        {frameName + " " + bar(frameDone) + " " + percent.str() + "  all " + bar(overall) + " " +
             count.str() + "  " + elapsedText + "  " + left,
         frameName + " " + bar(frameDone) + " " + percent.str() + "  " + count.str() + "  " +
             elapsedText + "  " + left,
         frameName + " " + bar(frameDone) + " " + percent.str() + "  " + count.str() + "  " + left,
         frameName + " " + percent.str() + "  " + count.str() + "  " + left,
         frameName + " " + percent.str()},
        width);
    out_ << kClearLine << line << std::flush;
}

void RenderProgress::frameWritten(int frameIndex, int frameCount, double frame,
                                  const std::string& path) {
    if (terminal_) out_ << kClearLine;
    out_ << "frame " << frameText(frame) << " (" << frameIndex + 1 << "/" << frameCount
         << ") written to " << path << "  elapsed " << clock(seconds(Clock::now() - start_))
         << std::endl;
}

void RenderProgress::clearLine() {
    if (terminal_) out_ << kClearLine << std::flush;
}

int terminalColumns(int descriptor) {
    winsize size{};
    // Fails on a pipe or a file. In $COLUMNS, text that is no number becomes 0 through atoi and so
    // ends in 80.
    if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    const char* columns = std::getenv("COLUMNS");
    const int fromEnvironment = columns ? std::atoi(columns) : 0;
    return fromEnvironment > 0 ? fromEnvironment : 80;
}

}  // namespace inkline
