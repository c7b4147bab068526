#ifndef INKLINE_HOST_RIG_SCALECONSTRAINT_H
#define INKLINE_HOST_RIG_SCALECONSTRAINT_H

namespace host {

class Scene;

// scaleConstraint: gives the object the weighted mean of its targets' scales times offset.
void registerScaleConstraintType(Scene& scene);

}  // namespace host

#endif
