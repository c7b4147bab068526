#include <maya/MFloatVector.h>

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>

#include <cmath>
#include <ostream>

const MFloatVector MFloatVector::zero(0.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::one(1.0f, 1.0f, 1.0f);
const MFloatVector MFloatVector::xAxis(1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yAxis(0.0f, 1.0f, 0.0f);
const MFloatVector MFloatVector::zAxis(0.0f, 0.0f, 1.0f);
const MFloatVector MFloatVector::xNegAxis(-1.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::yNegAxis(0.0f, -1.0f, 0.0f);
const MFloatVector MFloatVector::zNegAxis(0.0f, 0.0f, -1.0f);

MFloatVector::MFloatVector() : x(0.0f), y(0.0f), z(0.0f) {}

MFloatVector::MFloatVector(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

MFloatVector::MFloatVector(const MFloatVector& other) = default;

MFloatVector::MFloatVector(const MVector& other)
    : x(static_cast<float>(other.x)),
      y(static_cast<float>(other.y)),
      z(static_cast<float>(other.z)) {}

MFloatVector::MFloatVector(const MPoint& point)
    : x(static_cast<float>(point.x)),
      y(static_cast<float>(point.y)),
      z(static_cast<float>(point.z)) {}

MFloatVector::MFloatVector(const MFloatPoint& point) : x(point.x), y(point.y), z(point.z) {}

MFloatVector::MFloatVector(const float xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

MFloatVector::MFloatVector(const double xyz[3])
    : x(static_cast<float>(xyz[0])), y(static_cast<float>(xyz[1])), z(static_cast<float>(xyz[2])) {}

MFloatVector::~MFloatVector() = default;

MFloatVector& MFloatVector::operator=(const MFloatVector& other) = default;

float MFloatVector::operator()(unsigned int index) const { return (*this)[index]; }

float MFloatVector::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : z;
}

float& MFloatVector::operator[](unsigned int index) { return index == 0 ? x : index == 1 ? y : z; }

MStatus MFloatVector::get(float xyz[3]) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
    return MS::kSuccess;
}

MFloatVector MFloatVector::operator+(const MFloatVector& other) const {
    return MFloatVector(x + other.x, y + other.y, z + other.z);
}

MFloatVector MFloatVector::operator-(const MFloatVector& other) const {
    return MFloatVector(x - other.x, y - other.y, z - other.z);
}

MFloatVector MFloatVector::operator-() const { return MFloatVector(-x, -y, -z); }

MFloatVector& MFloatVector::operator+=(const MFloatVector& other) { return *this = *this + other; }

MFloatVector& MFloatVector::operator-=(const MFloatVector& other) { return *this = *this - other; }

MFloatVector MFloatVector::operator*(float scale) const {
    return MFloatVector(x * scale, y * scale, z * scale);
}

MFloatVector MFloatVector::operator/(float divisor) const {
    return MFloatVector(x / divisor, y / divisor, z / divisor);
}

MFloatVector& MFloatVector::operator*=(float scale) { return *this = *this * scale; }

MFloatVector& MFloatVector::operator/=(float divisor) { return *this = *this / divisor; }

float MFloatVector::operator*(const MFloatVector& other) const {
    return x * other.x + y * other.y + z * other.z;
}

MFloatVector MFloatVector::operator^(const MFloatVector& other) const {
    return MFloatVector(y * other.z - z * other.y, z * other.x - x * other.z,
                        x * other.y - y * other.x);
}

MFloatVector MFloatVector::operator*(const MFloatMatrix& m) const {
    return MFloatVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                        x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                        x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MFloatVector& MFloatVector::operator*=(const MFloatMatrix& matrix) {
    return *this = *this * matrix;
}

bool MFloatVector::operator==(const MFloatVector& other) const {
    return x == other.x && y == other.y && z == other.z;
}

bool MFloatVector::operator!=(const MFloatVector& other) const { return !(*this == other); }

bool MFloatVector::isEquivalent(const MFloatVector& other, float tolerance) const {
    return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance &&
           std::fabs(z - other.z) <= tolerance;
}

float MFloatVector::length() const { return std::sqrt(x * x + y * y + z * z); }

MFloatVector MFloatVector::normal() const {
    float size = length();
    return size > 0.0f ? *this / size : *this;
}

MStatus MFloatVector::normalize() {
    float size = length();
    if (!(size > 0.0f)) return MS::kFailure;
    *this /= size;
    return MS::kSuccess;
}

float MFloatVector::angle(const MFloatVector& other) const {
    // atan2 of sine and cosine stays accurate near 0 and pi, where acos of the cosine loses
    // half its digits; for a zero vector both are 0 and so is the angle.
    return std::atan2((*this ^ other).length(), *this * other);
}

MFloatVector operator*(double scale, const MFloatVector& vector) {
    return vector * static_cast<float>(scale);
}

std::ostream& operator<<(std::ostream& os, const MFloatVector& vector) {
    return os << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
