// Euler angles and quaternions that blends and constraints turn rotations into and back.
#include "anim/rotationMath.h"
#include "dag/dagPathAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using host::eulerRotation;

void expectSameRotation(const MMatrix& actual, const MMatrix& expected, const std::string& what) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], 1e-9)
                << what << " [" << r << "][" << c << "]";
}

TEST(RotationMath, EulerAnglesGiveTheRotationBackInEveryOrder) {
    const double d = M_PI / 180.0;
    const std::array<double, 3> angleSets[] = {
        {10 * d, 20 * d, 30 * d},
        {-80 * d, 45 * d, 170 * d},
        {0, 0, 0},
        // The middle axis at a quarter turn: the first and last line up.
        {30 * d, 90 * d, 10 * d},
        {30 * d, 90 * d, 10 * d},
        {5 * d, -90 * d, 40 * d}};
    for (int order = 0; order < 6; ++order) {
        for (const auto& angles : angleSets) {
            // Which angle is the middle one depends on the order; try each at the quarter turn.
            for (int shift = 0; shift < 3; ++shift) {
                const std::array<double, 3> turned{angles[static_cast<size_t>(shift % 3)],
                                                   angles[static_cast<size_t>((shift + 1) % 3)],
                                                   angles[static_cast<size_t>((shift + 2) % 3)]};
                const MMatrix rotation = eulerRotation(turned, order);
                const auto back = host::anim::eulerAngles(rotation, order);
                expectSameRotation(eulerRotation(back, order), rotation,
                                   "order " + std::to_string(order));
            }
        }
    }
    // Of the angle sets that make one rotation, the smaller: a half turn about Y and back by
    // 45 degrees reads as 135 about Y, not 180, 45, 180.
    const auto simple = host::anim::eulerAngles(eulerRotation({0, 135 * d, 0}, 0), 0);
    EXPECT_NEAR(simple[0], 0, 1e-9);
    EXPECT_NEAR(simple[1], 135 * d, 1e-9);
    EXPECT_NEAR(simple[2], 0, 1e-9);
}

TEST(RotationMath, QuaternionsAndTheirBlend) {
    const double d = M_PI / 180.0;
    const MMatrix turn = eulerRotation({20 * d, -70 * d, 100 * d}, 4);
    expectSameRotation(host::anim::rotationMatrix(host::anim::quaternionOf(turn)), turn,
                       "round trip");
    // Scale in the matrix does not change its rotation.
    MMatrix scaled = turn;
    for (int c = 0; c < 3; ++c) scaled[1][c] *= 3.0;
    expectSameRotation(host::anim::rotationMatrix(host::anim::quaternionOf(scaled)), turn,
                       "scaled");
    // Halfway between none and 170 degrees about Z is 85 about Z, the shorter way round.
    const auto none = host::anim::quaternionOf(MMatrix());
    const auto far = host::anim::quaternionOf(eulerRotation({0, 0, 170 * d}, 0));
    expectSameRotation(host::anim::rotationMatrix(host::anim::slerp(none, far, 0.5)),
                       eulerRotation({0, 0, 85 * d}, 0), "halfway");
    const auto back = host::anim::quaternionOf(eulerRotation({0, 0, -170 * d}, 0));
    expectSameRotation(host::anim::rotationMatrix(host::anim::slerp(far, back, 0.5)),
                       eulerRotation({0, 0, 180 * d}, 0), "across the half turn");
}

}  // namespace
