/*
 * Places each target's offset in that target's frame, then averages the resulting positions and
 * rotations into constraintTranslate and constraintRotate. One compute stores both outputs,
 * whichever plug was asked for. Without targets, both fall back to the rest values.
 */
#include "rig/parentConstraint.h"

#include "anim/inputValues.h"
#include "anim/rotationMath.h"
#include "dg/builtInTypes.h"
#include "rig/constraint.h"

#include <maya/MPoint.h>

namespace host {

namespace {

void computeParentConstraint(Node& node, const PlugRef&) {
    // A modifiable copy, because the loop replaces each pivot with the offset position before
    // meanPivot reads it.
    auto targets = rig::constraintTargets(node);
    rig::Triple translate = anim::tripleOf(anim::plugNamed(node, "restTranslate"), {0, 0, 0});
    rig::Triple rotate = anim::tripleOf(anim::plugNamed(node, "restRotate"), {0, 0, 0});
    if (!targets.empty()) {
        std::vector<MMatrix> rotations;
        std::vector<double> weights;
        for (auto& target : targets) {
            // The object follows the target's frame at the offset: the offset's origin is
            // where its pivot goes, the offset's rotation comes before the target's.
            MMatrix frame = target.rotation;
            // Row 3 holds the translation of a row-vector matrix. With a pivot of (5, 0, 0), a 90
            // degree turn about z and an offset of (1, 0, 0), the offset turns to (0, 1, 0) and
            // the placed origin is (5, 1, 0).
            for (int i = 0; i < 3; ++i) frame[3][i] = target.pivot[static_cast<size_t>(i)];
            const MMatrix placed = target.offset * frame;
            target.pivot = {placed[3][0], placed[3][1], placed[3][2]};
            rotations.push_back(anim::rotationPart(placed));
            weights.push_back(target.weight);
        }
        translate = rig::constrainedTranslate(node, rig::meanPivot(targets));
        rotate = rig::constrainedRotate(node, rig::meanRotation(rotations, weights));
    }
    anim::storeTriple(anim::plugNamed(node, "constraintTranslate"), translate);
    anim::storeTriple(anim::plugNamed(node, "constraintRotate"), rotate);
}

}  // namespace

void registerParentConstraintType(Scene& scene) {
    rig::defineConstraintType(
        scene, "parentConstraint", {},
        {builtin::xyz("constraintTranslate", "ct", 0), builtin::xyz("constraintRotate", "cr", 0)},
        computeParentConstraint);
}

}  // namespace host
