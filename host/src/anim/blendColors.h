#ifndef INKLINE_HOST_ANIM_BLENDCOLORS_H
#define INKLINE_HOST_ANIM_BLENDCOLORS_H

namespace host {

class Scene;

// blendColors: output = color1 * blender + color2 * (1 - blender).
void registerBlendColorsType(Scene& scene);

}  // namespace host

#endif
