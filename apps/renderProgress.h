#ifndef INKLINE_APPS_RENDERPROGRESS_H
#define INKLINE_APPS_RENDERPROGRESS_H

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace inkline {

// The render's progress on standard error. On a terminal: one line redrawn in place with a bar
// for the frame and one for the whole range, the elapsed and the estimated remaining time,
// and a line for each written frame. Elsewhere (a log, a pipe): only the line for each written
// frame, so logs hold one line per frame. The redrawn line always fits the terminal's width,
// read at each redraw, leaving out the less useful parts first: a line that wrapped could no
// longer be redrawn in place.
class RenderProgress {
public:
    // `columns` gives the terminal's width in characters.
    RenderProgress(std::ostream& out, bool terminal, std::function<int()> columns);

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
    std::function<int()> columns_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};

// The width of the terminal behind a file descriptor; failing that, $COLUMNS; failing that, 80.
int terminalColumns(int descriptor);

}  // namespace inkline

#endif
