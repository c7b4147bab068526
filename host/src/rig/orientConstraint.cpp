/*
 * Computes constraintRotate from the weighted mean of the target rotations with an offset rotation
 * in front, and registers the node type around that compute. Without targets, restRotate is stored
 * instead and the offset is not applied.
 */
#include "rig/orientConstraint.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "rig/constraint.h"

namespace host {

namespace {

void computeOrientConstraint(Node& node, const PlugRef&) {
    const auto targets = rig::constraintTargets(node);
    rig::Triple rotate = anim::tripleOf(anim::plugNamed(node, "restRotate"), {0, 0, 0});
    if (!targets.empty()) {
        // The two lists run in parallel, so each rotation and its weight must be added together.
        std::vector<MMatrix> rotations;
        std::vector<double> weights;
        for (const auto& target : targets) {
            rotations.push_back(target.rotation);
            weights.push_back(target.weight);
        }
        const MMatrix offset =
            rig::rotationOfAngles(anim::tripleOf(anim::plugNamed(node, "offset"), {0, 0, 0}), 0);
        // With row vectors the offset on the left turns the object before the mean rotation does.
        rotate = rig::constrainedRotate(node, offset * rig::meanRotation(rotations, weights));
    }
    anim::storeTriple(anim::plugNamed(node, "constraintRotate"), rotate);
}

}  // namespace

void registerOrientConstraintType(Scene& scene) {
    rig::defineConstraintType(scene, "orientConstraint", {builtin::xyz("offset", "o", 0)},
                              {builtin::xyz("constraintRotate", "cr", 0)}, computeOrientConstraint);
}

}  // namespace host
