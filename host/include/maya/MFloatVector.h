#ifndef INKLINE_HOST_MAYA_MFLOATVECTOR_H
#define INKLINE_HOST_MAYA_MFLOATVECTOR_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

class MFloatMatrix;
class MFloatPoint;
class MPoint;
class MVector;

// A direction or offset in 3D, in single precision.
class OPENMAYA_EXPORT MFloatVector {
public:
    MFloatVector();
    MFloatVector(float xx, float yy, float zz = 0.0f);
    MFloatVector(const MFloatVector& other) = default;
    MFloatVector(const MVector& other);
    // The x, y and z of the point; w is ignored.
    MFloatVector(const MPoint& point);
#if MAYA_API_VERSION >= 600
    MFloatVector(const MFloatPoint& point);
    MFloatVector(const float xyz[3]);
    MFloatVector(const double xyz[3]);
#endif
    ~MFloatVector() = default;

    MFloatVector& operator=(const MFloatVector& other) = default;

    // Components 0 (x), 1 (y) and 2 (z); other indices give z.
    float operator()(unsigned int index) const;
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
    MStatus get(float xyz[3]) const;

    MFloatVector operator+(const MFloatVector& other) const;
    MFloatVector operator-(const MFloatVector& other) const;
    MFloatVector operator-() const;
    MFloatVector& operator+=(const MFloatVector& other);
#if MAYA_API_VERSION >= 600
    MFloatVector& operator-=(const MFloatVector& other);
#endif
    MFloatVector operator*(float scale) const;
    MFloatVector operator/(float divisor) const;
    MFloatVector& operator*=(float scale);
    MFloatVector& operator/=(float divisor);
    // Dot product.
    float operator*(const MFloatVector& other) const;
    // Cross product.
    MFloatVector operator^(const MFloatVector& other) const;
    // The vector as a row times the matrix; the matrix's translation (row 3) does not apply.
    MFloatVector operator*(const MFloatMatrix& matrix) const;
    MFloatVector& operator*=(const MFloatMatrix& matrix);

    bool operator==(const MFloatVector& other) const;
    bool operator!=(const MFloatVector& other) const;
    // Every component within `tolerance` of the other's.
    bool isEquivalent(const MFloatVector& other, float tolerance = 1.0e-5f) const;

    float length() const;
    // The unit vector of the same direction; the zero vector stays zero.
    MFloatVector normal() const;
    // kFailure, and no change, for the zero vector.
    MStatus normalize();
    // Angle to the other vector in radians, 0 to pi; 0 when either is zero.
    float angle(const MFloatVector& other) const;

    static const MFloatVector zero;
#if MAYA_API_VERSION >= 600
    static const MFloatVector one;
#endif
    static const MFloatVector xAxis;
    static const MFloatVector yAxis;
    static const MFloatVector zAxis;
    static const MFloatVector xNegAxis;
    static const MFloatVector yNegAxis;
    static const MFloatVector zNegAxis;

    float x;
    float y;
    float z;
};

// Takes a double so that `2 * v` and `2.0 * v` pick this over the MVector form.
OPENMAYA_EXPORT MFloatVector operator*(double scale, const MFloatVector& vector);
// Writes "(x, y, z)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatVector& vector);

// The small operations are defined here so that they inline into the callers' loops.
inline MFloatVector::MFloatVector() : x(0.0f), y(0.0f), z(0.0f) {}

inline MFloatVector::MFloatVector(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

#if MAYA_API_VERSION >= 600
inline MFloatVector::MFloatVector(const float xyz[3]) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}

inline MFloatVector::MFloatVector(const double xyz[3])
    : x(static_cast<float>(xyz[0])), y(static_cast<float>(xyz[1])), z(static_cast<float>(xyz[2])) {}
#endif

inline float MFloatVector::operator()(unsigned int index) const { return (*this)[index]; }

inline float MFloatVector::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : z;
}

inline float& MFloatVector::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : z;
}

inline MStatus MFloatVector::get(float xyz[3]) const {
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
    return MS::kSuccess;
}

inline MFloatVector MFloatVector::operator+(const MFloatVector& other) const {
    return MFloatVector(x + other.x, y + other.y, z + other.z);
}

inline MFloatVector MFloatVector::operator-(const MFloatVector& other) const {
    return MFloatVector(x - other.x, y - other.y, z - other.z);
}

inline MFloatVector MFloatVector::operator-() const { return MFloatVector(-x, -y, -z); }

inline MFloatVector& MFloatVector::operator+=(const MFloatVector& other) {
    return *this = *this + other;
}

#if MAYA_API_VERSION >= 600
inline MFloatVector& MFloatVector::operator-=(const MFloatVector& other) {
    return *this = *this - other;
}
#endif

inline MFloatVector MFloatVector::operator*(float scale) const {
    return MFloatVector(x * scale, y * scale, z * scale);
}

inline MFloatVector MFloatVector::operator/(float divisor) const {
    return MFloatVector(x / divisor, y / divisor, z / divisor);
}

inline MFloatVector& MFloatVector::operator*=(float scale) { return *this = *this * scale; }

inline MFloatVector& MFloatVector::operator/=(float divisor) { return *this = *this / divisor; }

inline float MFloatVector::operator*(const MFloatVector& other) const {
    return x * other.x + y * other.y + z * other.z;
}

inline MFloatVector MFloatVector::operator^(const MFloatVector& other) const {
    return MFloatVector(y * other.z - z * other.y, z * other.x - x * other.z,
                        x * other.y - y * other.x);
}

inline bool MFloatVector::operator==(const MFloatVector& other) const {
    return x == other.x && y == other.y && z == other.z;
}

inline bool MFloatVector::operator!=(const MFloatVector& other) const { return !(*this == other); }

inline float MFloatVector::length() const { return std::sqrt(x * x + y * y + z * z); }

inline MFloatVector MFloatVector::normal() const {
    float size = length();
    return size > 0.0f ? *this / size : *this;
}

inline MStatus MFloatVector::normalize() {
    float size = length();
    if (!(size > 0.0f)) return MS::kFailure;
    *this /= size;
    return MS::kSuccess;
}

inline MFloatVector operator*(double scale, const MFloatVector& vector) {
    return vector * static_cast<float>(scale);
}

INKLINE_API_NAMESPACE_CLOSE

#endif
