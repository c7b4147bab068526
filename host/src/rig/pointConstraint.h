#ifndef INKLINE_HOST_RIG_POINTCONSTRAINT_H
#define INKLINE_HOST_RIG_POINTCONSTRAINT_H

namespace host {

class Scene;

// pointConstraint: puts the object's rotate pivot at the weighted mean of its targets' pivots, plus
// offset (in the object's parent space).
void registerPointConstraintType(Scene& scene);

}  // namespace host

#endif
