#ifndef INKLINE_HOST_MAYA_MFLOATPOINT_H
#define INKLINE_HOST_MAYA_MFLOATPOINT_H

#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

class MFloatMatrix;
class MPoint;
class MVector;

// A position in homogeneous coordinates, in single precision; w is 1 unless made otherwise.
class OPENMAYA_EXPORT MFloatPoint {
public:
    MFloatPoint();
    MFloatPoint(float xx, float yy, float zz = 0.0f, float ww = 1.0f);
    MFloatPoint(const MFloatPoint& other);
    MFloatPoint(const MPoint& other);
    // The vector's end point, with w = 1.
    MFloatPoint(const MFloatVector& vector);
    MFloatPoint(const MVector& vector);
    MFloatPoint(const float xyzw[4]);
    MFloatPoint(const double xyzw[4]);
    ~MFloatPoint();

    MFloatPoint& operator=(const MFloatPoint& other);
    MStatus setCast(const MPoint& other);

    // Components 0 (x) to 3 (w); other indices give w.
    float operator()(unsigned int index) const;
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
    MStatus get(float xyzw[4]) const;
    MStatus get(double xyzw[4]) const;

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

// Takes a double so that `2 * p` and `2.0 * p` pick this over the MPoint form.
OPENMAYA_EXPORT MFloatPoint operator*(double scale, const MFloatPoint& point);
// Writes "(x, y, z, w)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatPoint& point);

#endif
