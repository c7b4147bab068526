#ifndef INKLINE_HOST_ANIM_MULTIPLYDIVIDE_H
#define INKLINE_HOST_ANIM_MULTIPLYDIVIDE_H

namespace host {

class Scene;

// multiplyDivide: input1 multiplied by, divided by or raised to input2, component by component
// (operation 0 passes input1 on).
void registerMultiplyDivideType(Scene& scene);

}  // namespace host

#endif
