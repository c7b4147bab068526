#ifndef INKLINE_HOST_MAYA_MPOINT_H
#define INKLINE_HOST_MAYA_MPOINT_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <iosfwd>

class MFloatPoint;
class MFloatVector;
class MMatrix;

// A position in homogeneous coordinates, in double precision; w is 1 unless made otherwise.
class OPENMAYA_EXPORT MPoint {
public:
    MPoint();
    MPoint(double xx, double yy, double zz = 0.0, double ww = 1.0);
    MPoint(const MPoint& other);
    MPoint(const MFloatPoint& other);
    // The vector's end point, with w = 1.
    MPoint(const MVector& vector);
    MPoint(const MFloatVector& vector);
    MPoint(const double xyzw[4]);
    MPoint(const float xyzw[4]);
    ~MPoint();

    MPoint& operator=(const MPoint& other);
    MStatus setCast(const MFloatPoint& other);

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

    static const MPoint origin;

    double x;
    double y;
    double z;
    double w;
};

OPENMAYA_EXPORT MPoint operator*(double scale, const MPoint& point);
// Writes "(x, y, z, w)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MPoint& point);

#endif
