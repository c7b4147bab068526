/*
 * Registers the rig node types in dependency order. The geometryFilter type has to precede tweak
 * and skinCluster, which derive from it and look up its outputGeometry while registering; the
 * general constraint type likewise goes ahead of the specific ones.
 */
#include "rig/rigTypes.h"

#include "rig/aimConstraint.h"
#include "rig/constraint.h"
#include "rig/dagPose.h"
#include "rig/geometryFilter.h"
#include "rig/joint.h"
#include "rig/orientConstraint.h"
#include "rig/parentConstraint.h"
#include "rig/pointConstraint.h"
#include "rig/scaleConstraint.h"
#include "rig/skinCluster.h"
#include "rig/tweak.h"

namespace host {

void registerRigTypes(Scene& scene) {
    registerJointType(scene);
    registerGeometryFilterType(scene);
    registerTweakType(scene);
    registerSkinClusterType(scene);
    registerDagPoseType(scene);
    registerConstraintType(scene);
    registerPointConstraintType(scene);
    registerOrientConstraintType(scene);
    registerParentConstraintType(scene);
    registerAimConstraintType(scene);
    registerScaleConstraintType(scene);
}

}  // namespace host
