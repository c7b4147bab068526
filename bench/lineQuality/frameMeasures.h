#ifndef INKLINE_BENCH_LINEQUALITY_FRAMEMEASURES_H
#define INKLINE_BENCH_LINEQUALITY_FRAMEMEASURES_H

#include "bench/lineQuality/drawnLines.h"
#include "bench/lineQuality/inkImage.h"
#include "bench/lineQuality/meshTruth.h"

#include <array>
#include <string>
#include <vector>

namespace inkline::quality {

// The distances the measures allow, in pixels, and the turn that counts as sharp.
struct Tolerances {
    // Ink this close to a true line is that line's: half a line's width, plus how far a line
    // drawn through the mesh's vertices may lie from its samples.
    double inkToLine = 2.5;
    // A true line this close to a drawn line is drawn, and the other way round.
    double lineToLine = 2.0;
    double sharpTurnDegrees = 120.0;
    // Shorter steps along a drawn line make no turn (files round points to 0.01 px).
    double shortestStep = 0.05;
    // How densely lines are sampled.
    double sampleSpacing = 0.5;
};

// Which true lines the frame's shader draws, so that ink on them is accounted for.
struct DrawnKinds {
    bool borders = false;
    bool hardEdges = false;
    bool creases = false;  // at the shader's crease angle
};

// The figures of one frame.
struct FrameFigures {
    double inkPicture = 0.0;        // px of ink in the picture
    double hiddenInkPicture = 0.0;  // of it, px on true lines hidden in the view
    double strayInkPicture = 0.0;   // px near no true line at all
    double inkDrawing = 0.0;        // the same three of the SVG file's lines, drawn at their widths
    double hiddenInkDrawing = 0.0;
    double strayInkDrawing = 0.0;
    int sharpTurns = 0;  // along the SVG file's lines
    double creaseRecall =
        1.0;  // of visible creases (at the crease angle measured), the share drawn
    double contourRecall = 1.0;  // of the visible contour, the share drawn
    double precision = 1.0;      // of the drawn lines, the share on a visible true line
    double longestRunPixels = 0.0;
    double longestRunWidthMin = 0.0;  // px, along the longest drawn run
    double longestRunWidthMax = 0.0;
    double widthMin = 0.0;  // px, over all the drawn lines
    double widthMax = 0.0;
    std::size_t drawingPoints = 0;
    std::size_t strokes = 0;
    std::size_t runs = 0;
};

// `truth` holds the true lines with creases at the angle recall is measured at; `drawnTruth`
// those with the shader's own crease angle (the same object when they agree).
FrameFigures measureFrame(const Drawing& drawing, const InkCoverage& pictureInk,
                          const TrueLines& truth, const TrueLines& drawnTruth,
                          const DrawnKinds& drawn, const Tolerances& tolerances);

// The samples of the true lines the shader draws, those seen or those hidden.
enum class Seen { Visible, Hidden };
std::vector<LineSample> drawnTrueLines(const TrueLines& truth, const DrawnKinds& drawn, Seen seen);

// What a pixel's ink lies on: ink within `tolerance` of a visible true line is that line's, ink
// near a hidden one only is on a hidden line, ink near none is stray.
enum class InkPlace : unsigned char { NoInk, OnVisibleLine, OnHiddenLine, Stray };
PixelGrid<InkPlace> placeInk(const InkCoverage& ink, const std::vector<LineSample>& visible,
                             const std::vector<LineSample>& hidden, double tolerance);

// The points where the drawing's runs end (both ends of each open run).
std::vector<Point2> runEnds(const Drawing& drawing);

}  // namespace inkline::quality

#endif
