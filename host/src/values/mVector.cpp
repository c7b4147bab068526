/*
 * Defines the constant vectors and gives MVector its conversions, matrix product, tolerance test,
 * angle and printing. Vectors are treated as directions: there is no w, and translation has no
 * effect on them.
 */
#include <maya/MVector.h>

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <cmath>
#include <ostream>

const MVector MVector::zero(0.0, 0.0, 0.0);
#if MAYA_API_VERSION >= 600
const MVector MVector::one(1.0, 1.0, 1.0);
#endif
const MVector MVector::xAxis(1.0, 0.0, 0.0);
const MVector MVector::yAxis(0.0, 1.0, 0.0);
const MVector MVector::zAxis(0.0, 0.0, 1.0);
const MVector MVector::xNegAxis(-1.0, 0.0, 0.0);
const MVector MVector::yNegAxis(0.0, -1.0, 0.0);
const MVector MVector::zNegAxis(0.0, 0.0, -1.0);

MVector::MVector(const MFloatVector& other) : x(other.x), y(other.y), z(other.z) {}

// Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
MVector::MVector(const MPoint& point) : x(point.x), y(point.y), z(point.z) {}

#if MAYA_API_VERSION >= 600
MVector::MVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}
#endif

// Uses the upper 3x3 block with the vector as a row on the left; row 3, the translation, is left
// out.
MVector MVector::operator*(const MMatrix& m) const {
    return MVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                   x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                   x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MVector& MVector::operator*=(const MMatrix& matrix) { return *this = *this * matrix; }

bool MVector::isEquivalent(const MVector& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

// Cross length and dot product both scale with the two lengths, so neither vector needs
// normalizing. For the x and y axes they are 1 and 0, giving pi / 2.
double MVector::angle(const MVector& other) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the cosine loses
    // half its digits; for a zero vector both are 0 and so is the angle.
    return std::atan2((*this ^ other).length(), *this * other);
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MVector& vector) {
    return os << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
INKLINE_API_NAMESPACE_CLOSE
