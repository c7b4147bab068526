#include <maya/MVector.h>

#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <cmath>
#include <ostream>

const MVector MVector::zero(0.0, 0.0, 0.0);
const MVector MVector::one(1.0, 1.0, 1.0);
const MVector MVector::xAxis(1.0, 0.0, 0.0);
const MVector MVector::yAxis(0.0, 1.0, 0.0);
const MVector MVector::zAxis(0.0, 0.0, 1.0);
const MVector MVector::xNegAxis(-1.0, 0.0, 0.0);
const MVector MVector::yNegAxis(0.0, -1.0, 0.0);
const MVector MVector::zNegAxis(0.0, 0.0, -1.0);

MVector::MVector() : x(0.0), y(0.0), z(0.0) {}

MVector::MVector(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

MVector::MVector(const MVector& other) = default;

MVector::MVector(const MFloatVector& other) : x(other.x), y(other.y), z(other.z) {}

MVector::MVector(const MPoint& point) : x(point.x), y(point.y), z(point.z) {}

MVector::MVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}

MVector::MVector(const double xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

MVector::MVector(const float xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

MVector::~MVector() = default;

MVector& MVector::operator=(const MVector& other) = default;

double MVector::operator()(unsigned int index) const { return (*this)[index]; }

double MVector::operator[](unsigned int index) const { return index == 0 ? x : index == 1 ? y : z; }

double& MVector::operator[](unsigned int index) { return index == 0 ? x : index == 1 ? y : z; }

MStatus MVector::get(double xyz[3]) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
    return MS::kSuccess;
}

MVector MVector::operator+(const MVector& other) const {
    return MVector(x + other.x, y + other.y, z + other.z);
}

MVector MVector::operator-(const MVector& other) const {
    return MVector(x - other.x, y - other.y, z - other.z);
}

MVector MVector::operator-() const { return MVector(-x, -y, -z); }

MVector& MVector::operator+=(const MVector& other) { return *this = *this + other; }

MVector& MVector::operator-=(const MVector& other) { return *this = *this - other; }

MVector MVector::operator*(double scale) const { return MVector(x * scale, y * scale, z * scale); }

MVector MVector::operator/(double divisor) const {
    return MVector(x / divisor, y / divisor, z / divisor);
}

MVector& MVector::operator*=(double scale) { return *this = *this * scale; }

MVector& MVector::operator/=(double divisor) { return *this = *this / divisor; }

double MVector::operator*(const MVector& other) const {
    return x * other.x + y * other.y + z * other.z;
}

MVector MVector::operator^(const MVector& other) const {
    return MVector(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
}

MVector MVector::operator*(const MMatrix& m) const {
    return MVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                   x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                   x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MVector& MVector::operator*=(const MMatrix& matrix) { return *this = *this * matrix; }

bool MVector::operator==(const MVector& other) const {
    return x == other.x && y == other.y && z == other.z;
}

bool MVector::operator!=(const MVector& other) const { return !(*this == other); }

bool MVector::isEquivalent(const MVector& other, double tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

double MVector::length() const { return std::sqrt(x * x + y * y + z * z); }

MVector MVector::normal() const {
    double size = length();
    return size > 0.0 ? *this / size : *this;
}

MStatus MVector::normalize() {
    double size = length();
    if (!(size > 0.0)) return MS::kFailure;
    *this /= size;
    return MS::kSuccess;
}

double MVector::angle(const MVector& other) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the cosine loses
    // half its digits; for a zero vector both are 0 and so is the angle.
    return std::atan2((*this ^ other).length(), *this * other);
}

MVector operator*(double scale, const MVector& vector) { return vector * scale; }

std::ostream& operator<<(std::ostream& os, const MVector& vector) {
    return os << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
