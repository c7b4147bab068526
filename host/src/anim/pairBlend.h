#ifndef INKLINE_HOST_ANIM_PAIRBLEND_H
#define INKLINE_HOST_ANIM_PAIRBLEND_H

namespace host {

class Scene;

// pairBlend: blends two translations and two rotations by weight (rotations component by component,
// or as quaternions when rotInterpolation is 1); each translate channel's mode may take one input
// alone.
void registerPairBlendType(Scene& scene);

}  // namespace host

#endif
