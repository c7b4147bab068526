#include <maya/MPoint.h>

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>

#include <cmath>
#include <ostream>

const MPoint MPoint::origin(0.0, 0.0, 0.0, 1.0);

MPoint::MPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}

MPoint::MPoint(double xx, double yy, double zz, double ww) : x(xx), y(yy), z(zz), w(ww) {}

MPoint::MPoint(const MPoint& other) = default;

MPoint::MPoint(const MFloatPoint& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}

MPoint::MPoint(const MVector& vector) : x(vector.x), y(vector.y), z(vector.z), w(1.0) {}

MPoint::MPoint(const MFloatVector& vector) : x(vector.x), y(vector.y), z(vector.z), w(1.0) {}

MPoint::MPoint(const double xyzw[4]) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

MPoint::MPoint(const float xyzw[4]) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

MPoint::~MPoint() = default;

MPoint& MPoint::operator=(const MPoint& other) = default;

MStatus MPoint::setCast(const MFloatPoint& other) {
    *this = MPoint(other);
    return MS::kSuccess;
}

double MPoint::operator()(unsigned int index) const { return (*this)[index]; }

double MPoint::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

double& MPoint::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

MStatus MPoint::get(double xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}

MStatus MPoint::get(float xyzw[4]) const {
    xyzw[0] = static_cast<float>(x);
    xyzw[1] = static_cast<float>(y);
    xyzw[2] = static_cast<float>(z);
    xyzw[3] = static_cast<float>(w);
    return MS::kSuccess;
}

MPoint MPoint::operator+(const MVector& offset) const {
    return MPoint(x + offset.x, y + offset.y, z + offset.z, w);
}

MPoint MPoint::operator-(const MVector& offset) const {
    return MPoint(x - offset.x, y - offset.y, z - offset.z, w);
}

MPoint& MPoint::operator+=(const MVector& offset) { return *this = *this + offset; }

MPoint& MPoint::operator-=(const MVector& offset) { return *this = *this - offset; }

MVector MPoint::operator-(const MPoint& other) const {
    return MVector(x - other.x, y - other.y, z - other.z);
}

MPoint MPoint::operator*(double scale) const { return MPoint(x * scale, y * scale, z * scale, w); }

MPoint MPoint::operator/(double divisor) const {
    return MPoint(x / divisor, y / divisor, z / divisor, w);
}

MPoint MPoint::operator*(const MMatrix& m) const {
    double result[4];
    for (int c = 0; c < 4; ++c) {
        result[c] =
            x * m.matrix[0][c] + y * m.matrix[1][c] + z * m.matrix[2][c] + w * m.matrix[3][c];
    }
    return MPoint(result);
}

MPoint& MPoint::operator*=(const MMatrix& matrix) { return *this = *this * matrix; }

bool MPoint::operator==(const MPoint& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

bool MPoint::operator!=(const MPoint& other) const { return !(*this == other); }

bool MPoint::isEquivalent(const MPoint& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance && std::fabs(w - other.w) <= tolerance;
}

MPoint& MPoint::cartesianize() {
    if (w == 0.0) return *this;
    x /= w;
    y /= w;
    z /= w;
    w = 1.0;
    return *this;
}

MPoint& MPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

double MPoint::distanceTo(const MPoint& other) const {
    MPoint a = MPoint(*this).cartesianize();
    MPoint b = MPoint(other).cartesianize();
    return (a - b).length();
}

MPoint operator*(double scale, const MPoint& point) { return point * scale; }

std::ostream& operator<<(std::ostream& os, const MPoint& point) {
    return os << '(' << point.x << ", " << point.y << ", " << point.z << ", " << point.w << ')';
}
