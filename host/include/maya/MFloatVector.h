#ifndef INKLINE_HOST_MAYA_MFLOATVECTOR_H
#define INKLINE_HOST_MAYA_MFLOATVECTOR_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

class MFloatMatrix;
class MFloatPoint;
class MPoint;
class MVector;

// A direction or offset in 3D, in single precision.
class OPENMAYA_EXPORT MFloatVector {
public:
    MFloatVector();
    MFloatVector(float xx, float yy, float zz = 0.0f);
    MFloatVector(const MFloatVector& other);
    MFloatVector(const MVector& other);
    // The x, y and z of the point; w is ignored.
    MFloatVector(const MPoint& point);
    MFloatVector(const MFloatPoint& point);
    MFloatVector(const float xyz[3]);
    MFloatVector(const double xyz[3]);
    ~MFloatVector();

    MFloatVector& operator=(const MFloatVector& other);

    // Components 0 (x), 1 (y) and 2 (z); other indices give z.
    float operator()(unsigned int index) const;
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
    MStatus get(float xyz[3]) const;

    MFloatVector operator+(const MFloatVector& other) const;
    MFloatVector operator-(const MFloatVector& other) const;
    MFloatVector operator-() const;
    MFloatVector& operator+=(const MFloatVector& other);
    MFloatVector& operator-=(const MFloatVector& other);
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
    static const MFloatVector one;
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

#endif
