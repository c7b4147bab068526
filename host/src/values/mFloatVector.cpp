/*
 * Defines the constant float vectors along with conversions, matrix transform, comparison, angle
 * and printing. Vectors are treated as directions: they have no w, so matrix translation does not
 * affect them. Conversions from points simply take x, y and z.
 */
#include <maya/MFloatVector.h>

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>

#include <cmath>
#include <ostream>

const MFloatVector MFloatVector::zero(0.0f, 0.0f, 0.0f);
#if MAYA_API_VERSION >= 600
const MFloatVector MFloatVector::one(1.0f, 1.0f, 1.0f);
#endif
const MFloatVector MFloatVector::xAxis(1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yAxis(0.0f, 1.0f, 0.0f);
const MFloatVector MFloatVector::zAxis(0.0f, 0.0f, 1.0f);
const MFloatVector MFloatVector::xNegAxis(-1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yNegAxis(0.0f, -1.0f, 0.0f);
const MFloatVector MFloatVector::zNegAxis(0.0f, 0.0f, -1.0f);

MFloatVector::MFloatVector(const MVector& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)) {}

// The point's w is dropped, not divided out: (2,4,6,2) gives (2,4,6), not (1,2,3). A caller that
// wants the cartesian position must normalize the point first.
MFloatVector::MFloatVector(const MPoint& point)
    : x(static_cast<float>(point.x)),
      y(static_cast<float>(point.y)),
      z(static_cast<float>(point.z)) {}

#if MAYA_API_VERSION >= 600
// Ignores w in the same way as the conversion from a double point.
MFloatVector::MFloatVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}
#endif

// Multiplies as a row vector by the upper left 3x3 block. Row 3 is never read, so a matrix that
// only translates returns the vector unchanged.
MFloatVector MFloatVector::operator*(const MFloatMatrix& m) const {
    return MFloatVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                        x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                        x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

// The product is finished before the assignment, so no component is computed from an already
// updated one.
MFloatVector& MFloatVector::operator*=(const MFloatMatrix& matrix) {
    return *this = *this * matrix;
}

// Checks each axis separately with an inclusive limit, so the vectors may be farther apart overall
// than tolerance.
bool MFloatVector::isEquivalent(const MFloatVector& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

// Neither vector has to be of unit length, since both arguments scale by the same factor. The
// result is in radians from 0 to pi, without a sign: (1,0,0) and (0,1,0) give atan2(1, 0), or
// pi/2, in either order.
float MFloatVector::angle(const MFloatVector& other) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the cosine loses
    // half its digits; for a zero vector both are 0 and so is the angle.
    return std::atan2((*this ^ other).length(), *this * other);
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MFloatVector& vector) {
    return os << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
INKLINE_API_NAMESPACE_CLOSE
