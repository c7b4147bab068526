#ifndef INKLINE_HOST_ANIM_REVERSE_H
#define INKLINE_HOST_ANIM_REVERSE_H

namespace host {

class Scene;

// reverse: output = 1 - input, component by component.
void registerReverseType(Scene& scene);

}  // namespace host

#endif
