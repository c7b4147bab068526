/*
 * Computes constraintTranslate from the weighted mean of the target pivots and registers the node
 * type around that compute. Without targets, restTranslate is stored unchanged.
 */
#include "rig/pointConstraint.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "rig/constraint.h"

namespace host {

namespace {

void computePointConstraint(Node& node, const PlugRef&) {
    const auto targets = rig::constraintTargets(node);
    rig::Triple translate = anim::tripleOf(anim::plugNamed(node, "restTranslate"), {0, 0, 0});
    if (!targets.empty()) {
        translate = rig::constrainedTranslate(node, rig::meanPivot(targets));
        // The offset is added after constrainedTranslate, to its result, so it shifts the
        // translate values directly and is not averaged with the pivots.
        const auto offset = anim::tripleOf(anim::plugNamed(node, "offset"), {0, 0, 0});
        for (size_t i = 0; i < 3; ++i) translate[i] += offset[i];
    }
    anim::storeTriple(anim::plugNamed(node, "constraintTranslate"), translate);
}

}  // namespace

void registerPointConstraintType(Scene& scene) {
    rig::defineConstraintType(scene, "pointConstraint", {builtin::xyz("offset", "o", 0)},
                              {builtin::xyz("constraintTranslate", "ct", 0)},
                              computePointConstraint);
}

}  // namespace host
