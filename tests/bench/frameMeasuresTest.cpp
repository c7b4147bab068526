/*
 * Checks the figures that compare drawn ink with the true lines, first within one frame and then
 * between neighbouring frames. Small drawings are built from point lists and rasterised, and their
 * true lines are sampled every half pixel. The single-frame tests pass both to measureFrame; the
 * flicker tests bundle them into a MotionFrame and compare two at a time. The shapes are simple
 * enough for the expected shares and counts to be worked out by hand.
 */
#include "bench/lineQuality/flicker.h"
#include "bench/lineQuality/frameMeasures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace inkline::quality;

// Each line becomes a stroke of its own with a single run. A run of n points has n - 1 segment
// widths, so a line needs at least one point.
Drawing drawingOf(const std::vector<std::vector<Point2>>& lines, double width = 2.0) {
    Drawing drawing;
    drawing.width = 100;
    drawing.height = 80;
    for (const auto& line : lines) {
        DrawnRun run;
        run.points = line;
        run.segmentWidths.assign(line.size() - 1, width);
        drawing.strokes.push_back({run});
        drawing.pointCount += line.size();
    }
    return drawing;
}

std::vector<LineSample> along(const std::vector<Point2>& line) { return samplesAlong(line, 0.5); }

// The two lines are equally long, 80 px, and 40 px apart, so each carries the same ink and neither
// is near enough to be taken for the other.
const std::vector<Point2> upperLine{{10, 20}, {90, 20}};
const std::vector<Point2> lowerLine{{10, 60}, {90, 60}};

// A frame whose true lines are the upper line, visible, and the lower one, hidden.
TrueLines twoLines() {
    TrueLines truth;
    truth.kinds[int(LineKind::Contour)].visible = along(upperLine);
    truth.kinds[int(LineKind::Contour)].hidden = along(lowerLine);
    return truth;
}

