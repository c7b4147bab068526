#ifndef INKLINE_HOST_ANIM_CHOICE_H
#define INKLINE_HOST_ANIM_CHOICE_H

namespace host {

class Scene;

// choice: output = the input element the selector names (0 when it has none).
void registerChoiceType(Scene& scene);

}  // namespace host

#endif
