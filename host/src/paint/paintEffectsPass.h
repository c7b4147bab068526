#ifndef INKLINE_HOST_PAINT_PAINTEFFECTSPASS_H
#define INKLINE_HOST_PAINT_PAINTEFFECTSPASS_H

#include "dg/node.h"
#include "paint/strokePainter.h"

#include <maya/MRenderData.h>

#include <memory>
#include <optional>

namespace host::paint {

// What a stroke node draws: its path curve (pathCurve[0].curve) sampled at
// (samples - 1) * sampleDensity + 1 points evenly along its parameter (at least 2), so a
// degree-1 curve with `samples` set to its CV count is sampled at every CV; then smoothed by
// `smoothing`; in world space. Its pressure values, spread along the curve, and the property
// pressureMap1 names. The look of the brush connected into its `brush`: globalScale *
// brushWidth, color1, incandescence1, transparency1 and softness. Nothing for a stroke without
// a curve or without a brush. The stroke's `seed` varies nothing the stand-in draws, and the
// brush's `depth` nothing either: every stroke is depth-tested against the frame.
std::optional<StrokeDrawing> strokeDrawing(const std::shared_ptr<Node>& stroke);

// Paints every stroke node of the scene, in creation order, depth-tested against the frame's
// depth buffer, into a line layer of the frame, leaving the image as it is.
LineLayer paintStrokes(const MRenderData& data);

// The Paint Effects pass: the strokes painted once into their layer (paintStrokes), then laid
// over the frame's image.
void paintEffectsPass(const MRenderData& data);

}  // namespace host::paint

#endif
