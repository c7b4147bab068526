#ifndef INKLINE_BENCH_LINEQUALITY_FLICKER_H
#define INKLINE_BENCH_LINEQUALITY_FLICKER_H

#include "bench/lineQuality/inkImage.h"
#include "bench/lineQuality/lineMetrics.h"

#include <vector>

namespace inkline::quality {

// What the flicker measure needs of one frame of a camera move.
struct MotionFrame {
    InkCoverage ink;                      // the picture's ink
    std::vector<LineSample> trueVisible;  // the visible true lines the shader draws
    std::vector<Point2> runEnds;          // where the drawn lines end
};

struct FlickerTolerances {
    // Ink farther than this from the other frame's ink is new (or gone).
    double newInk = 1.5;
    // New ink is the silhouette's own motion when it lies on a true line of its frame that came
    // nearer by as much as the ink did (less this slack: pixel centres against line samples).
    double onLine = 2.5;
    double motionSlack = 1.0;
    // Popped ink of one 8-connected group at least this large (px) is a pop event.
    double eventInk = 10.0;
    // A line end with no end of the other frame this close has jumped.
    double endJump = 4.0;
};

struct PairFlicker {
    double poppedInk = 0.0;  // px that appeared or went beyond the true lines' motion
    double meanInk = 0.0;    // the two frames' mean ink, px
    int events = 0;
    double largestPop = 0.0;  // px of the largest 8-connected group of popped ink
    int ends = 0;             // line ends of both frames
    int jumpedEnds = 0;
    PixelGrid<unsigned char> popped;  // 1 where ink popped in or out
    double poppedPercent() const { return meanInk > 0.0 ? 100.0 * poppedInk / meanInk : 0.0; }
};

struct Flicker {
    std::vector<PairFlicker> pairs;
    double medianPoppedPercent = 0.0;
    int events = 0;
    double largestPop = 0.0;
    double jumpedEndPercent = 0.0;
};

PairFlicker measurePair(const MotionFrame& a, const MotionFrame& b,
                        const FlickerTolerances& tolerances);
// Every consecutive pair of the frames.
Flicker measureFlicker(const std::vector<MotionFrame>& frames, const FlickerTolerances& tolerances);

}  // namespace inkline::quality

#endif
