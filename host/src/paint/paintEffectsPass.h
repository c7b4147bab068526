#ifndef INKLINE_HOST_PAINT_PAINTEFFECTSPASS_H
#define INKLINE_HOST_PAINT_PAINTEFFECTSPASS_H

#include "dg/node.h"
#include "paint/strokePainter.h"

#include <maya/MRenderData.h>

#include <memory>
#include <optional>

namespace host::paint {

// What a stroke node draws: its path curve (pathCurve[0]) sampled `samples` times
// `sampleDensity` along its parameter and smoothed, in world space; its pressure values and
// mapping; the look of the brush connected into its `brush`. Nothing for a stroke without a
// curve or without a brush. The stroke's `seed` varies nothing the stand-in draws.
std::optional<StrokeDrawing> strokeDrawing(const std::shared_ptr<Node>& stroke);

// The Paint Effects pass: draws every stroke node of the scene into the frame, in creation
// order, depth-tested against the frame's depth buffer.
void paintEffectsPass(const MRenderData& data);

}  // namespace host::paint

#endif
