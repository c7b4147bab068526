#ifndef INKLINE_HOST_RIG_PARENTCONSTRAINT_H
#define INKLINE_HOST_RIG_PARENTCONSTRAINT_H

namespace host {

class Scene;

// parentConstraint: moves and turns the object as if it were parented under its targets at their
// offsets (each target's offset matrix in front of its world pivot and rotation), weighted.
void registerParentConstraintType(Scene& scene);

}  // namespace host

#endif
