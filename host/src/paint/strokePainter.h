#ifndef INKLINE_HOST_PAINT_STROKEPAINTER_H
#define INKLINE_HOST_PAINT_STROKEPAINTER_H

#include <maya/MFloatPoint.h>
#include <maya/MRenderData.h>

#include <vector>

namespace host::paint {

// What the stroke's pressure drives, numbered as the stroke's pressureMap1 values.
enum class PressureMapping {
    Off = 0,
    Scale = 1,
    Width = 2,
    Softness = 3,
    Color = 4,
    Transparency = 5,
};

// The look of a stroke's dabs, from its brush.
struct BrushLook {
    double width = 0.05;  // dab diameter in world units (globalScale * brushWidth)
    float color[3] = {0.0f, 0.0f, 0.0f};
    float opacity = 1.0f;   // 1 - the brush's mean transparency
    float softness = 0.2f;  // fraction of the radius over which a dab fades out
};

// One stroke ready to draw: its path as sampled points in world space, and its pressure values
// spread evenly along the path (empty: pressure 1 everywhere).
struct StrokeDrawing {
    std::vector<MFloatPoint> path;
    std::vector<float> pressure;
    int pressureMapping = 0;  // a PressureMapping value; others draw as Off
    BrushLook brush;
};

// Smooths a path in place: `smoothing` passes of neighbour averaging (a fractional part is a
// weaker last pass), the end points fixed. Zero or less leaves the path as it is.
void smoothPath(std::vector<MFloatPoint>& path, double smoothing);

// The pressure at a fraction (0 at the start, 1 at the end) of the path: the values linearly
// interpolated, 1 when there are none.
float pressureAt(const std::vector<float>& pressure, double fraction);

// Draws the stroke into the frame's region buffers: round anti-aliased dabs close enough to
// overlap, each sized, softened, coloured and made opaque by the brush and the pressure. Pixels
// where the depth buffer holds a surface in front of the dab keep their colour. Within one
// stroke the strongest dab wins, so overlapping dabs do not build up; the stroke is then laid
// over the image.
void paintStroke(const StrokeDrawing& stroke, const MRenderData& data);

}  // namespace host::paint

#endif
