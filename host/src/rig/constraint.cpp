/*
 * Holds what the constraint types share: the abstract base type with its target array, and the
 * maths between world space and the constrained object's channels. A compute reads its targets as
 * world-space values, combines them, and turns the result back into translate or rotate channels
 * by taking away the parent and the pivot or joint orient. Matrices act on row vectors, so
 * products apply from left to right. The base must be registered before a derived type is defined,
 * because registration fills the input list that the derived type's outputs are made to depend on.
 */
#include "rig/constraint.h"

#include "anim/inputValues.h"
#include "anim/rotationMath.h"
#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "dg/sceneUnits.h"

#include <maya/MPoint.h>

namespace host {

namespace {

using namespace builtin;
using rig::Triple;

std::shared_ptr<Attribute> rotateOrder(const std::string& name, const std::string& shortName) {
    // These numbers are passed on unchanged as the order argument of the Euler conversions, so
    // both sides must agree on them.
    return enumeration(name, shortName, 0,
                       {{"xyz", 0}, {"yzx", 1}, {"zxy", 2}, {"xzy", 3}, {"yxz", 4}, {"zyx", 5}});
}

// The constraint base's own inputs, which every constraint's outputs depend on.
std::vector<std::shared_ptr<Attribute>>& baseInputs() {
    static std::vector<std::shared_ptr<Attribute>> inputs;
    return inputs;
}

Triple add(const Triple& a, const Triple& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

MMatrix translationMatrix(const Triple& t) {
    MMatrix m;
    // The default matrix is the identity, so filling row 3 gives a pure translation for row
    // vectors.
    for (int i = 0; i < 3; ++i) m[3][i] = t[static_cast<size_t>(i)];
    return m;
}

}  // namespace

void registerConstraintType(Scene& scene) {
    auto constraint = defineType(scene, "constraint", MFn::kTransform, "transform", true);
    auto target = arrayOf(compound(
        "target", "tg",
        {xyz("targetTranslate", "tt", 0), xyz("targetRotatePivot", "trp", 0),
         xyz("targetRotateTranslate", "trt", 0), matrix("targetParentMatrix", "tpm"),
         number("targetWeight", "tw", NumericType::Double, 1), xyz("targetRotate", "tr", 0),
         rotateOrder("targetRotateOrder", "tro"), xyz("targetJointOrient", "tjo", 0),
         xyz("targetScale", "ts", 1), xyz("targetInverseScale", "tis", 1),
         number("targetScaleCompensate", "tsc", NumericType::Boolean, 0),
         xyz("targetOffsetTranslate", "tot", 0), xyz("targetOffsetRotate", "tor", 0)}));
    // The list is assigned, not appended to: registering the base again replaces the earlier
    // attributes, and types defined afterwards depend on the new ones.
    baseInputs() = {
        target,
        matrix("constraintParentInverseMatrix", "cpim"),
        xyz("constraintRotatePivot", "crp", 0),
        xyz("constraintRotateTranslate", "crt", 0),
        rotateOrder("constraintRotateOrder", "cro"),
        xyz("constraintJointOrient", "cjo", 0),
        number("enableRestPosition", "erp", NumericType::Boolean, 0),
        xyz("restTranslate", "rst", 0),
        xyz("restRotate", "rsrr", 0),
        number("lockOutput", "lo", NumericType::Boolean, 0),
        enumeration(
            "interpType", "int", 1,
            {{"noFlip", 0}, {"average", 1}, {"shortest", 2}, {"longest", 3}, {"cache", 4}})};
    for (const auto& input : baseInputs()) constraint->addAttribute(input);
}

namespace rig {

MMatrix rotationOfAngles(const Triple& angles, int rotateOrder) {
    // The channels hold scene units while the Euler conversion works in radians; with degrees as
    // the unit, 90 becomes about 1.571.
    const double toRadians = radiansPerSceneAngle();
    return eulerRotation({angles[0] * toRadians, angles[1] * toRadians, angles[2] * toRadians},
                         rotateOrder);
}

std::vector<ConstraintTarget> constraintTargets(Node& constraint) {
    std::vector<ConstraintTarget> targets;
    const Triple zero{0.0, 0.0, 0.0};
    for (unsigned int index : anim::elementIndices(constraint, "target")) {
        const PlugRef element = anim::elementPlug(constraint, "target", index);
        auto child = [&](const char* name) { return anim::childPlug(element, name); };
        ConstraintTarget target;
        target.weight = anim::numberOf(child("targetWeight"), 1.0);
        // The negated test also skips a weight that is not a number, along with zero and negative
        // ones, so the weights returned have a positive sum whenever there is a target.
        if (!(target.weight > 0.0)) continue;
        const MMatrix parent = anim::matrixOf(child("targetParentMatrix"));
        const Triple local = add(add(anim::tripleOf(child("targetTranslate"), zero),
                                     anim::tripleOf(child("targetRotatePivot"), zero)),
                                 anim::tripleOf(child("targetRotateTranslate"), zero));
        const MPoint pivot = MPoint(local[0], local[1], local[2]) * parent;
        target.pivot = {pivot.x, pivot.y, pivot.z};
        const int order = static_cast<int>(anim::numberOf(child("targetRotateOrder"), 0));
        // The target's own rotation comes first, then its joint orient, then its parent. The
        // orient is read in xyz order (0) whatever the target's rotate order is.
        target.rotation = rotationOfAngles(anim::tripleOf(child("targetRotate"), zero), order) *
                          rotationOfAngles(anim::tripleOf(child("targetJointOrient"), zero), 0) *
                          anim::rotationPart(parent);
        target.scale = anim::tripleOf(child("targetScale"), {1.0, 1.0, 1.0});
        // With the rotation on the left, the offset translation is added afterwards and is not
        // turned by it.
        target.offset = rotationOfAngles(anim::tripleOf(child("targetOffsetRotate"), zero), 0) *
                        translationMatrix(anim::tripleOf(child("targetOffsetTranslate"), zero));
        targets.push_back(target);
    }
    return targets;
}

// Pivots at x = 0 with weight 1 and x = 4 with weight 3 sum to 12 over a total of 4, giving x = 3.
// An empty list gives the origin, which looks like a real result, so callers need to check for
// targets themselves.
Triple meanPivot(const std::vector<ConstraintTarget>& targets) {
    Triple sum{0.0, 0.0, 0.0};
    double total = 0.0;
    for (const auto& target : targets) {
        for (size_t i = 0; i < 3; ++i) sum[i] += target.pivot[i] * target.weight;
        total += target.weight;
    }
    if (total > 0.0)
        for (double& value : sum) value /= total;
    return sum;
}

// The two lists run in parallel, so weights needs an entry for each rotation. For weights 1, 1 and
// 2 the second rotation is blended in at 1/2 and the third at 2/4, which leaves shares of 1/4, 1/4
// and 1/2.
MMatrix meanRotation(const std::vector<MMatrix>& rotations, const std::vector<double>& weights) {
    if (rotations.empty()) return MMatrix();
    // Blending one target in at a time by its share of the weight so far averages them all.
    anim::Quaternion mean = anim::quaternionOf(rotations[0]);
    double total = weights[0];
    for (size_t i = 1; i < rotations.size(); ++i) {
        total += weights[i];
        // Skipping the blend while the total is zero avoids dividing by it; the mean then stays at
        // the first rotation.
        if (total > 0.0)
            mean = anim::slerp(mean, anim::quaternionOf(rotations[i]), weights[i] / total);
    }
    return anim::rotationMatrix(mean);
}

Triple constrainedRotate(Node& constraint, const MMatrix& worldRotation) {
    const Triple zero{0.0, 0.0, 0.0};
    const MMatrix parentInverse = anim::rotationPart(
        anim::matrixOf(anim::plugNamed(constraint, "constraintParentInverseMatrix")));
    const MMatrix orient = rotationOfAngles(
        anim::tripleOf(anim::plugNamed(constraint, "constraintJointOrient"), zero), 0);
    const int order =
        static_cast<int>(anim::numberOf(anim::plugNamed(constraint, "constraintRotateOrder"), 0));
    // The object's rotation is R * jointOrient * parent: take the parent and the orient away.
    const MMatrix local = worldRotation * parentInverse * orient.inverse();
    Triple angles = anim::eulerAngles(local, order);
    // This undoes the scaling in rotationOfAngles, since the rotate channels are kept in the
    // scene's unit.
    for (double& angle : angles) angle /= radiansPerSceneAngle();
    return angles;
}

// Reverses the pivot sum made for targets in constraintTargets: the local pivot is translate plus
// rotate pivot plus rotate translate, so the last two are subtracted. A pivot wanted at local x =
// 5 with a rotate pivot of 2 and no rotate translate needs a translate of 3.
Triple constrainedTranslate(Node& constraint, const Triple& worldPivot) {
    const Triple zero{0.0, 0.0, 0.0};
    const MMatrix parentInverse =
        anim::matrixOf(anim::plugNamed(constraint, "constraintParentInverseMatrix"));
    const MPoint local = MPoint(worldPivot[0], worldPivot[1], worldPivot[2]) * parentInverse;
    const Triple pivot =
        add(anim::tripleOf(anim::plugNamed(constraint, "constraintRotatePivot"), zero),
            anim::tripleOf(anim::plugNamed(constraint, "constraintRotateTranslate"), zero));
    return {local.x - pivot[0], local.y - pivot[1], local.z - pivot[2]};
}

std::shared_ptr<NodeType> defineConstraintType(
    Scene& scene, const std::string& name, std::initializer_list<std::shared_ptr<Attribute>> inputs,
    std::initializer_list<std::shared_ptr<Attribute>> outputs, BuiltInCompute::Compute compute) {
    auto type = anim::defineComputedType(scene, name, MFn::kTransform, "constraint", inputs,
                                         outputs, compute);
    // The type's own inputs are handed to defineComputedType above; the inherited ones are linked
    // here, so that a change to a target or to the parent inverse also reaches each output.
    for (const auto& out : outputs)
        for (const auto& input : baseInputs()) type->addAffects(input.get(), out.get());
    return type;
}

}  // namespace rig

}  // namespace host
