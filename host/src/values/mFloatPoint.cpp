#include <maya/MFloatPoint.h>

#include <maya/MFloatMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>
#include <ostream>

const MFloatPoint MFloatPoint::origin(0.0f, 0.0f, 0.0f, 1.0f);

MFloatPoint::MFloatPoint() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}

MFloatPoint::MFloatPoint(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}

MFloatPoint::MFloatPoint(const MFloatPoint& other) = default;

MFloatPoint::MFloatPoint(const MPoint& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)),
      w(static_cast<float>(other.w)) {}

MFloatPoint::MFloatPoint(const MFloatVector& vector)
    : x(vector.x), y(vector.y), z(vector.z), w(1.0f) {}

MFloatPoint::MFloatPoint(const MVector& vector)
    : x(static_cast<float>(vector.x)),
      y(static_cast<float>(vector.y)),
      z(static_cast<float>(vector.z)),
      w(1.0f) {}

MFloatPoint::MFloatPoint(const float xyzw[4]) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

MFloatPoint::MFloatPoint(const double xyzw[4])
    : x(static_cast<float>(xyzw[0])),
      y(static_cast<float>(xyzw[1])),
      z(static_cast<float>(xyzw[2])),
      w(static_cast<float>(xyzw[3])) {}

MFloatPoint::~MFloatPoint() = default;

MFloatPoint& MFloatPoint::operator=(const MFloatPoint& other) = default;

MStatus MFloatPoint::setCast(const MPoint& other) {
    *this = MFloatPoint(other);
    return MS::kSuccess;
}

float MFloatPoint::operator()(unsigned int index) const { return (*this)[index]; }

float MFloatPoint::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

float& MFloatPoint::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

MStatus MFloatPoint::get(float xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}

MStatus MFloatPoint::get(double xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}

MFloatPoint MFloatPoint::operator+(const MFloatVector& offset) const {
    return MFloatPoint(x + offset.x, y + offset.y, z + offset.z, w);
}

MFloatPoint MFloatPoint::operator-(const MFloatVector& offset) const {
    return MFloatPoint(x - offset.x, y - offset.y, z - offset.z, w);
}

MFloatPoint& MFloatPoint::operator+=(const MFloatVector& offset) { return *this = *this + offset; }

MFloatPoint& MFloatPoint::operator-=(const MFloatVector& offset) { return *this = *this - offset; }

MFloatVector MFloatPoint::operator-(const MFloatPoint& other) const {
    return MFloatVector(x - other.x, y - other.y, z - other.z);
}

MFloatPoint MFloatPoint::operator*(float scale) const {
    return MFloatPoint(x * scale, y * scale, z * scale, w);
}

MFloatPoint MFloatPoint::operator/(float divisor) const {
    return MFloatPoint(x / divisor, y / divisor, z / divisor, w);
}

MFloatPoint MFloatPoint::operator*(const MFloatMatrix& m) const {
    float result[4];
    for (int c = 0; c < 4; ++c) {
        result[c] =
            x * m.matrix[0][c] + y * m.matrix[1][c] + z * m.matrix[2][c] + w * m.matrix[3][c];
    }
    return MFloatPoint(result);
}

MFloatPoint& MFloatPoint::operator*=(const MFloatMatrix& matrix) { return *this = *this * matrix; }

bool MFloatPoint::operator==(const MFloatPoint& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

bool MFloatPoint::operator!=(const MFloatPoint& other) const { return !(*this == other); }

bool MFloatPoint::isEquivalent(const MFloatPoint& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance && std::fabs(w - other.w) <= tolerance;
}

MFloatPoint& MFloatPoint::cartesianize() {
    if (w == 0.0f) return *this;
    x /= w;
    y /= w;
    z /= w;
    w = 1.0f;
    return *this;
}

MFloatPoint& MFloatPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

float MFloatPoint::distanceTo(const MFloatPoint& other) const {
    MFloatPoint a = MFloatPoint(*this).cartesianize();
    MFloatPoint b = MFloatPoint(other).cartesianize();
    return (a - b).length();
}

MFloatPoint operator*(double scale, const MFloatPoint& point) {
    return point * static_cast<float>(scale);
}

std::ostream& operator<<(std::ostream& os, const MFloatPoint& point) {
    return os << '(' << point.x << ", " << point.y << ", " << point.z << ", " << point.w << ')';
}
