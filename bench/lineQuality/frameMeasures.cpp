/*
 * Compares one frame's outlines, as a picture and as an SVG drawing, with the true lines of the
 * mesh. Ink pixels are sorted by whether they lie near a visible true line, a hidden one or none,
 * and the amounts are summed for the picture and for the rasterised drawing alike. The drawn runs
 * are also sampled and matched against the true lines in both directions, which gives recall and
 * precision. The same pass over the runs collects lengths, widths and sharp turns.
 */
#include "bench/lineQuality/frameMeasures.h"

#include <algorithm>
#include <limits>

namespace inkline::quality {

namespace {

void append(std::vector<LineSample>& to, const std::vector<LineSample>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

struct InkSplit {
    double total = 0.0, hidden = 0.0, stray = 0.0;
};

// Sums coverage and not pixels, so a half-covered pixel adds 0.5. Ink on visible lines has no sum
// of its own: it is total less hidden less stray.
InkSplit splitInk(const InkCoverage& ink, const std::vector<LineSample>& visible,
                  const std::vector<LineSample>& hidden, double tolerance) {
    const PixelGrid<InkPlace> places = placeInk(ink, visible, hidden, tolerance);
    InkSplit split;
    for (size_t p = 0; p < ink.values.size(); ++p) {
        split.total += ink.values[p];
        if (places.values[p] == InkPlace::OnHiddenLine) split.hidden += ink.values[p];
        if (places.values[p] == InkPlace::Stray) split.stray += ink.values[p];
    }
    return split;
}

}  // namespace

// Contours are always included; the other kinds only when the shader draws them.
std::vector<LineSample> drawnTrueLines(const TrueLines& truth, const DrawnKinds& drawn, Seen seen) {
    const auto of = [&](LineKind kind) -> const std::vector<LineSample>& {
        return seen == Seen::Visible ? truth.of(kind).visible : truth.of(kind).hidden;
    };
    // A copy, so that appending the other kinds leaves the truth unchanged.
    std::vector<LineSample> lines = of(LineKind::Contour);
    if (drawn.borders) append(lines, of(LineKind::Border));
    if (drawn.hardEdges) append(lines, of(LineKind::Hard));
    if (drawn.creases) append(lines, of(LineKind::Crease));
    return lines;
}

PixelGrid<InkPlace> placeInk(const InkCoverage& ink, const std::vector<LineSample>& visible,
                             const std::vector<LineSample>& hidden, double tolerance) {
    // Distances are only compared with the tolerance, so a reach of 1 px beyond it is enough to
    // tell near from far.
    DistanceField toVisible(ink.width, ink.height, tolerance + 1.0);
    DistanceField toHidden(ink.width, ink.height, tolerance + 1.0);
    for (const LineSample& s : visible) toVisible.addPoint(s.at);
    for (const LineSample& s : hidden) toHidden.addPoint(s.at);
    PixelGrid<InkPlace> places(ink.width, ink.height, InkPlace::NoInk);
    for (int r = 0; r < ink.height; ++r) {
        for (int c = 0; c < ink.width; ++c) {
            if (ink.at(c, r) <= 0.0f) continue;
            // Visible lines are tested first and win where both are near: at a tolerance of 2.5,
            // ink 2 px from a visible line and 1 px from a hidden one belongs to the visible one.
            places.at(c, r) = toVisible.at(c, r) <= tolerance  ? InkPlace::OnVisibleLine
                              : toHidden.at(c, r) <= tolerance ? InkPlace::OnHiddenLine
                                                               : InkPlace::Stray;
        }
    }
    return places;
}

std::vector<Point2> runEnds(const Drawing& drawing) {
    std::vector<Point2> ends;
    for (const DrawnRun* run : allRuns(drawing)) {
        // A run of one point has no length and so no ends.
        if (run->points.size() < 2) continue;
        // Closed means that the first and last points are equal exactly; a gap of any size gives
        // two ends.
        if (distance(run->points.front(), run->points.back()) == 0.0) continue;  // closed
        ends.push_back(run->points.front());
        ends.push_back(run->points.back());
    }
    return ends;
}

// Two truths come in because the crease angles may differ: ink placement and precision use
// drawnTruth, the lines the shader meant to draw, while both recalls use truth.
FrameFigures measureFrame(const Drawing& drawing, const InkCoverage& pictureInk,
                          const TrueLines& truth, const TrueLines& drawnTruth,
                          const DrawnKinds& drawn, const Tolerances& tolerances) {
    FrameFigures figures;
    const std::vector<LineSample> visible = drawnTrueLines(drawnTruth, drawn, Seen::Visible);
    const std::vector<LineSample> hidden = drawnTrueLines(drawnTruth, drawn, Seen::Hidden);

    // The same lines and tolerance serve the picture and the drawing, so their figures can be
    // compared directly.
    const InkSplit picture = splitInk(pictureInk, visible, hidden, tolerances.inkToLine);
    figures.inkPicture = picture.total;
    figures.hiddenInkPicture = picture.hidden;
    figures.strayInkPicture = picture.stray;
    const InkSplit vector =
        splitInk(rasteriseDrawing(drawing), visible, hidden, tolerances.inkToLine);
    figures.inkDrawing = vector.total;
    figures.hiddenInkDrawing = vector.hidden;
    figures.strayInkDrawing = vector.stray;

    NearestIndex drawnIndex(tolerances.lineToLine);
    std::vector<LineSample> drawnSamples;
    // Points into the drawing, which outlives this call. It stays null when no run has any length.
    const DrawnRun* longest = nullptr;
    std::vector<double> widths;
    for (const DrawnRun* run : allRuns(drawing)) {
        drawnIndex.addPolyline(run->points);
        const std::vector<LineSample> samples = samplesAlong(run->points, tolerances.sampleSpacing);
        drawnSamples.insert(drawnSamples.end(), samples.begin(), samples.end());
        figures.sharpTurns +=
            sharpTurnCount(run->points, tolerances.sharpTurnDegrees, tolerances.shortestStep);
        widths.insert(widths.end(), run->segmentWidths.begin(), run->segmentWidths.end());
        const double length = polylineLength(run->points);
        // The strict comparison keeps the first of equally long runs.
        if (length > figures.longestRunPixels) {
            figures.longestRunPixels = length;
            longest = run;
        }
        ++figures.runs;
    }
    // Without widths minmax_element would return the end of the list, which must not be read; the
    // figures then keep their 0.
    if (!widths.empty()) {
        const auto [low, high] = std::minmax_element(widths.begin(), widths.end());
        figures.widthMin = *low;
        figures.widthMax = *high;
    }
    if (longest && !longest->segmentWidths.empty()) {
        const auto [low, high] =
            std::minmax_element(longest->segmentWidths.begin(), longest->segmentWidths.end());
        figures.longestRunWidthMin = *low;
        figures.longestRunWidthMax = *high;
    }

    // Hard edges and creases are left out even when the shader draws them, so contourRecall speaks
    // only of contours and, where drawn, borders.
    std::vector<LineSample> outline = truth.of(LineKind::Contour).visible;
    if (drawn.borders) append(outline, truth.of(LineKind::Border).visible);
    // Needs the index filled with every run by the loop above. Recall asks what share of the true
    // samples has a drawn line near, precision below what share of the drawn samples has a true
    // one.
    figures.contourRecall = shareWithin(outline, drawnIndex, tolerances.lineToLine);
    // Worked out whether or not the shader draws creases.
    figures.creaseRecall =
        shareWithin(truth.of(LineKind::Crease).visible, drawnIndex, tolerances.lineToLine);
    NearestIndex trueIndex(tolerances.lineToLine);
    for (const LineSample& s : visible) trueIndex.addPoint(s.at);
    figures.precision = shareWithin(drawnSamples, trueIndex, tolerances.lineToLine);

    // Points as the file lists them, so a joint counts twice: two joined polylines of 2 points
    // give 4 here but a run of 3.
    figures.drawingPoints = drawing.pointCount;
    figures.strokes = drawing.strokes.size();
    return figures;
}

}  // namespace inkline::quality
