#include "renderProgress.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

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
    const int filled = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * kBarWidth);
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(kBarWidth - filled), '.') + "]";
}

std::string clock(double seconds) {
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

}  // namespace

RenderProgress::RenderProgress(std::ostream& out, bool terminal)
    : out_(out), terminal_(terminal), start_(Clock::now()) {}

void RenderProgress::update(int frameIndex, int frameCount, double frameDone, double frame) {
    if (!terminal_ || frameCount < 1) return;
    const Clock::time_point now = Clock::now();
    if (frameDone > 0.0 && frameDone < 1.0 && now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    const double overall = (frameIndex + frameDone) / frameCount;
    const double elapsed = seconds(now - start_);
    std::ostringstream line;
    line << kClearLine << "frame " << frameText(frame) << " " << bar(frameDone) << " "
         << std::setw(3) << static_cast<int>(frameDone * 100) << "%  all " << bar(overall) << " "
         << frameIndex + (frameDone >= 1.0 ? 1 : 0) << "/" << frameCount << "  elapsed "
         << clock(elapsed) << "  left " << (overall > 0.0 ? clock(elapsed / overall - elapsed)
                                                          : std::string("--:--"));
    out_ << line.str() << std::flush;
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

}  // namespace inkline
