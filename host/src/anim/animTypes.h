#ifndef INKLINE_HOST_ANIM_ANIMTYPES_H
#define INKLINE_HOST_ANIM_ANIMTYPES_H

namespace host {

class Scene;

// The animation curves and the small utility nodes rigs drive their channels with.
void registerAnimTypes(Scene& scene);

}  // namespace host

#endif
