#ifndef INKLINE_HOST_MAYA_MVECTOR_H
#define INKLINE_HOST_MAYA_MVECTOR_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

class MFloatPoint;
class MFloatVector;
class MMatrix;
class MPoint;

// A direction or offset in 3D, in double precision.
class OPENMAYA_EXPORT MVector {
public:
    MVector();
    MVector(double xx, double yy, double zz = 0.0);
    MVector(const MVector& other);
    MVector(const MFloatVector& other);
    // The x, y and z of the point; w is ignored.
    MVector(const MPoint& point);
    MVector(const MFloatPoint& point);
    MVector(const double xyz[3]);
    MVector(const float xyz[3]);
    ~MVector();

    MVector& operator=(const MVector& other);

    // Components 0 (x), 1 (y) and 2 (z); other indices give z.
    double operator()(unsigned int index) const;
    double operator[](unsigned int index) const;
    double& operator[](unsigned int index);
    MStatus get(double xyz[3]) const;

    MVector operator+(const MVector& other) const;
    MVector operator-(const MVector& other) const;
    MVector operator-() const;
    MVector& operator+=(const MVector& other);
    MVector& operator-=(const MVector& other);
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
    static const MVector one;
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

#endif
