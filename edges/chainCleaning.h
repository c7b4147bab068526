#ifndef INKLINE_EDGES_CHAINCLEANING_H
#define INKLINE_EDGES_CHAINCLEANING_H

#include "edges/shapeBuffers.h"

#include <maya/MRenderData.h>

#include <utility>
#include <vector>

// Clean chains on screen, before a stroke is built: what the chaining leaves that an artist
// would not draw, or that would not hold still from frame to frame.

// Strokes shorter than this on screen, in pixels, are not drawn: they come and go with the
// slightest turn of the view.
constexpr double shortestCleanStroke = 4.0;

// An end piece at most this long on screen, in pixels, that turns back on the rest of its chain
// is a hook left where the line meets a cusp, and is trimmed.
constexpr double longestEndHook = 3.0;

// How far, in pixels on screen, an open silhouette line is carried on past each end along its
// own direction. The smooth contour of a coarse mesh ends a few pixels before the mesh's seen
// silhouette does, at cusps and where the line goes behind the body; carried on, it covers what
// the mesh shows there, and where a surface hides the way on the hidden-line cut ends it. Much
// farther, and the ends reach past the silhouette into the open and flicker as the view
// turns.
constexpr double contourEndReach = 4.5;

// Cleans the stroke selection, the first `count` entries of the buffers' strokePositions,
// whose points are world space: trims hooks at the ends of an open chain when `trimHooks`
// (silhouettes, which meet cusps; a hard edge's sharp corner is meant), and starts a closed
// loop at its leftmost point on screen, so that its ends stay where the loop is from frame to
// frame rather than where the chaining happened to start it. An open chain with `trimHooks` then
// reaches on by contourEndReach at each end that meets no other chain of `others` (its end
// points move); the chain's own marker is at `chainStart`. Updates `count`; gives false when what
// is left is shorter on screen than shortestCleanStroke.
class tChainPointCells;
bool cleanStrokeSelection(tShapeBuffers& buffers, const MRenderData& data, int& count, bool closed,
                          bool trimHooks, const tChainPointCells& others, int chainStart);

// An end closer than this on screen, in pixels, to a point of another chain meets that line (a
// corner with a hard edge, a crease, a T-junction), and is not carried on past it.
constexpr double lineMeetingReach = 1.5;

// The screen points of every chain of the buffers' chain list, by the pixel cell of
// lineMeetingReach they fall in, to tell whether a line's end meets another line.
class tChainPointCells {
public:
    tChainPointCells(const tShapeBuffers& buffers, const MRenderData& data);

    // Whether a point of a chain other than the one whose marker is at `chainStart` lies within
    // lineMeetingReach of the screen point (x, y).
    bool meetsOtherChain(double x, double y, int chainStart) const;

private:
    struct tCellPoint {
        std::pair<long long, long long> cell;
        double x;
        double y;
        int chainStart;
    };
    std::vector<tCellPoint> points_;  // sorted by cell
};

#endif
