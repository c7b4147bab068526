#ifndef INKLINE_HOST_MAYA_MFLOATMATRIX_H
#define INKLINE_HOST_MAYA_MFLOATMATRIX_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

// A 4x4 transformation matrix in single precision, for row vectors: a point p maps to p * M,
// so the translation is row 3 (matrix[3][0..2]) and A * B applies A first, then B.
class OPENMAYA_EXPORT MFloatMatrix {
public:
    // The identity.
    MFloatMatrix();
    MFloatMatrix(const MFloatMatrix& other);
    MFloatMatrix(const float rows[4][4]);
    MFloatMatrix(const double rows[4][4]);
    ~MFloatMatrix();

    MFloatMatrix& operator=(const MFloatMatrix& other);

    // Element (row, col); indices past 3 are clamped to 3.
    float operator()(unsigned int row, unsigned int col) const;
    float& operator()(unsigned int row, unsigned int col);
    // Row `row` as four floats; indices past 3 are clamped to 3.
    const float* operator[](unsigned int row) const;
    float* operator[](unsigned int row);
    MStatus get(float rows[4][4]) const;
    MStatus get(double rows[4][4]) const;

    MFloatMatrix operator*(const MFloatMatrix& right) const;
    MFloatMatrix& operator*=(const MFloatMatrix& right);
    MFloatMatrix operator*(float scale) const;
    MFloatMatrix& operator*=(float scale);
    MFloatMatrix operator+(const MFloatMatrix& right) const;
    MFloatMatrix& operator+=(const MFloatMatrix& right);
    MFloatMatrix operator-(const MFloatMatrix& right) const;
    MFloatMatrix& operator-=(const MFloatMatrix& right);

    bool operator==(const MFloatMatrix& other) const;
    bool operator!=(const MFloatMatrix& other) const;
    // Every element within `tolerance` of the other's.
    bool isEquivalent(const MFloatMatrix& other, float tolerance = 1.0e-5f) const;

    MFloatMatrix& setToIdentity();
    MFloatMatrix& setToProduct(const MFloatMatrix& left, const MFloatMatrix& right);
    MFloatMatrix transpose() const;
    // The inverse; the identity for a singular matrix (see isSingular).
    MFloatMatrix inverse() const;
    MFloatMatrix adjoint() const;
    float det4x4() const;
    // Of the upper-left 3x3 block.
    float det3x3() const;
    // Whether elimination meets a pivot negligible next to the matrix's largest element.
    bool isSingular() const;

    float matrix[4][4];
};

OPENMAYA_EXPORT MFloatMatrix operator*(float scale, const MFloatMatrix& matrix);
// Writes "[[a, b, c, d], [e, f, g, h], [i, j, k, l], [m, n, o, p]]", a row at a time.
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatMatrix& matrix);

INKLINE_API_NAMESPACE_CLOSE

#endif
