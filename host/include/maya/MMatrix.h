#ifndef INKLINE_HOST_MAYA_MMATRIX_H
#define INKLINE_HOST_MAYA_MMATRIX_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

// A 4x4 transformation matrix in double precision, for row vectors: a point p maps to p * M,
// so the translation is row 3 (matrix[3][0..2]) and A * B applies A first, then B.
class OPENMAYA_EXPORT MMatrix {
public:
    // The identity.
    MMatrix();
    MMatrix(const MMatrix& other);
    MMatrix(const double rows[4][4]);
    MMatrix(const float rows[4][4]);
    ~MMatrix();

    MMatrix& operator=(const MMatrix& other);

    // Element (row, col); indices past 3 are clamped to 3.
    double operator()(unsigned int row, unsigned int col) const;
    double& operator()(unsigned int row, unsigned int col);
    // Row `row` as four doubles; indices past 3 are clamped to 3.
    const double* operator[](unsigned int row) const;
    double* operator[](unsigned int row);
    MStatus get(double rows[4][4]) const;
    MStatus get(float rows[4][4]) const;

    MMatrix operator*(const MMatrix& right) const;
    MMatrix& operator*=(const MMatrix& right);
    MMatrix operator*(double scale) const;
    MMatrix& operator*=(double scale);
    MMatrix operator+(const MMatrix& right) const;
    MMatrix& operator+=(const MMatrix& right);
    MMatrix operator-(const MMatrix& right) const;
    MMatrix& operator-=(const MMatrix& right);

    bool operator==(const MMatrix& other) const;
    bool operator!=(const MMatrix& other) const;
    // Every element within `tolerance` of the other's.
    bool isEquivalent(const MMatrix& other, double tolerance = 1.0e-10) const;

    MMatrix& setToIdentity();
    MMatrix& setToProduct(const MMatrix& left, const MMatrix& right);
    MMatrix transpose() const;
    // The inverse; the identity for a singular matrix.
    MMatrix inverse() const;
    MMatrix adjoint() const;
    double det4x4() const;
    // Of the upper-left 3x3 block.
    double det3x3() const;
    // Whether elimination meets a pivot negligible next to the matrix's largest element.
#if MAYA_API_VERSION >= 20220000
    bool isSingular() const;
#endif

    static const MMatrix identity;

    double matrix[4][4];
};

OPENMAYA_EXPORT MMatrix operator*(double scale, const MMatrix& matrix);
// Writes "[[a, b, c, d], [e, f, g, h], [i, j, k, l], [m, n, o, p]]", a row at a time.
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MMatrix& matrix);

INKLINE_API_NAMESPACE_CLOSE

#endif
