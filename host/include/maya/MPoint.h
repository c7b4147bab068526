#ifndef INKLINE_HOST_MAYA_MPOINT_H
#define INKLINE_HOST_MAYA_MPOINT_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <cmath>
#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

class MFloatPoint;
class MFloatVector;
class MMatrix;

// A position in homogeneous coordinates, in double precision; w is 1 unless made otherwise.
class OPENMAYA_EXPORT MPoint {
public:
    MPoint();
    MPoint(double xx, double yy, double zz = 0.0, double ww = 1.0);
    MPoint(const MPoint& other) = default;
#if MAYA_API_VERSION >= 20220000
    MPoint(const MFloatPoint& other);
#endif
    // The vector's end point, with w = 1.
    MPoint(const MVector& vector);
    MPoint(const MFloatVector& vector);
    MPoint(const double xyzw[4]);
    MPoint(const float xyzw[4]);
    ~MPoint() = default;

    MPoint& operator=(const MPoint& other) = default;
#if MAYA_API_VERSION >= 20220000
    MStatus setCast(const MFloatPoint& other);
#endif

    // Components 0 (x) to 3 (w); other indices give w.
    double operator()(unsigned int index) const;
    double operator[](unsigned int index) const;
    double& operator[](unsigned int index);
    MStatus get(double xyzw[4]) const;
    MStatus get(float xyzw[4]) const;

    // Offsets x, y and z; w stays.
    MPoint operator+(const MVector& offset) const;
    MPoint operator-(const MVector& offset) const;
    MPoint& operator+=(const MVector& offset);
    MPoint& operator-=(const MVector& offset);
    // The offset from the other point to this one (x, y and z only).
    MVector operator-(const MPoint& other) const;
    // Scales x, y and z; w stays.
    MPoint operator*(double scale) const;
    MPoint operator/(double divisor) const;
    // The point as a row (x, y, z, w) times the matrix: translation is the matrix's row 3.
    // The result keeps its w; cartesianize it after a projective matrix.
    MPoint operator*(const MMatrix& matrix) const;
    MPoint& operator*=(const MMatrix& matrix);

    // Exact, all four components.
    bool operator==(const MPoint& other) const;
    bool operator!=(const MPoint& other) const;
    // Every one of the four components within `tolerance` of the other's.
    bool isEquivalent(const MPoint& other, double tolerance = 1.0e-10) const;

    // Divides x, y and z by w and sets w to 1; no change when w is 0.
    MPoint& cartesianize();
    // Multiplies x, y and z by w (the inverse of cartesianize for w != 0).
    MPoint& homogenize();
    // Euclidean distance between the cartesian forms of the two points.
    double distanceTo(const MPoint& other) const;

    // The matrix times the point as a column: (M p)_i = sum_j M[i][j] p_j.
    friend OPENMAYA_EXPORT MPoint operator*(const MMatrix& matrix, const MPoint& point);

    static const MPoint origin;

    double x;
    double y;
    double z;
    double w;
};

#if MAYA_API_VERSION >= 20220000
OPENMAYA_EXPORT MPoint operator*(double scale, const MPoint& point);
#endif
// Writes "(x, y, z, w)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MPoint& point);

// The small operations are defined here so that they inline into the callers' loops.
inline MPoint::MPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}

inline MPoint::MPoint(double xx, double yy, double zz, double ww) : x(xx), y(yy), z(zz), w(ww) {}

inline MPoint::MPoint(const MVector& vector) : x(vector.x), y(vector.y), z(vector.z), w(1.0) {}

inline MPoint::MPoint(const double xyzw[4]) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

inline MPoint::MPoint(const float xyzw[4]) : x(xyzw[0]), y(xyzw[1]), z(xyzw[2]), w(xyzw[3]) {}

inline double MPoint::operator()(unsigned int index) const { return (*this)[index]; }

inline double MPoint::operator[](unsigned int index) const {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

inline double& MPoint::operator[](unsigned int index) {
    return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
}

inline MStatus MPoint::get(double xyzw[4]) const {
    xyzw[0] = x;
    xyzw[1] = y;
    xyzw[2] = z;
    xyzw[3] = w;
    return MS::kSuccess;
}

inline MStatus MPoint::get(float xyzw[4]) const {
    xyzw[0] = static_cast<float>(x);
    xyzw[1] = static_cast<float>(y);
    xyzw[2] = static_cast<float>(z);
    xyzw[3] = static_cast<float>(w);
    return MS::kSuccess;
}

inline MPoint MPoint::operator+(const MVector& offset) const {
    return MPoint(x + offset.x, y + offset.y, z + offset.z, w);
}

inline MPoint MPoint::operator-(const MVector& offset) const {
    return MPoint(x - offset.x, y - offset.y, z - offset.z, w);
}

inline MPoint& MPoint::operator+=(const MVector& offset) { return *this = *this + offset; }

inline MPoint& MPoint::operator-=(const MVector& offset) { return *this = *this - offset; }

inline MVector MPoint::operator-(const MPoint& other) const {
    return MVector(x - other.x, y - other.y, z - other.z);
}

inline MPoint MPoint::operator*(double scale) const {
    return MPoint(x * scale, y * scale, z * scale, w);
}

inline MPoint MPoint::operator/(double divisor) const {
    return MPoint(x / divisor, y / divisor, z / divisor, w);
}

inline bool MPoint::operator==(const MPoint& other) const {
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

inline bool MPoint::operator!=(const MPoint& other) const { return !(*this == other); }

inline MPoint& MPoint::cartesianize() {
    if (w == 0.0) return *this;
    x /= w;
    y /= w;
    z /= w;
    w = 1.0;
    return *this;
}

inline MPoint& MPoint::homogenize() {
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

#if MAYA_API_VERSION >= 20220000
inline MPoint operator*(double scale, const MPoint& point) { return point * scale; }
#endif

INKLINE_API_NAMESPACE_CLOSE

#endif
