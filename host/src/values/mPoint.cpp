/*
 * Gives MPoint its float conversions, products with 4x4 matrices, comparison, distance and
 * printing. The products and the tolerance test use the four raw components, whereas distanceTo
 * first brings both points to w = 1.
 */
#include <maya/MPoint.h>

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>

#include <cmath>
#include <ostream>

const MPoint MPoint::origin(0.0, 0.0, 0.0, 1.0);

MPoint::MPoint(const MFloatVector& vector) : x(vector.x), y(vector.y), z(vector.z), w(1.0) {}

#if MAYA_API_VERSION >= 20220000
MPoint::MPoint(const MFloatPoint& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}

MStatus MPoint::setCast(const MFloatPoint& other) {
    *this = MPoint(other);
    return MS::kSuccess;
}
#endif

// The point is a row on the left, so row 3 holds the translation: (1, 2, 3, 1) times an identity
// with matrix[3][0] = 10 gives x = 1 + 10 = 11. The result is not divided by w.
MPoint MPoint::operator*(const MMatrix& m) const {
    double result[4];
    for (int c = 0; c < 4; ++c) {
        result[c] =
            x * m.matrix[0][c] + y * m.matrix[1][c] + z * m.matrix[2][c] + w * m.matrix[3][c];
    }
    return MPoint(result);
}

MPoint& MPoint::operator*=(const MMatrix& matrix) { return *this = *this * matrix; }

INKLINE_API_NAMESPACE_OPEN
MPoint operator*(const MMatrix& m, const MPoint& point) {
    // The point is now a column on the right: with that same matrix x stays 1 and w becomes 10 + 1
    // = 11.
    double result[4];
    for (int r = 0; r < 4; ++r) {
        result[r] = m.matrix[r][0] * point.x + m.matrix[r][1] * point.y +
                    m.matrix[r][2] * point.z + m.matrix[r][3] * point.w;
    }
    return MPoint(result);
}
INKLINE_API_NAMESPACE_CLOSE

bool MPoint::isEquivalent(const MPoint& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance && std::fabs(w - other.w) <= tolerance;
}

double MPoint::distanceTo(const MPoint& other) const {
    // cartesianize changes the point it is called on, hence the copies.
    MPoint a = MPoint(*this).cartesianize();
    MPoint b = MPoint(other).cartesianize();
    return (a - b).length();
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MPoint& point) {
    return os << '(' << point.x << ", " << point.y << ", " << point.z << ", " << point.w << ')';
}
INKLINE_API_NAMESPACE_CLOSE
