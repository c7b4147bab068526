#ifndef INKLINE_HOST_RIG_ORIENTCONSTRAINT_H
#define INKLINE_HOST_RIG_ORIENTCONSTRAINT_H

namespace host {

class Scene;

// orientConstraint: turns the object to the weighted mean of its targets' world rotations, after
// the offset rotation.
void registerOrientConstraintType(Scene& scene);

}  // namespace host

#endif
