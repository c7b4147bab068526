#ifndef INKLINE_APPS_RENDERPROGRESS_H
#define INKLINE_APPS_RENDERPROGRESS_H

#include <chrono>
#include <ostream>
#include <string>

namespace inkline {

// The render's progress on standard error. On a terminal: one line redrawn in place with a bar
// for the frame and one for the whole range, the elapsed and the estimated remaining time,
// and a line for each written frame. Elsewhere (a log, a pipe): only the line for each written
// frame, so logs hold one line per frame.
class RenderProgress {
public:
    RenderProgress(std::ostream& out, bool terminal);

    // How far the render is: frame `frameIndex` of `frameCount` (from 0), `frameDone` of it
    // (0 to 1).
    void update(int frameIndex, int frameCount, double frameDone, double frame);
    void frameWritten(int frameIndex, int frameCount, double frame, const std::string& path);
    // Removes the redrawn line, before other output.
    void clearLine();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    bool terminal_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};

}  // namespace inkline

#endif
