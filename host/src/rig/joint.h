#ifndef INKLINE_HOST_RIG_JOINT_H
#define INKLINE_HOST_RIG_JOINT_H

#include "dg/node.h"

#include <maya/MMatrix.h>

namespace host {

class Scene;

// joint: a transform whose local matrix is scale, rotate axis, rotate, joint orient, the
// parent's inverse scale (with segmentScaleCompensate on) and translate, applied in that order.
void registerJointType(Scene& scene);

// The local matrix (row-vector) of a joint node.
MMatrix jointLocalMatrix(Node& joint);

}  // namespace host

#endif
