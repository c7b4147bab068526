/*
 * Builds a joint's local matrix from its plugs and registers the joint type, which hands
 * jointLocalMatrix over as its localMatrix callback. Each call reads the plugs afresh and keeps no
 * state. The type derives from transform, which must already be registered because the matrix
 * outputs looked up here are not among the attributes added.
 */
#include "rig/joint.h"

#include "anim/inputValues.h"
#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "dg/sceneUnits.h"
#include "shapes/builtInCompute.h"

namespace host {

namespace {

using namespace builtin;
using Triple = std::array<double, 3>;

MMatrix diagonal(const Triple& values) {
    MMatrix m;
    for (int i = 0; i < 3; ++i) m[i][i] = values[static_cast<size_t>(i)];
    return m;
}

// Angles are read in the scene's angle unit and converted to radians before the Euler rotation is
// built; a missing value counts as zero.
MMatrix rotationOf(Node& joint, const char* attributeName, int rotateOrder) {
    const Triple angles = anim::tripleOf(anim::plugNamed(joint, attributeName), {0.0, 0.0, 0.0});
    const double toRadians = radiansPerSceneAngle();
    return eulerRotation({angles[0] * toRadians, angles[1] * toRadians, angles[2] * toRadians},
                         rotateOrder);
}

}  // namespace

MMatrix jointLocalMatrix(Node& joint) {
    const Triple one{1.0, 1.0, 1.0};
    const Triple t = anim::tripleOf(anim::plugNamed(joint, "translate"), {0.0, 0.0, 0.0});
    const int order = static_cast<int>(anim::numberOf(anim::plugNamed(joint, "rotateOrder"), 0));
    MMatrix inverseScale;
    // With compensation off, inverseScale keeps the identity that MMatrix starts with and drops
    // out of the product.
    if (anim::numberOf(anim::plugNamed(joint, "segmentScaleCompensate"), 1) != 0.0) {
        // The parent's scale is undone, so that scaling a bone leaves its children's size.
        const Triple parentScale = anim::tripleOf(anim::plugNamed(joint, "inverseScale"), one);
        // A zero component keeps the factor 1 instead of dividing by zero: a parent scale of (2,
        // 1, 0) gives (0.5, 1, 1).
        Triple inverse = one;
        for (size_t i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0) inverse[i] = 1.0 / parentScale[i];
        inverseScale = diagonal(inverse);
    }
    MMatrix translation;
    for (int i = 0; i < 3; ++i) translation[3][i] = t[static_cast<size_t>(i)];
    // Row vectors make the leftmost factor act first. Because the inverse scale stands before the
    // translation, only the joint's size is compensated: under a parent scale of 2, a length of 1
    // becomes 0.5 and then 1 again, while a translate of 3 still ends up 6 away. Only rotate
    // follows rotateOrder; the other two rotations use order 0.
    return diagonal(anim::tripleOf(anim::plugNamed(joint, "scale"), one)) *
           rotationOf(joint, "rotateAxis", 0) * rotationOf(joint, "rotate", order) *
           rotationOf(joint, "jointOrient", 0) * inverseScale * translation;
}

void registerJointType(Scene& scene) {
    auto joint = defineType(scene, "joint", MFn::kJoint, "transform");
    joint->creator = builtInCompute(nullptr);
    joint->localMatrix = jointLocalMatrix;
    auto jointOrient = xyz("jointOrient", "jo", 0);
    auto compensate = number("segmentScaleCompensate", "ssc", NumericType::Boolean, 1);
    auto inverseScale = xyz("inverseScale", "is", 1);
    add(*joint,
        {jointOrient, compensate, inverseScale, matrix("bindPose", "bps"),
         number("radius", "radi", NumericType::Double, 1), xyz("preferredAngle", "pa", 0),
         xyz("minRotLimit", "mnrl", -360), xyz("maxRotLimit", "mxrl", 360),
         enumeration("drawStyle", "ds", 0, {{"bone", 0}, {"box", 1}, {"none", 2}, {"joint", 3}}),
         number("drawLabel", "dl", NumericType::Boolean, 0),
         number("side", "sd", NumericType::Short, 0), number("type", "typ", NumericType::Short, 0),
         typed("otherType", "otp", MFn::kStringData),
         number("useObjectColor", "uoc", NumericType::Short, 0),
         number("objectColor", "oc", NumericType::Short, 0)});
    // Each input that joint adds to the matrix must be declared for all five outputs, or a change
    // to it would not mark them as affected.
    for (const char* dependent :
         {"matrix", "inverseMatrix", "xformMatrix", "worldMatrix", "worldInverseMatrix"})
        for (const auto& input : {jointOrient, compensate, inverseScale})
            joint->addAffects(input.get(), joint->findAttribute(dependent).get());
}

}  // namespace host