TEST(FrameMeasures, InkOnTheHiddenLineIsHiddenInkAndMissesTheVisibleOne) {
    const TrueLines truth = twoLines();
    // With both lines drawn, half the ink lies on the hidden line: the hidden share and the
    // precision are 0.5, while recall stays 1 because the visible line is fully covered.
    struct Case {
        const char* name;
        Drawing drawing;
        double hiddenShare, recall, precision;
    };
    const Case cases[] = {
        {"the visible line drawn", drawingOf({upperLine}), 0.0, 1.0, 1.0},
        {"the hidden line drawn", drawingOf({lowerLine}), 1.0, 0.0, 0.0},
        {"both drawn", drawingOf({upperLine, lowerLine}), 0.5, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        const InkCoverage ink = rasteriseDrawing(c.drawing);
        // The same truth serves as both of the truth arguments, so the Picture and Drawing figures
        // for hidden ink must agree.
        const FrameFigures figures = measureFrame(c.drawing, ink, truth, truth, {}, {});
        EXPECT_NEAR(figures.hiddenInkPicture / figures.inkPicture, c.hiddenShare, 0.02) << c.name;
        EXPECT_NEAR(figures.hiddenInkDrawing, figures.hiddenInkPicture, 1e-9) << c.name;
        EXPECT_EQ(figures.strayInkPicture, 0.0) << c.name;
        EXPECT_NEAR(figures.contourRecall, c.recall, 0.01) << c.name;
        EXPECT_NEAR(figures.precision, c.precision, 0.01) << c.name;
    }
}

TEST(FrameMeasures, InkFarFromEveryTrueLineIsStray) {
    // Runs midway between the true lines, 20 px from either, so its ink belongs to neither and
    // must not count as hidden.
    const Drawing drawing = drawingOf({{{10, 40}, {90, 40}}});
    const InkCoverage ink = rasteriseDrawing(drawing);
    const FrameFigures figures = measureFrame(drawing, ink, twoLines(), twoLines(), {}, {});
    EXPECT_NEAR(figures.strayInkPicture, figures.inkPicture, 1e-9);
    EXPECT_EQ(figures.hiddenInkPicture, 0.0);
}

TEST(FrameMeasures, WidthsAreThoseOfTheLongestRun) {
    Drawing drawing = drawingOf({{{10, 10}, {20, 10}}, {{10, 30}, {40, 30}, {70, 30}}});
    // The first run is 10 px long and the second 60 px. The widest segment, 3.0, is in the short
    // run, so it may show in widthMax but not in the longest run's figures.
    drawing.strokes[0][0].segmentWidths = {3.0};
    drawing.strokes[1][0].segmentWidths = {1.5, 2.5};
    const FrameFigures figures =
        measureFrame(drawing, rasteriseDrawing(drawing), twoLines(), twoLines(), {}, {});
    EXPECT_EQ(figures.longestRunWidthMin, 1.5);
    EXPECT_EQ(figures.longestRunWidthMax, 2.5);
    EXPECT_EQ(figures.widthMin, 1.5);
    EXPECT_EQ(figures.widthMax, 3.0);
    EXPECT_EQ(figures.drawingPoints, 5u);
}

// The samples of all the true lines go into one list, so a frame does not record which line a
// sample came from.
MotionFrame frameOf(const std::vector<std::vector<Point2>>& drawn,
                    const std::vector<std::vector<Point2>>& trueLines) {
    const Drawing drawing = drawingOf(drawn);
    MotionFrame frame;
    frame.ink = rasteriseDrawing(drawing);
    for (const auto& line : trueLines) {
        const std::vector<LineSample> samples = along(line);
        frame.trueVisible.insert(frame.trueVisible.end(), samples.begin(), samples.end());
    }
    frame.runEnds = runEnds(drawing);
    return frame;
}

std::vector<Point2> shifted(const std::vector<Point2>& line, double dx, double dy) {
    std::vector<Point2> moved;
    for (const Point2& p : line) moved.push_back({p.x + dx, p.y + dy});
    return moved;
}

TEST(Flicker, InkThatMovesWithItsTrueLineDoesNotPop) {
    const MotionFrame first = frameOf({upperLine}, {upperLine});
    const PairFlicker same = measurePair(first, first, {});
    EXPECT_EQ(same.poppedInk, 0.0);
    EXPECT_EQ(same.events, 0);
    EXPECT_EQ(same.jumpedEnds, 0);
    // Ends are counted over both frames: one run with two ends in each gives 4.
    EXPECT_EQ(same.ends, 4);

    for (const double step : {0.3, 1.7, 3.0}) {
        // The line slides along itself as well as across: a step of 3.0 moves it by 1.2 px in x
        // and 3.0 px in y. Drawn and true line move together, so nothing may count as popped.
        const std::vector<Point2> line = shifted(upperLine, 0.4 * step, step);
        const PairFlicker pair = measurePair(first, frameOf({line}, {line}), {});
        EXPECT_EQ(pair.poppedInk, 0.0) << step;
        EXPECT_EQ(pair.events, 0) << step;
    }
}

TEST(Flicker, AStrokeOfOneFrameAndAnEndThatJumpsAreCounted) {
    const std::vector<Point2> piece{{40, 60}, {60, 60}};
    // The lower true line is there in both frames; only the second draws a piece of it.
    const MotionFrame first = frameOf({upperLine}, {upperLine, lowerLine});
    const MotionFrame second = frameOf({upperLine, piece}, {upperLine, lowerLine});
    const PairFlicker pair = measurePair(first, second, {});
    // The piece lies well away from the upper line, so the difference in total ink is exactly the
    // piece's own ink. Its two ends are the jumped ends below.
    EXPECT_NEAR(pair.poppedInk, totalInk(second.ink) - totalInk(first.ink), 1e-3);
    EXPECT_EQ(pair.events, 1);
    EXPECT_EQ(pair.jumpedEnds, 2);

    // The same line with one end 10 px further along.
    const MotionFrame longer = frameOf({{{10, 20}, {99, 20}}}, {{{10, 20}, {99, 20}}});
    const PairFlicker grown = measurePair(first, longer, {});
    EXPECT_EQ(grown.jumpedEnds, 2) << "the old end and the new one have no partner";
    EXPECT_EQ(grown.events, 0) << "the line grows with its true line";

    // Four frames make three pairs. The first pair is still, the piece appears in the second and
    // goes in the third, which gives 0 + 1 + 1 events.
    const Flicker orbit = measureFlicker({first, first, second, first}, {});
    ASSERT_EQ(orbit.pairs.size(), 3u);
    EXPECT_EQ(orbit.events, 2);
    // The still pair sorts lowest with 0 percent, so the median of the three falls on a pair in
    // which the piece comes or goes.
    EXPECT_NEAR(orbit.medianPoppedPercent, orbit.pairs[1].poppedPercent(), 1e-12);
}

}  // namespace
