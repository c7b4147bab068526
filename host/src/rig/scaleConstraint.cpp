/*
 * Computes constraintScale as the weighted arithmetic mean of the target scales, multiplied per
 * axis by offset, and registers the node type around that compute. Without targets, the result is
 * 1 on each axis and offset is not read.
 */
#include "rig/scaleConstraint.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "rig/constraint.h"

namespace host {

namespace {

void computeScaleConstraint(Node& node, const PlugRef&) {
    const auto targets = rig::constraintTargets(node);
    rig::Triple scale{1.0, 1.0, 1.0};
    if (!targets.empty()) {
        rig::Triple sum{0.0, 0.0, 0.0};
        double total = 0.0;
        for (const auto& target : targets) {
            for (size_t i = 0; i < 3; ++i) sum[i] += target.scale[i] * target.weight;
            total += target.weight;
        }
        const auto offset = anim::tripleOf(anim::plugNamed(node, "offset"), {1, 1, 1});
        // Scales 1 and 3 with weights 1 and 3 sum to 10 over a total of 4, giving 2.5; an offset
        // of 2 makes that 5.
        for (size_t i = 0; i < 3; ++i) scale[i] = sum[i] / total * offset[i];
    }
    anim::storeTriple(anim::plugNamed(node, "constraintScale"), scale);
}

}  // namespace

void registerScaleConstraintType(Scene& scene) {
    rig::defineConstraintType(scene, "scaleConstraint", {builtin::xyz("offset", "o", 1)},
                              {builtin::xyz("constraintScale", "cs", 1)}, computeScaleConstraint);
}

}  // namespace host
