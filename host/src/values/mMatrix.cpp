/*
 * Implements a 4x4 double matrix stored in rows, with element access, arithmetic, comparison,
 * inversion and printing. The shared matrixMath helpers supply products, determinants, inverse,
 * adjoint and comparison, and the loops here handle sums, scaling, transposition and copies. The
 * binary sum, difference and scaling operators apply the compound form to a copy of the left
 * operand, so both forms stay in step.
 */
#include <maya/MMatrix.h>

#include "values/matrixMath.h"

#include <algorithm>
#include <ostream>

namespace mm = host::matrixMath;

namespace {

// Maps any index above 3 to 3, so a bad row or column reaches the last one instead of memory
// outside the array.
unsigned int clampIndex(unsigned int index) { return std::min(index, 3u); }

}  // namespace

// Gets its value from the default constructor, which must therefore keep producing the identity.
// Static objects in other source files should not count on it being ready during their own
// initialization.
const MMatrix MMatrix::identity;

MMatrix::MMatrix() { mm::setIdentity(matrix); }

MMatrix::MMatrix(const MMatrix& other) = default;

MMatrix::MMatrix(const double rows[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = rows[r][c];
    }
}

// Widening from float is exact, so no cast is needed.
MMatrix::MMatrix(const float rows[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = rows[r][c];
    }
}

MMatrix::~MMatrix() = default;

MMatrix& MMatrix::operator=(const MMatrix& other) = default;

double MMatrix::operator()(unsigned int row, unsigned int col) const {
    return matrix[clampIndex(row)][clampIndex(col)];
}

double& MMatrix::operator()(unsigned int row, unsigned int col) {
    return matrix[clampIndex(row)][clampIndex(col)];
}

// The returned pointer covers one row of four doubles; the column subscript applied to it is not
// clamped, unlike in operator().
const double* MMatrix::operator[](unsigned int row) const { return matrix[clampIndex(row)]; }

double* MMatrix::operator[](unsigned int row) { return matrix[clampIndex(row)]; }

MStatus MMatrix::get(double rows[4][4]) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) rows[r][c] = matrix[r][c];
    }
    return MS::kSuccess;
}

// Narrows to float, so reading a matrix out and back in through this overload can lose precision.
MStatus MMatrix::get(float rows[4][4]) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) rows[r][c] = static_cast<float>(matrix[r][c]);
    }
    return MS::kSuccess;
}

// The product goes into a fresh matrix, leaving both operands unchanged.
MMatrix MMatrix::operator*(const MMatrix& right) const {
    MMatrix product;
    mm::multiply(matrix, right.matrix, product.matrix);
    return product;
}

MMatrix& MMatrix::operator*=(const MMatrix& right) {
    // Input and output share storage here, so the result depends on mm::multiply allowing its
    // destination to overlap an operand.
    mm::multiply(matrix, right.matrix, matrix);
    return *this;
}

MMatrix MMatrix::operator*(double scale) const { return MMatrix(*this) *= scale; }

// Scales the whole array, including the last row and column, so a bottom right element of 1
// becomes the scale itself.
MMatrix& MMatrix::operator*=(double scale) {
    for (auto& row : matrix) {
        for (double& element : row) element *= scale;
    }
    return *this;
}

MMatrix MMatrix::operator+(const MMatrix& right) const { return MMatrix(*this) += right; }

MMatrix& MMatrix::operator+=(const MMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] += right.matrix[r][c];
    }
    return *this;
}

MMatrix MMatrix::operator-(const MMatrix& right) const { return MMatrix(*this) -= right; }

MMatrix& MMatrix::operator-=(const MMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] -= right.matrix[r][c];
    }
    return *this;
}

bool MMatrix::operator==(const MMatrix& other) const {
    // Zero tolerance makes this the strictest case of isEquivalent.
    return mm::equivalent(matrix, other.matrix, 0.0);
}

bool MMatrix::operator!=(const MMatrix& other) const { return !(*this == other); }

bool MMatrix::isEquivalent(const MMatrix& other, double tolerance) const {
    return mm::equivalent(matrix, other.matrix, tolerance);
}

MMatrix& MMatrix::setToIdentity() {
    mm::setIdentity(matrix);
    return *this;
}

// Overwrites this matrix without using its old value, unless it is also passed as left or right.
MMatrix& MMatrix::setToProduct(const MMatrix& left, const MMatrix& right) {
    mm::multiply(left.matrix, right.matrix, matrix);
    return *this;
}

MMatrix MMatrix::transpose() const {
    MMatrix result;
    for (int r = 0; r < 4; ++r) {
        // Row and column trade places on the way into result, so translation held in row 3 moves
        // to column 3.
        for (int c = 0; c < 4; ++c) result.matrix[c][r] = matrix[r][c];
    }
    return result;
}

MMatrix MMatrix::inverse() const {
    MMatrix result;
    // When inversion fails the identity is returned with no error signal, so callers who care must
    // test for a singular matrix themselves.
    if (!mm::invert(matrix, result.matrix)) result.setToIdentity();
    return result;
}

MMatrix MMatrix::adjoint() const {
    MMatrix result;
    mm::adjoint(matrix, result.matrix);
    return result;
}

double MMatrix::det4x4() const { return mm::det4(matrix); }

// Passes the upper left block in row order; translation in row 3 does not change the value.
double MMatrix::det3x3() const {
    return mm::det3(matrix[0][0], matrix[0][1], matrix[0][2], matrix[1][0], matrix[1][1],
                    matrix[1][2], matrix[2][0], matrix[2][1], matrix[2][2]);
}

#if MAYA_API_VERSION >= 20220000
// Attempts the inversion that inverse uses and keeps only the success flag, so the two agree on
// which matrices are singular. It costs a full inversion, which matters if both are called.
bool MMatrix::isSingular() const {
    double scratch[4][4];
    return !mm::invert(matrix, scratch);
}
#endif

// These operators are free functions because their left operand is not a matrix; the scalar form
// swaps its operands and reuses the member.
INKLINE_API_NAMESPACE_OPEN
MMatrix operator*(double scale, const MMatrix& matrix) { return matrix * scale; }

std::ostream& operator<<(std::ostream& os, const MMatrix& matrix) {
    return mm::print(os, matrix.matrix);
}
INKLINE_API_NAMESPACE_CLOSE
