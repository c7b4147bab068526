#ifndef INKLINE_HOST_ANIM_CONDITION_H
#define INKLINE_HOST_ANIM_CONDITION_H

namespace host {

class Scene;

// condition: compares firstTerm with secondTerm and gives colorIfTrue or colorIfFalse.
void registerConditionType(Scene& scene);

}  // namespace host

#endif
