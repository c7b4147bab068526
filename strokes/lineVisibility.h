#ifndef INKLINE_STROKES_LINEVISIBILITY_H
#define INKLINE_STROKES_LINEVISIBILITY_H

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>

#include <vector>

// The plug-in's own decision of where the frame's surfaces hide a line, from the frame's depth
// buffer. It is made once, when a chain becomes strokes: a chain is cut into the runs that are
// seen, and only those become strokes, so neither the painted picture nor the vector output
// depends on how the host's painter treats depth.

// Tells, for a line point given in screen space, whether a surface of the frame hides it.
class tLineVisibility {
public:
    explicit tLineVisibility(const MRenderData& data);

    // Whether the line point at `screen` (pixels, screen depth) is seen: some pixel centre
    // within reach of it shows nothing nearer than the point, less a tolerance of a few of the
    // point's own pixel footprints. A line lies on the depth discontinuity of the surface it
    // outlines (half its neighbourhood is background, half the surface itself, which at a
    // silhouette runs steeply toward the eye), so no single pixel can be compared strictly. A
    // point no pixel of the rendered region is near, or any point of a frame without a depth
    // buffer, counts as seen.
    bool seen(const MFloatPoint& screen) const;

private:
    const MRenderData& data_;
    // World units across a pixel at screen depth z: footprintAtZero_ + footprintSlope_ * z,
    // which holds for perspective and orthographic cameras alike.
    double footprintAtZero_ = 0.0;
    double footprintSlope_ = 0.0;
};

// A place on a polyline: the segment from point `segment` to the next one, and how far along
// it (0 at its start, 1 at its end).
struct tLinePlace {
    int segment = 0;
    double fraction = 0.0;
};

// A seen stretch of a polyline, from one place on it to a later one.
struct tSeenRun {
    tLinePlace from;
    tLinePlace to;
};

// The seen runs of the polyline through `points` (world space), in order along it. The line
// is tested about every pixel on screen and each change between seen and hidden is found to a
// small fraction of a pixel, so a run ends where the line meets the contour of the surface that
// hides its continuation. A hidden stretch shorter than two pixels does not cut a run, and a
// run shorter than a pixel is left out of a line that is cut (a line seen whole is one run,
// however short). Fewer than two points give no run.
std::vector<tSeenRun> seenRuns(const tLineVisibility& visibility, const MRenderData& data,
                               const std::vector<MPoint>& points);

// Whether `runs` is the whole polyline of `pointCount` points in one piece.
bool isWholeLine(const std::vector<tSeenRun>& runs, int pointCount);

// The world point at `place` on the polyline through `points`.
MPoint pointAt(const std::vector<MPoint>& points, const tLinePlace& place);

#endif
