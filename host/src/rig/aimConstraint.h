#ifndef INKLINE_HOST_RIG_AIMCONSTRAINT_H
#define INKLINE_HOST_RIG_AIMCONSTRAINT_H

namespace host {

class Scene;

// aimConstraint: turns the object so that its aimVector points at the weighted mean of its targets'
// pivots and its upVector towards the world up (worldUpType: scene up, an object's position, an
// object's rotation of worldUpVector, worldUpVector itself, or none).
void registerAimConstraintType(Scene& scene);

}  // namespace host

#endif
