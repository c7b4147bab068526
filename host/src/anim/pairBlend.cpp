/*
 * Registers a node type that mixes two translations and two rotations by a weight, and computes
 * its outputs on request. The compute function finds out which output half the requested plug
 * belongs to, reads that half's inputs and modes, and stores the whole triple. Rotations pass
 * through a helper that mixes either plain angles or quaternions. The mode and rotate order
 * numbers declared at registration are the ones the compute code and the Euler conversion test
 * for.
 */
#include "anim/pairBlend.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "anim/rotationMath.h"
#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/sceneUnits.h"

namespace host {

namespace {

using namespace builtin;
using Triple = std::array<double, 3>;

// A channel triple named like the host's: inTranslate1 has inTranslateX1, ...
std::shared_ptr<Attribute> channels(const std::string& stem, const std::string& shortStem,
                                    const std::string& suffix) {
    // Stem "outTranslate" with an empty suffix gives outTranslateX, short name otx; stem
    // "inRotate" with suffix "2" gives inRotateX2, short name irx2.
    return namedTriple(stem + suffix, shortStem + suffix, NumericType::Double3,
                       {{stem + "X" + suffix, shortStem + "x" + suffix},
                        {stem + "Y" + suffix, shortStem + "y" + suffix},
                        {stem + "Z" + suffix, shortStem + "z" + suffix}});
}

// Takes and returns angles in the scene's unit. In degrees, 350 and 10 about one axis at weight
// 0.5 give 180 when mixed as plain numbers, but no turn at all as quaternions, which go the
// shorter way.
Triple blendRotations(const Triple& first, const Triple& second, double weight, bool quaternion,
                      int rotateOrder) {
    Triple result{};
    if (!quaternion) {
        for (size_t i = 0; i < 3; ++i) result[i] = first[i] + (second[i] - first[i]) * weight;
        return result;
    }
    // The matrix and quaternion helpers work in radians, so angles are multiplied by this on the
    // way in and divided by it on the way out.
    const double toRadians = radiansPerSceneAngle();
    auto radians = [&](const Triple& angles) {
        return Triple{angles[0] * toRadians, angles[1] * toRadians, angles[2] * toRadians};
    };
    const auto a = anim::quaternionOf(eulerRotation(radians(first), rotateOrder));
    const auto b = anim::quaternionOf(eulerRotation(radians(second), rotateOrder));
    result = anim::eulerAngles(anim::rotationMatrix(anim::slerp(a, b, weight)), rotateOrder);
    for (double& angle : result) angle /= toRadians;
    return result;
}

void computePairBlend(Node& node, const PlugRef& plug) {
    const PlugRef translateOut = anim::plugNamed(node, "outTranslate");
    const PlugRef rotateOut = anim::plugNamed(node, "outRotate");
    const double weight = anim::numberOf(anim::plugNamed(node, "weight"), 1.0);
    const Triple zero{0.0, 0.0, 0.0};
    // A request may name the compound or one of its children; either way all three components are
    // computed and stored.
    if (plug.attribute == translateOut.attribute ||
        plug.attribute->parentAttribute() == translateOut.attribute) {
        const Triple first = anim::tripleOf(anim::plugNamed(node, "inTranslate1"), zero);
        const Triple second = anim::tripleOf(anim::plugNamed(node, "inTranslate2"), zero);
        static const char* const modes[3] = {"translateXMode", "translateYMode", "translateZMode"};
        Triple result{};
        for (size_t i = 0; i < 3; ++i) {
            // 0 blends, 1 and 2 take that input alone.
            const int mode = static_cast<int>(anim::numberOf(anim::plugNamed(node, modes[i]), 0));
            // The mode only replaces the weight. With inputs 2 and 6 and weight 0.25 the channel
            // gives 3; mode 1 gives 2 and mode 2 gives 6.
            const double w = mode == 1 ? 0.0 : mode == 2 ? 1.0 : weight;
            result[i] = first[i] + (second[i] - first[i]) * w;
        }
        anim::storeTriple(translateOut, result);
        return;
    }
    if (plug.attribute == rotateOut.attribute ||
        plug.attribute->parentAttribute() == rotateOut.attribute) {
        const int mode = static_cast<int>(anim::numberOf(anim::plugNamed(node, "rotateMode"), 0));
        // One mode sets the weight for all three angles, unlike the translate channels.
        const double w = mode == 1 ? 0.0 : mode == 2 ? 1.0 : weight;
        anim::storeTriple(
            rotateOut,
            blendRotations(
                anim::tripleOf(anim::plugNamed(node, "inRotate1"), zero),
                anim::tripleOf(anim::plugNamed(node, "inRotate2"), zero), w,
                anim::numberOf(anim::plugNamed(node, "rotInterpolation"), 0) != 0.0,
                static_cast<int>(anim::numberOf(anim::plugNamed(node, "rotateOrder"), 0))));
    }
}

// The values 1 and 2 must stay as they are, since computePairBlend compares against them directly.
std::shared_ptr<Attribute> channelMode(const std::string& name, const std::string& shortName) {
    return enumeration(name, shortName, 0, {{"blend", 0}, {"input1", 1}, {"input2", 2}});
}

}  // namespace

// The rotateOrder values index the axis table in eulerAngles, so both lists must keep the same
// order.
void registerPairBlendType(Scene& scene) {
    anim::defineComputedType(
        scene, "pairBlend", MFn::kDependencyNode, "dependNode",
        {channels("inTranslate", "it", "1"), channels("inRotate", "ir", "1"),
         channels("inTranslate", "it", "2"), channels("inRotate", "ir", "2"),
         number("weight", "w", NumericType::Double, 1.0),
         enumeration("rotInterpolation", "ri", 0, {{"euler", 0}, {"quaternion", 1}}),
         enumeration("rotateOrder", "ro", 0,
                     {{"xyz", 0}, {"yzx", 1}, {"zxy", 2}, {"xzy", 3}, {"yxz", 4}, {"zyx", 5}}),
         channelMode("translateXMode", "txm"), channelMode("translateYMode", "tym"),
         channelMode("translateZMode", "tzm"), channelMode("rotateMode", "rm")},
        {channels("outTranslate", "ot", ""), channels("outRotate", "or", "")}, computePairBlend);
}

}  // namespace host
