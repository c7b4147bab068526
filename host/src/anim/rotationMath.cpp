/*
 * Converts rotations between matrices, quaternions and Euler angles, and interpolates between
 * quaternions. A blend turns each matrix into a quaternion, interpolates, and goes back through a
 * matrix to angles. Matrices come in and go out in row-vector form, while the formulas inside use
 * the column-vector form, so each conversion transposes at its edge. The functions share no state.
 */
#include "anim/rotationMath.h"

#include <algorithm>
#include <cmath>

namespace host::anim {

MMatrix rotationPart(const MMatrix& matrix) {
    // A new MMatrix is the identity, so the fourth row and column stay those of a pure rotation
    // and the translation is dropped. A row of zero length stays zero instead of dividing by zero.
    MMatrix rotation;
    for (int row = 0; row < 3; ++row) {
        const double length =
            std::sqrt(matrix[row][0] * matrix[row][0] + matrix[row][1] * matrix[row][1] +
                      matrix[row][2] * matrix[row][2]);
        for (int column = 0; column < 3; ++column)
            rotation[row][column] = length > 0.0 ? matrix[row][column] / length : 0.0;
    }
    return rotation;
}

Quaternion quaternionOf(const MMatrix& matrix) {
    // In column-vector form the rotation is the transpose of the row-vector matrix.
    const MMatrix r = rotationPart(matrix);
    auto m = [&](int row, int column) { return r[column][row]; };
    Quaternion q;
    // Each branch takes the root for a component that is well away from zero and divides by it,
    // which keeps the division stable. The identity has trace 3, so s is 4 and w is 1. A half turn
    // about x has trace -1 and takes the second branch: s is 4, x is 1 and w is 0.
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q.w = 0.25 * s;
        q.x = (m(2, 1) - m(1, 2)) / s;
        q.y = (m(0, 2) - m(2, 0)) / s;
        q.z = (m(1, 0) - m(0, 1)) / s;
    } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m(0, 0) - m(1, 1) - m(2, 2));
        q.w = (m(2, 1) - m(1, 2)) / s;
        q.x = 0.25 * s;
        q.y = (m(0, 1) + m(1, 0)) / s;
        q.z = (m(0, 2) + m(2, 0)) / s;
    } else if (m(1, 1) > m(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m(1, 1) - m(0, 0) - m(2, 2));
        q.w = (m(0, 2) - m(2, 0)) / s;
        q.x = (m(0, 1) + m(1, 0)) / s;
        q.y = 0.25 * s;
        q.z = (m(1, 2) + m(2, 1)) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m(2, 2) - m(0, 0) - m(1, 1));
        q.w = (m(1, 0) - m(0, 1)) / s;
        q.x = (m(0, 2) + m(2, 0)) / s;
        q.y = (m(1, 2) + m(2, 1)) / s;
        q.z = 0.25 * s;
    }
    return q;
}

MMatrix rotationMatrix(const Quaternion& rotation) {
    const double length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                    rotation.z * rotation.z + rotation.w * rotation.w);
    MMatrix result;
    // A quaternion of zero length has no direction to normalise, so the identity is returned.
    if (length <= 0.0) return result;
    const double x = rotation.x / length, y = rotation.y / length, z = rotation.z / length,
                 w = rotation.w / length;
    // Column-vector rotation, stored transposed.
    const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                            {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                            {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) result[row][column] = m[column][row];
    return result;
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, double t) {
    double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quaternion to = b;
    // A quaternion and its negative are the same rotation. Flipping b when the dot product is
    // negative picks the one nearer to a.
    if (dot < 0.0) {
        dot = -dot;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    double wa = 1.0 - t, wb = t;
    // For nearly equal rotations the sine is close to zero, so the plain linear weights stand in.
    // Their result is slightly shorter than unit length, which rotationMatrix corrects. At a dot
    // product of 0.5 the angle is 60 degrees, and t = 0.5 gives both weights about 0.577.
    if (dot < 0.9995) {
        const double angle = std::acos(dot);
        const double s = std::sin(angle);
        wa = std::sin((1.0 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return {wa * a.x + wb * to.x, wa * a.y + wb * to.y, wa * a.z + wb * to.z, wa * a.w + wb * to.w};
}

std::array<double, 3> eulerAngles(const MMatrix& matrix, int rotateOrder) {
    // The axes in the order they apply; the column-vector matrix is R(k) R(j) R(i).
    static const int orders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                     {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    const int* axes = orders[rotateOrder >= 0 && rotateOrder < 6 ? rotateOrder : 0];
    const int i = axes[0], j = axes[1], k = axes[2];
    // An odd permutation of x, y, z turns the signs of the off-diagonal terms.
    const double parity = rotateOrder < 3 ? 1.0 : -1.0;
    const MMatrix r = rotationPart(matrix);
    auto m = [&](int row, int column) { return r[column][row]; };
    std::array<double, 3> angles{};
    // Rounding can push the term just past 1, where asin would return NaN.
    const double sine = std::clamp(-parity * m(k, i), -1.0, 1.0);
    angles[static_cast<size_t>(j)] = std::asin(sine);
    if (std::fabs(sine) < 1.0 - 1e-12) {
        angles[static_cast<size_t>(i)] = std::atan2(parity * m(k, j), m(k, k));
        angles[static_cast<size_t>(k)] = std::atan2(parity * m(j, i), m(i, i));
        // The other angles that make the same rotation (a half turn on the first and last
        // axes, the middle one mirrored): of the two, the smaller turns.
        auto wrap = [](double angle) {
            return angle > M_PI ? angle - 2 * M_PI : angle <= -M_PI ? angle + 2 * M_PI : angle;
        };
        // In xyz order, 180, 80 and 180 degrees are the same rotation as 0, 100 and 0. The totals
        // are 440 and 100, so the second set is returned. The small margin in the comparison keeps
        // the first set on a tie.
        std::array<double, 3> other = angles;
        other[static_cast<size_t>(i)] = wrap(angles[static_cast<size_t>(i)] + M_PI);
        other[static_cast<size_t>(j)] = wrap(M_PI - angles[static_cast<size_t>(j)]);
        other[static_cast<size_t>(k)] = wrap(angles[static_cast<size_t>(k)] + M_PI);
        auto size = [](const std::array<double, 3>& a) {
            return std::fabs(a[0]) + std::fabs(a[1]) + std::fabs(a[2]);
        };
        if (size(other) < size(angles) - 1e-12) angles = other;
    } else {
        // Gimbal lock: the first and last axes line up; all of the turn goes to the first.
        angles[static_cast<size_t>(i)] = std::atan2(-parity * m(j, k), m(j, j));
        angles[static_cast<size_t>(k)] = 0.0;
    }
    return angles;
}

}  // namespace host::anim
