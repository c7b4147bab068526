#ifndef INKLINE_HOST_ANIM_ROTATIONMATH_H
#define INKLINE_HOST_ANIM_ROTATIONMATH_H

#include <maya/MMatrix.h>

#include <array>

namespace host::anim {

// Rotations for blends and constraints. Matrices are row-vector (p' = p * M) like MMatrix;
// angles are radians.

struct Quaternion {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

// The rotation of a matrix's upper 3x3 (its scale and shear taken out first).
Quaternion quaternionOf(const MMatrix& matrix);
// The rotation matrix of a quaternion (normalised first).
MMatrix rotationMatrix(const Quaternion& rotation);
// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter way.
Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);

// The Euler angles (x, y, z) that eulerRotation turns back into the matrix's rotation, for the
// rotate order (0 xyz ... 5 zyx).
std::array<double, 3> eulerAngles(const MMatrix& matrix, int rotateOrder);

// The matrix with its rows scaled to unit length and the translation removed: its rotation.
MMatrix rotationPart(const MMatrix& matrix);

}  // namespace host::anim

#endif
