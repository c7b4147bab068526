/*
 * Computes the rotation that turns an object's local aim and up vectors onto a world direction and
 * a world up. The compute gathers the targets through the shared constraint helpers, finds the
 * object's own pivot in the world, builds one orthonormal frame from the local vectors and another
 * from the world ones, and multiplies the inverse of the first by the second. The shared code then
 * turns that world rotation into rotate channels. With no target, or when a frame cannot be built,
 * the rest rotation is written instead.
 */
#include "rig/aimConstraint.h"

#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "rig/constraint.h"

#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>

namespace host {

namespace {

using namespace builtin;

enum WorldUp { kSceneUp = 0, kObjectUp = 1, kObjectRotationUp = 2, kVector = 3, kNone = 4 };

MVector vectorOf(const rig::Triple& t) { return MVector(t[0], t[1], t[2]); }

// Rows: the direction, the part of `up` square to it, and their cross product; null when the
// direction is zero. An up along the direction is swapped for another axis.
bool frameOf(MVector direction, MVector up, MMatrix& frame) {
    if (direction.length() < 1e-12) return false;
    direction.normalize();
    // The dot product is the length of up along the direction only because the direction is
    // already a unit vector. Direction (1, 0, 0) with up (1, 1, 0) leaves (0, 1, 0).
    up = up - direction * (up * direction);
    if (up.length() < 1e-9) {
        // Taking y once |x| reaches 0.9 keeps the chosen axis well away from the direction, so the
        // part square to it cannot vanish before it is normalized.
        const MVector axis = std::fabs(direction.x) < 0.9 ? MVector(1, 0, 0) : MVector(0, 1, 0);
        up = axis - direction * (axis * direction);
    }
    up.normalize();
    const MVector side = direction ^ up;
    const MVector rows[3] = {direction, up, side};
    for (int row = 0; row < 3; ++row) {
        frame[row][0] = rows[row].x;
        frame[row][1] = rows[row].y;
        frame[row][2] = rows[row].z;
    }
    return true;
}

std::shared_ptr<Attribute> direction(const std::string& name, const std::string& shortName,
                                     const rig::Triple& defaults) {
    auto attribute = xyz(name, shortName, 0);
    // The xyz call passes one default for all three channels, so differing defaults are set on the
    // children afterwards.
    for (size_t i = 0; i < 3; ++i) attribute->children[i]->defaultValue = defaults[i];
    return attribute;
}

void computeAimConstraint(Node& node, const PlugRef&) {
    const auto targets = rig::constraintTargets(node);
    rig::Triple rotate = anim::tripleOf(anim::plugNamed(node, "restRotate"), {0, 0, 0});
    const rig::Triple zero{0.0, 0.0, 0.0};
    if (!targets.empty()) {
        // Where the object's pivot is in the world.
        const MMatrix parent =
            anim::matrixOf(anim::plugNamed(node, "constraintParentInverseMatrix")).inverse();
        // Translate, rotate pivot and rotate translate add up to the pivot's position in the
        // parent's space; the parent matrix then carries it into the world.
        rig::Triple local = anim::tripleOf(anim::plugNamed(node, "constraintTranslate"), zero);
        for (const char* pivot : {"constraintRotatePivot", "constraintRotateTranslate"}) {
            const auto part = anim::tripleOf(anim::plugNamed(node, pivot), zero);
            for (size_t i = 0; i < 3; ++i) local[i] += part[i];
        }
        const MPoint position = MPoint(local[0], local[1], local[2]) * parent;
        const rig::Triple aimAt = rig::meanPivot(targets);
        const MVector direction = MPoint(aimAt[0], aimAt[1], aimAt[2]) - position;

        const MMatrix upMatrix = anim::matrixOf(anim::plugNamed(node, "worldUpMatrix"));
        const MVector upVector =
            vectorOf(anim::tripleOf(anim::plugNamed(node, "worldUpVector"), {0, 1, 0}));
        MVector worldUp(0, 1, 0);
        switch (static_cast<int>(anim::numberOf(anim::plugNamed(node, "worldUpType"), kSceneUp))) {
            case kObjectUp:
                // Row 3 of a matrix holds its translation, so this up runs from the object's pivot
                // to the position in worldUpMatrix.
                worldUp = MPoint(upMatrix[3][0], upMatrix[3][1], upMatrix[3][2]) - position;
                break;
            case kObjectRotationUp:
                // A vector times a matrix ignores the translation, so only the matrix's axes act
                // on worldUpVector.
                worldUp = upVector * upMatrix;
                break;
            case kVector:
                worldUp = upVector;
                break;
            case kNone:
                worldUp = MVector(0, 1, 0) * parent;
                break;
            default:
                break;
        }
        MMatrix from, to;
        const MVector aim = vectorOf(anim::tripleOf(anim::plugNamed(node, "aimVector"), {1, 0, 0}));
        const MVector up = vectorOf(anim::tripleOf(anim::plugNamed(node, "upVector"), {0, 1, 0}));
        // A zero aimVector, or a target mean lying on the object's pivot, fails here and leaves
        // the rest rotation in place.
        if (frameOf(aim, up, from) && frameOf(direction, worldUp, to)) {
            // from is orthonormal: its inverse is its transpose.
            const MMatrix offset =
                rig::rotationOfAngles(anim::tripleOf(anim::plugNamed(node, "offset"), zero), 0);
            // Products apply from left to right: the offset first, then from's transpose takes the
            // aim vector to the x axis, and to takes the x axis to the world direction. With the
            // default aim and up vectors from is the identity, so the object's x axis lands
            // directly on the direction.
            rotate = rig::constrainedRotate(node, offset * from.transpose() * to);
        }
    }
    anim::storeTriple(anim::plugNamed(node, "constraintRotate"), rotate);
}

}  // namespace

void registerAimConstraintType(Scene& scene) {
    // Only the inputs special to aiming are listed; the target array, the rest values and the
    // parent inverse come from the constraint base type.
    rig::defineConstraintType(
        scene, "aimConstraint",
        {xyz("constraintTranslate", "ct", 0), direction("aimVector", "a", {1, 0, 0}),
         direction("upVector", "u", {0, 1, 0}), direction("worldUpVector", "wu", {0, 1, 0}),
         matrix("worldUpMatrix", "wum"),
         enumeration("worldUpType", "wut", kSceneUp,
                     {{"scene", kSceneUp},
                      {"object", kObjectUp},
                      {"objectrotation", kObjectRotationUp},
                      {"vector", kVector},
                      {"none", kNone}}),
         xyz("offset", "o", 0)},
        {xyz("constraintRotate", "cr", 0)}, computeAimConstraint);
}

}  // namespace host
