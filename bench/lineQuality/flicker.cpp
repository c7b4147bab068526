/*
 * Measures how much ink jumps between consecutive frames of a camera move. For each pair, distance
 * fields are built from both frames' ink and true lines, and core ink far from the other frame's
 * ink is marked as popped unless a true line moved along with it. The marked pixels are then
 * grouped into events, and line ends are matched between the frames. The pair results are finally
 * gathered into totals, a median and a percentage for the whole sequence.
 */
#include "bench/lineQuality/flicker.h"

#include <algorithm>
#include <limits>

namespace inkline::quality {

namespace {

// Ink of at least this coverage is a line's core.
constexpr float kSolidInk = 0.5f;

// Distances from a pixel to one frame's core ink and to its visible true lines.
struct Fields {
    DistanceField ink;
    DistanceField line;
};

Fields fieldsOf(const MotionFrame& frame, double reach) {
    Fields fields{DistanceField(frame.ink.width, frame.ink.height, reach),
                  DistanceField(frame.ink.width, frame.ink.height, reach)};
    fields.ink.addInk(frame.ink, kSolidInk);
    for (const LineSample& s : frame.trueVisible) fields.line.addPoint(s.at);
    return fields;
}

// Marks the ink of `to` that is not near the ink of `from` and that the true lines' motion
// from `from` to `to` does not explain; gives its amount.
double markPopped(const MotionFrame& to, const Fields& fromFields, const Fields& toFields,
                  const FlickerTolerances& t, PixelGrid<unsigned char>& popped,
                  InkCoverage& weights) {
    double amount = 0.0;
    for (int r = 0; r < to.ink.height; ++r) {
        for (int c = 0; c < to.ink.width; ++c) {
            // The faint edge of a line changes with every sub-pixel move; its core does not.
            const float cover = to.ink.at(c, r);
            if (cover < kSolidInk) continue;
            const double fromInk = fromFields.ink.at(c, r);
            if (fromInk <= t.newInk) continue;
            const double toLine = toFields.line.at(c, r);
            // Example with the default tolerances: ink 3 px from the old ink, on a line now 1 px
            // away that was 3.5 px away. The line came 2.5 px nearer, and with the slack of 1 that
            // makes 3.5, at least 3, so the ink is explained by motion.
            const bool lineMoved =
                toLine <= t.onLine && fromFields.line.at(c, r) - toLine + t.motionSlack >= fromInk;
            if (lineMoved) continue;
            amount += cover;
            popped.at(c, r) = 1;
            weights.at(c, r) += cover;
        }
    }
    return amount;
}

int endsWithoutPartner(const std::vector<Point2>& ends, const std::vector<Point2>& others,
                       double reach) {
    NearestIndex index(reach);
    for (const Point2& p : others) index.addPoint(p);
    int jumped = 0;
    // The negated test also counts a distance that compares false with everything, such as NaN, as
    // no partner.
    for (const Point2& p : ends)
        if (!(index.nearest(p) <= reach)) ++jumped;
    return jumped;
}

}  // namespace

// Both frames must have the same picture size, since the pixels of one look up the fields of the
// other and both write into grids of a's size.
PairFlicker measurePair(const MotionFrame& a, const MotionFrame& b,
                        const FlickerTolerances& tolerances) {
    // With the default tolerances this is 4 * 2.5 = 10 px, well beyond both thresholds the
    // distances are compared with.
    const double reach = 4.0 * std::max(tolerances.newInk, tolerances.onLine);
    const Fields fieldsA = fieldsOf(a, reach), fieldsB = fieldsOf(b, reach);
    InkCoverage weights(a.ink.width, a.ink.height, 0.0f);
    PairFlicker pair;
    pair.popped = PixelGrid<unsigned char>(a.ink.width, a.ink.height, 0);
    // The first call finds ink that appeared in b, the second ink of a that is gone. Both mark the
    // same grid, so touching pixels of either sort form one group.
    pair.poppedInk = markPopped(b, fieldsA, fieldsB, tolerances, pair.popped, weights) +
                     markPopped(a, fieldsB, fieldsA, tolerances, pair.popped, weights);
    pair.meanInk = 0.5 * (totalInk(a.ink) + totalInk(b.ink));
    for (const double group : connectedWeights(pair.popped, weights)) {
        if (group >= tolerances.eventInk) ++pair.events;
        // Groups too small to be an event still count here, so largestPop can be above zero while
        // events is 0.
        pair.largestPop = std::max(pair.largestPop, group);
    }
    pair.ends = static_cast<int>(a.runEnds.size() + b.runEnds.size());
    pair.jumpedEnds = endsWithoutPartner(b.runEnds, a.runEnds, tolerances.endJump) +
                      endsWithoutPartner(a.runEnds, b.runEnds, tolerances.endJump);
    return pair;
}

Flicker measureFlicker(const std::vector<MotionFrame>& frames,
                       const FlickerTolerances& tolerances) {
    Flicker flicker;
    std::vector<double> percents;
    int ends = 0, jumped = 0;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list. Fewer than
    // two frames give no pairs.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        flicker.pairs.push_back(measurePair(frames[i], frames[i + 1], tolerances));
        const PairFlicker& pair = flicker.pairs.back();
        percents.push_back(pair.poppedPercent());
        flicker.events += pair.events;
        flicker.largestPop = std::max(flicker.largestPop, pair.largestPop);
        ends += pair.ends;
        jumped += pair.jumpedEnds;
    }
    flicker.medianPoppedPercent = median(percents);
    // Pooled over all pairs, not averaged: 1 jumped of 2 ends and 0 of 8 give 10 percent, where a
    // mean of the pairs would give 25.
    flicker.jumpedEndPercent = ends > 0 ? 100.0 * jumped / ends : 0.0;
    return flicker;
}

}  // namespace inkline::quality
