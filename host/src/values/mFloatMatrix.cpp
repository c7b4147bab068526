/*
 * Implements a 4x4 float matrix stored in rows, with element access, arithmetic, comparison,
 * inversion and printing. The products, determinants, inverse, adjoint and comparisons come from
 * the shared matrixMath helpers, while sums, scaling and transposition are plain loops here. Most
 * binary operators copy the left operand and apply the compound form to the copy, so a change to a
 * compound operator also changes its binary partner. The matrix product is the exception, with its
 * own call to the helper.
 */
#include <maya/MFloatMatrix.h>

#include "values/matrixMath.h"

#include <algorithm>
#include <ostream>

namespace mm = host::matrixMath;

namespace {

// Keeps an index within 0 to 3, so 9 becomes 3. The type is unsigned, so an argument of -1 arrives
// as a huge value and also becomes 3.
unsigned int clampIndex(unsigned int index) { return std::min(index, 3u); }

}  // namespace

MFloatMatrix::MFloatMatrix() { mm::setIdentity(matrix); }

MFloatMatrix::MFloatMatrix(const MFloatMatrix& other) = default;

MFloatMatrix::MFloatMatrix(const float rows[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = rows[r][c];
    }
}

// Narrows each element to float, so digits beyond float precision are dropped.
MFloatMatrix::MFloatMatrix(const double rows[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] = static_cast<float>(rows[r][c]);
    }
}

MFloatMatrix::~MFloatMatrix() = default;

MFloatMatrix& MFloatMatrix::operator=(const MFloatMatrix& other) = default;

float MFloatMatrix::operator()(unsigned int row, unsigned int col) const {
    return matrix[clampIndex(row)][clampIndex(col)];
}

// An out-of-range index writes to the last row or column instead of failing, so (7, 0) changes
// element (3, 0).
float& MFloatMatrix::operator()(unsigned int row, unsigned int col) {
    return matrix[clampIndex(row)][clampIndex(col)];
}

// Only the row is clamped; the caller's second subscript acts on a raw pointer and must stay below
// 4.
const float* MFloatMatrix::operator[](unsigned int row) const { return matrix[clampIndex(row)]; }

float* MFloatMatrix::operator[](unsigned int row) { return matrix[clampIndex(row)]; }

MStatus MFloatMatrix::get(float rows[4][4]) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) rows[r][c] = matrix[r][c];
    }
    return MS::kSuccess;
}

MStatus MFloatMatrix::get(double rows[4][4]) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) rows[r][c] = matrix[r][c];
    }
    return MS::kSuccess;
}

MFloatMatrix MFloatMatrix::operator*(const MFloatMatrix& right) const {
    MFloatMatrix product;
    mm::multiply(matrix, right.matrix, product.matrix);
    return product;
}

MFloatMatrix& MFloatMatrix::operator*=(const MFloatMatrix& right) {
    // The destination is also the left operand, so this relies on mm::multiply coping with an
    // output that overlaps its inputs. When a matrix is multiplied by itself, all three arguments
    // are the same array.
    mm::multiply(matrix, right.matrix, matrix);
    return *this;
}

MFloatMatrix MFloatMatrix::operator*(float scale) const { return MFloatMatrix(*this) *= scale; }

// All sixteen elements are scaled, the last row and column too: twice the identity has 2 in its
// bottom right corner, not 1.
MFloatMatrix& MFloatMatrix::operator*=(float scale) {
    for (auto& row : matrix) {
        for (float& element : row) element *= scale;
    }
    return *this;
}

MFloatMatrix MFloatMatrix::operator+(const MFloatMatrix& right) const {
    return MFloatMatrix(*this) += right;
}

MFloatMatrix& MFloatMatrix::operator+=(const MFloatMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        // Each element depends only on its own position, so right may be this same matrix; adding
        // it to itself doubles it.
        for (int c = 0; c < 4; ++c) matrix[r][c] += right.matrix[r][c];
    }
    return *this;
}

MFloatMatrix MFloatMatrix::operator-(const MFloatMatrix& right) const {
    return MFloatMatrix(*this) -= right;
}

MFloatMatrix& MFloatMatrix::operator-=(const MFloatMatrix& right) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) matrix[r][c] -= right.matrix[r][c];
    }
    return *this;
}

bool MFloatMatrix::operator==(const MFloatMatrix& other) const {
    // A tolerance of zero lets equality share its code with isEquivalent.
    return mm::equivalent(matrix, other.matrix, 0.0f);
}

bool MFloatMatrix::operator!=(const MFloatMatrix& other) const { return !(*this == other); }

bool MFloatMatrix::isEquivalent(const MFloatMatrix& other, float tolerance) const {
    return mm::equivalent(matrix, other.matrix, tolerance);
}

MFloatMatrix& MFloatMatrix::setToIdentity() {
    mm::setIdentity(matrix);
    return *this;
}

// Either operand may be this matrix, in which case the helper writes over an array it is also
// reading.
MFloatMatrix& MFloatMatrix::setToProduct(const MFloatMatrix& left, const MFloatMatrix& right) {
    mm::multiply(left.matrix, right.matrix, matrix);
    return *this;
}

// Fills a separate matrix, since swapping in place with this loop would overwrite elements not yet
// read. Element (0,3) ends up at (3,0).
MFloatMatrix MFloatMatrix::transpose() const {
    MFloatMatrix result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.matrix[c][r] = matrix[r][c];
    }
    return result;
}

MFloatMatrix MFloatMatrix::inverse() const {
    MFloatMatrix result;
    // A failed inversion is not reported: the caller gets the identity. The reset matters because
    // the helper may have been given result to write into. Call isSingular to tell this case from
    // a true identity inverse.
    if (!mm::invert(matrix, result.matrix)) result.setToIdentity();
    return result;
}

MFloatMatrix MFloatMatrix::adjoint() const {
    MFloatMatrix result;
    mm::adjoint(matrix, result.matrix);
    return result;
}

float MFloatMatrix::det4x4() const { return mm::det4(matrix); }

// Covers the upper left 3x3 block only, passed row by row, so the fourth row and column have no
// influence.
float MFloatMatrix::det3x3() const {
    return mm::det3(matrix[0][0], matrix[0][1], matrix[0][2], matrix[1][0], matrix[1][1],
                    matrix[1][2], matrix[2][0], matrix[2][1], matrix[2][2]);
}

// Runs the same inversion as inverse and throws the result away, so it is true exactly when
// inverse falls back to the identity.
bool MFloatMatrix::isSingular() const {
    float scratch[4][4];
    return !mm::invert(matrix, scratch);
}

INKLINE_API_NAMESPACE_OPEN
MFloatMatrix operator*(float scale, const MFloatMatrix& matrix) { return matrix * scale; }

std::ostream& operator<<(std::ostream& os, const MFloatMatrix& matrix) {
    return mm::print(os, matrix.matrix);
}
INKLINE_API_NAMESPACE_CLOSE
