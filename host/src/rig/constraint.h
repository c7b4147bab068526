#ifndef INKLINE_HOST_RIG_CONSTRAINT_H
#define INKLINE_HOST_RIG_CONSTRAINT_H

#include "anim/computedType.h"
#include "dg/node.h"

#include <maya/MMatrix.h>

#include <array>
#include <vector>

namespace host {

class Scene;

// constraint: the abstract base of the constraints. A constraint is a transform under the
// object it drives; its target[i] elements hold each target's channels and parent matrix
// (targetTranslate, targetRotatePivot, targetRotateTranslate, targetRotate, targetRotateOrder,
// targetJointOrient, targetScale, targetParentMatrix, targetWeight and the offsets
// targetOffsetTranslate/Rotate); the constrained object's own pivot, rotate order, joint
// orient and parent inverse matrix come in through constraintRotatePivot,
// constraintRotateTranslate, constraintRotateOrder, constraintJointOrient and
// constraintParentInverseMatrix.
void registerConstraintType(Scene& scene);

namespace rig {

using Triple = std::array<double, 3>;

// One target as the constraint sees it, in world space.
struct ConstraintTarget {
    double weight = 1.0;
    Triple pivot{};    // the target's rotate pivot, world space
    MMatrix rotation;  // the target's world rotation
    Triple scale{1.0, 1.0, 1.0};
    MMatrix offset;  // targetOffsetRotate then targetOffsetTranslate
};

// The targets of a constraint with a positive weight.
std::vector<ConstraintTarget> constraintTargets(Node& constraint);

// The weighted mean of the targets' pivots and of their rotations (as quaternions).
Triple meanPivot(const std::vector<ConstraintTarget>& targets);
MMatrix meanRotation(const std::vector<MMatrix>& rotations, const std::vector<double>& weights);

// A world rotation as the constrained object's rotate channels: in its parent's space, less
// its joint orient, as Euler angles of its rotate order in the scene's angular unit.
Triple constrainedRotate(Node& constraint, const MMatrix& worldRotation);
// A world point as the constrained object's translate channels (its pivot put there).
Triple constrainedTranslate(Node& constraint, const Triple& worldPivot);

// The rotation matrix of Euler angles in the scene's angular unit.
MMatrix rotationOfAngles(const Triple& angles, int rotateOrder);

// Defines a constraint type on the constraint base with its own extra inputs and outputs.
std::shared_ptr<NodeType> defineConstraintType(
    Scene& scene, const std::string& name, std::initializer_list<std::shared_ptr<Attribute>> inputs,
    std::initializer_list<std::shared_ptr<Attribute>> outputs, BuiltInCompute::Compute compute);

}  // namespace rig

}  // namespace host

#endif
