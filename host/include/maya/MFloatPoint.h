#ifndef INKLINE_HOST_MAYA_MFLOATPOINT_H
#define INKLINE_HOST_MAYA_MFLOATPOINT_H

#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <cmath>
#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

class MFloatMatrix;
class MPoint;
class MVector;

// A position in homogeneous coordinates, in single precision; w is 1 unless made otherwise.
class OPENMAYA_EXPORT MFloatPoint {
public:
    MFloatPoint();
    MFloatPoint(float xx, float yy, float zz = 0.0f, float ww = 1.0f);
    MFloatPoint(const MFloatPoint& other) = default;
    MFloatPoint(const float xyzw[4]);
#if MAYA_API_VERSION >= 20220000
    MFloatPoint(const MPoint& other);
    // The vector's end point, with w = 1.
    MFloatPoint(const MFloatVector& vector);
    MFloatPoint(const MVector& vector);
    MFloatPoint(const double xyzw[4]);
#endif
    ~MFloatPoint() = default;

    MFloatPoint& operator=(const MFloatPoint& other) = default;
#if MAYA_API_VERSION >= 20220000
    MStatus setCast(const MPoint& other);
#endif

    // Components 0 (x) to 3 (w); other indices give w.
    float operator()(unsigned int index) const;
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
#if MAYA_API_VERSION >= 20220000
    MStatus get(float xyzw[4]) const;
    MStatus get(double xyzw[4]) const;
#else
    // True: the older APIs give no status here.
    bool get(float xyzw[4]) const;
#endif

    // Offsets x, y and z; w stays.
    MFloatPoint operator+(const MFloatVector& offset) const;
    MFloatPoint operator-(const MFloatVector& offset) const;
    MFloatPoint& operator+=(const MFloatVector& offset);
    MFloatPoint& operator-=(const MFloatVector& offset);
    // The offset from the other point to this one (x, y and z only).
    MFloatVector operator-(const MFloatPoint& other) const;
    // Scales x, y and z; w stays.
    MFloatPoint operator*(float scale) const;
    MFloatPoint operator/(float divisor) const;
    // The point as a row (x, y, z, w) times the matrix: translation is the matrix's row 3.
    // The result keeps its w; cartesianize it after a projective matrix.
    MFloatPoint operator*(const MFloatMatrix& matrix) const;
    MFloatPoint& operator*=(const MFloatMatrix& matrix);

    // Exact, all four components.
    bool operator==(const MFloatPoint& other) const;
    bool operator!=(const MFloatPoint& other) const;
    // Every one of the four components within `tolerance` of the other's.
    bool isEquivalent(const MFloatPoint& other, float tolerance = 1.0e-5f) const;

    // Divides x, y and z by w and sets w to 1; no change when w is 0.
    MFloatPoint& cartesianize();
    // Multiplies x, y and z by w (the inverse of cartesianize for w != 0).
    MFloatPoint& homogenize();
    // Euclidean distance between the cartesian forms of the two points.
    float distanceTo(const MFloatPoint& other) const;

    static const MFloatPoint origin;

    float x;
    float y;
    float z;
    float w;
};

#if MAYA_API_VERSION >= 20220000
// Takes a double so that `2 * p` and `2.0 * p` pick this over the MPoint form.
OPENMAYA_EXPORT MFloatPoint operator*(double scale, const MFloatPoint& point);
#endif
// Writes "(x, y, z, w)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatPoint& point);

// The small operations are defined here so that they inline into the callers' loops.
inline MFloatPoint::MFloatPoint() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}

inline MFloatPoint::MFloatPoint(float xx, float yy, float zz, float ww)
    : x(xx), y(yy), z(zz), w(ww) {}

inline MFloatPoint::MFloatPoint(const float xyzw[4])
    : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

#if MAYA_API_VERSION >= 20220000
inline MFloatPoint::MFloatPoint(const MFloatVector& vector)
    : x(vector.x), y(vector.y), z(vector.z), w(1.0f) {}

inline MFloatPoint::MFloatPoint(const double xyzw[4])
    : x(static_cast<float>(xyzw[0])),
      y(static_cast<float>(xyzw[1])),
      z(static_cast<float>(xyzw[2])),
      w(static_cast<float>(xyzw[3])) {}
#endif

inline float MFloatPoint::operator()(unsigned int index) const { return (*this)[index]; }

inline float MFloatPoint::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

inline float& MFloatPoint::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

#if MAYA_API_VERSION >= 20220000
inline MStatus MFloatPoint::get(float xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}

inline MStatus MFloatPoint::get(double xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}
#else
inline bool MFloatPoint::get(float xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return true;
}
#endif

inline MFloatPoint MFloatPoint::operator+(const MFloatVector& offset) const {
    return MFloatPoint(x + offset.x, y + offset.y, z + offset.z, w);
}

inline MFloatPoint MFloatPoint::operator-(const MFloatVector& offset) const {
    return MFloatPoint(x - offset.x, y - offset.y, z - offset.z, w);
}

inline MFloatPoint& MFloatPoint::operator+=(const MFloatVector& offset) {
    return *this = *this + offset;
}

inline MFloatPoint& MFloatPoint::operator-=(const MFloatVector& offset) {
    return *this = *this - offset;
}

inline MFloatVector MFloatPoint::operator-(const MFloatPoint& other) const {
    return MFloatVector(x - other.x, y - other.y, z - other.z);
}

inline MFloatPoint MFloatPoint::operator*(float scale) const {
    return MFloatPoint(x * scale, y * scale, z * scale, w);
}

inline MFloatPoint MFloatPoint::operator/(float divisor) const {
    return MFloatPoint(x / divisor, y / divisor, z / divisor, w);
}

inline bool MFloatPoint::operator==(const MFloatPoint& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

inline bool MFloatPoint::operator!=(const MFloatPoint& other) const { return !(*this == other); }

inline MFloatPoint& MFloatPoint::cartesianize() {
    if (w == 0.0f) return *this;
    x /= w;
    y /= w;
    z /= w;
    w = 1.0f;
    return *this;
}

inline MFloatPoint& MFloatPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

#if MAYA_API_VERSION >= 20220000
inline MFloatPoint operator*(double scale, const MFloatPoint& point) {
    return point * static_cast<float>(scale);
}
#endif

INKLINE_API_NAMESPACE_CLOSE

#endif
