#ifndef INKLINE_HOST_MAYA_MVECTOR_H
#define INKLINE_HOST_MAYA_MVECTOR_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

class MFloatPoint;
class MFloatVector;
class MMatrix;
class MPoint;

// A direction or offset in 3D, in double precision.
class OPENMAYA_EXPORT MVector {
public:
    MVector();
    MVector(double xx, double yy, double zz = 0.0);
    MVector(const MVector& other) = default;
    MVector(const MFloatVector& other);
    // The x, y and z of the point; w is ignored.
    MVector(const MPoint& point);
#if MAYA_API_VERSION >= 600
    MVector(const MFloatPoint& point);
    MVector(const double xyz[3]);
    MVector(const float xyz[3]);
#endif
    ~MVector() = default;

    MVector& operator=(const MVector& other) = default;

    // Components 0 (x), 1 (y) and 2 (z); other indices give z.
    double operator()(unsigned int index) const;
    double operator[](unsigned int index) const;
    double& operator[](unsigned int index);
    MStatus get(double xyz[3]) const;

    MVector operator+(const MVector& other) const;
    MVector operator-(const MVector& other) const;
    MVector operator-() const;
    MVector& operator+=(const MVector& other);
#if MAYA_API_VERSION >= 600
    MVector& operator-=(const MVector& other);
#endif
    MVector operator*(double scale) const;
    MVector operator/(double divisor) const;
    MVector& operator*=(double scale);
    MVector& operator/=(double divisor);
    // Dot product.
    double operator*(const MVector& other) const;
    // Cross product.
    MVector operator^(const MVector& other) const;
    // The vector as a row times the matrix; the matrix's translation (row 3) does not apply.
    MVector operator*(const MMatrix& matrix) const;
    MVector& operator*=(const MMatrix& matrix);

    bool operator==(const MVector& other) const;
    bool operator!=(const MVector& other) const;
    // Every component within `tolerance` of the other's.
    bool isEquivalent(const MVector& other, double tolerance = 1.0e-10) const;

    double length() const;
    // The unit vector of the same direction; the zero vector stays zero.
    MVector normal() const;
    // kFailure, and no change, for the zero vector.
    MStatus normalize();
    // Angle to the other vector in radians, 0 to pi; 0 when either is zero.
    double angle(const MVector& other) const;

    static const MVector zero;
#if MAYA_API_VERSION >= 600
    static const MVector one;
#endif
    static const MVector xAxis;
    static const MVector yAxis;
    static const MVector zAxis;
    static const MVector xNegAxis;
    static const MVector yNegAxis;
    static const MVector zNegAxis;

    double x;
    double y;
    double z;
};

OPENMAYA_EXPORT MVector operator*(double scale, const MVector& vector);
// Writes "(x, y, z)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MVector& vector);

// The small operations are defined here so that they inline into the callers' loops.
inline MVector::MVector() : x(0.0), y(0.0), z(0.0) {}

inline MVector::MVector(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

#if MAYA_API_VERSION >= 600
inline MVector::MVector(const double xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

inline MVector::MVector(const float xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
#endif

inline double MVector::operator()(unsigned int index) const { return (*this)[index]; }

inline double MVector::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : z;
}

inline double& MVector::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : z;
}

inline MStatus MVector::get(double xyz[3]) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
    return MS::kSuccess;
}

inline MVector MVector::operator+(const MVector& other) const {
    return MVector(x + other.x, y + other.y, z + other.z);
}

inline MVector MVector::operator-(const MVector& other) const {
    return MVector(x - other.x, y - other.y, z - other.z);
}

inline MVector MVector::operator-() const { return MVector(-x, -y, -z); }

inline MVector& MVector::operator+=(const MVector& other) { return *this = *this + other; }

#if MAYA_API_VERSION >= 600
inline MVector& MVector::operator-=(const MVector& other) { return *this = *this - other; }
#endif

inline MVector MVector::operator*(double scale) const {
    return MVector(x * scale, y * scale, z * scale);
}

inline MVector MVector::operator/(double divisor) const {
    return MVector(x / divisor, y / divisor, z / divisor);
}

inline MVector& MVector::operator*=(double scale) { return *this = *this * scale; }

inline MVector& MVector::operator/=(double divisor) { return *this = *this / divisor; }

inline double MVector::operator*(const MVector& other) const {
    return x * other.x + y * other.y + z * other.z;
}

inline MVector MVector::operator^(const MVector& other) const {
    return MVector(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
}

inline bool MVector::operator==(const MVector& other) const {
    return x == other.x && y == other.y && z == other.z;
}

inline bool MVector::operator!=(const MVector& other) const { return !(*this == other); }

inline double MVector::length() const { return std::sqrt(x * x + y * y + z * z); }

inline MVector MVector::normal() const {
    double size = length();
    return size > 0.0 ? *this / size : *this;
}

inline MStatus MVector::normalize() {
    double size = length();
    if (!(size > 0.0)) return MS::kFailure;
    *this /= size;
    return MS::kSuccess;
}

inline MVector operator*(double scale, const MVector& vector) { return vector * scale; }

INKLINE_API_NAMESPACE_CLOSE

#endif
