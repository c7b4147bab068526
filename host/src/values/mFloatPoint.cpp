/*
 * Implements the conversions, matrix transform, comparison, distance and printing of a homogeneous
 * float point. Points are treated as row vectors, with the matrix on the right. Comparison works
 * on the raw four components, whereas distance first brings both points to cartesian form.
 */
#include <maya/MFloatPoint.h>

#include <maya/MFloatMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>
#include <ostream>

const MFloatPoint MFloatPoint::origin(0.0f, 0.0f, 0.0f, 1.0f);

#if MAYA_API_VERSION >= 20220000
MFloatPoint::MFloatPoint(const MPoint& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)),
      w(static_cast<float>(other.w)) {}

// A vector has no w, so 1 is supplied to make it an ordinary position.
MFloatPoint::MFloatPoint(const MVector& vector)
    : x(static_cast<float>(vector.x)),
      y(static_cast<float>(vector.y)),
      z(static_cast<float>(vector.z)),
      w(1.0f) {}

MStatus MFloatPoint::setCast(const MPoint& other) {
    *this = MFloatPoint(other);
    return MS::kSuccess;
}
#endif

MFloatPoint MFloatPoint::operator*(const MFloatMatrix& m) const {
    float result[4];
    // Each result component is the point times one matrix column, so translation sits in row 3.
    // With identity above and row 3 equal to (10,0,0,1), the point (1,2,3,1) becomes (11,2,3,1).
    // The resulting w is kept and not divided out.
    for (int c = 0; c < 4; ++c) {
        result[c] =
            x * m.matrix[0][c] + y * m.matrix[1][c] + z * m.matrix[2][c] + w * m.matrix[3][c];
    }
    return MFloatPoint(result);
}

MFloatPoint& MFloatPoint::operator*=(const MFloatMatrix& matrix) { return *this = *this * matrix; }

bool MFloatPoint::isEquivalent(const MFloatPoint& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance && std::fabs(w - other.w) <= tolerance;
}

float MFloatPoint::distanceTo(const MFloatPoint& other) const {
    // Copies are converted, so neither point is changed by being measured.
    MFloatPoint a = MFloatPoint(*this).cartesianize();
    MFloatPoint b = MFloatPoint(other).cartesianize();
    return (a - b).length();
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MFloatPoint& point) {
    return os << '(' << point.x << ", " << point.y << ", " << point.z << ", " << point.w << ')';
}
INKLINE_API_NAMESPACE_CLOSE
