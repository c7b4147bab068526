#ifndef INKLINE_HOST_PAINT_STROKEPAINTER_H
#define INKLINE_HOST_PAINT_STROKEPAINTER_H

#include <maya/MFloatPoint.h>
#include <maya/MRenderData.h>

#include <vector>

namespace host::paint {

// The brush property the stroke's pressure drives: the stroke's pressureMap1 enumeration, by
// value. The painter draws flat strokes (no tubes, no lighting, no glow), so only the
// properties such a stroke shows respond; the others are accepted and change nothing.
//
//   value  field            effect of pressure p
//   0      Off              none
//   1      Scale            width * p (a flat stroke has no other extent to scale)
//   2      Width            width * p
//   3      Softness         softness * p
//   4      Color            colour * p
//   5      Tranparency      opacity * p (low pressure is more transparent)
//   6      TubeWidth        none: no tubes
//   7      TubeLength       none: no tubes
//   8      Incandescence    incandescence * p
//   9      GlowSpread       none: no glow
//   10     TubesPerStep     none: no tubes
//   11     Elevation        none: tube direction
//   12     Azimuth          none: tube direction
//   13     PathFollow       none: tube direction
//   14     PathAttract      none: tube direction
//   15     Random           none: tube variation
//   16     Wiggle           none: tube displacement
//   17     Curl             none: tube displacement
//   18     Noise            none: tube displacement
//   19     Turbulence       none: tube motion
//   20     NumTwigs         none: no twigs
//   21     NumLeaves        none: no leaves
//   22     NumPetals        none: no flowers
//   23     SurfaceOffset    none: the path is a curve in space, not painted on a surface
//
// Values outside 0..23 draw as Off.
enum class PressureMapping {
    Off = 0,
    Scale,
    Width,
    Softness,
    Color,
    Tranparency,
    TubeWidth,
    TubeLength,
    Incandescence,
    GlowSpread,
    TubesPerStep,
    Elevation,
    Azimuth,
    PathFollow,
    PathAttract,
    Random,
    Wiggle,
    Curl,
    Noise,
    Turbulence,
    NumTwigs,
    NumLeaves,
    NumPetals,
    SurfaceOffset,
};

// The look of a stroke's dabs, from its brush.
struct BrushLook {
    double width = 0.05;  // dab diameter in world units (globalScale * brushWidth)
    float color[3] = {0.0f, 0.0f, 0.0f};
    float incandescence[3] = {0.0f, 0.0f, 0.0f};  // added to the colour: a flat stroke is unlit
    float opacity = 1.0f;                         // 1 - the brush's mean transparency
    float softness = 0.2f;  // fraction of the radius over which a dab fades out
};

// One point of a stroke's path: world space, and how far along the path curve it lies (0 at the
// curve's start, 1 at its end, by curve parameter), which places the pressure values.
struct PathPoint {
    MFloatPoint world;
    double fraction = 0.0;
};

// One stroke ready to draw: its path as sampled points, and its pressure values spread evenly
// over the path curve's parameter (empty: pressure 1 everywhere).
struct StrokeDrawing {
    std::vector<PathPoint> path;
    std::vector<float> pressure;
    int pressureMapping = 0;  // a PressureMapping value
    BrushLook brush;
};

// Smooths a path in place: `smoothing` passes of neighbour averaging (a fractional part is a
// weaker last pass), the end points fixed. Zero or less leaves the path as it is. Fractions
// stay with their points.
void smoothPath(std::vector<PathPoint>& path, double smoothing);

// The pressure at a fraction (0 at the start, 1 at the end) of the path: the values linearly
// interpolated, 1 when there are none.
float pressureAt(const std::vector<float>& pressure, double fraction);

// A frame's strokes painted into a buffer of their own before they are laid over the image:
// premultiplied red, green, blue and alpha (0 to 1) for each pixel of the region, in the order
// of the region's image buffer (rows from the bottom up). Starts clear.
struct LineLayer {
    explicit LineLayer(const MRenderData& data);
    std::vector<float> rgba;
    // The pixels from firstPainted up to lastPainted hold every stroke painted; none when
    // firstPainted is past lastPainted. Laying the layer over looks at those alone.
    size_t firstPainted;
    size_t lastPainted = 0;
};

// Draws the stroke into the line layer of the frame: round
// anti-aliased dabs close enough to overlap, each sized, softened, coloured and made opaque by
// the brush and the pressure (see PressureMapping). A dab is hidden when the depth buffer
// holds a surface in front of it by more than the dab's own radius all around its centre, so a
// line lying on a visible surface (a silhouette or a crease) shows whole while one behind a
// surface does not. Path points at or behind the eye split the path. Within one stroke the
// strongest dab wins, so overlapping dabs do not build up; the stroke is then laid over the
// layer, over the strokes painted before it.
void paintStroke(const StrokeDrawing& stroke, const MRenderData& data, LineLayer& lines);
// Lays the line layer over the frame's image buffer (one or two bytes per channel), as each
// stroke laid over the image in turn would.
void compositeLines(const LineLayer& lines, const MRenderData& data);
// Draws one stroke straight into the frame's image: paintStroke into a layer of its own, then
// compositeLines.
void paintStroke(const StrokeDrawing& stroke, const MRenderData& data);

}  // namespace host::paint

#endif
