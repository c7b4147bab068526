#ifndef INKLINE_HOST_VALUES_MATRIXMATH_H
#define INKLINE_HOST_VALUES_MATRIXMATH_H

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

// 4x4 matrix arithmetic shared by the double and the float matrix types. Matrices are plain
// row-major arrays; vectors are rows multiplied from the left.
namespace host::matrixMath {

template <class T>
using Rows = T[4][4];

template <class T>
void setIdentity(Rows<T>& m) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? T(1) : T(0);
    }
}

// `out` may be `left` or `right`.
template <class T>
void multiply(const Rows<T>& left, const Rows<T>& right, Rows<T>& out) {
    T product[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            T sum = 0;
            for (int k = 0; k < 4; ++k) sum += left[r][k] * right[k][c];
            product[r][c] = sum;
        }
    }
    std::copy(&product[0][0], &product[0][0] + 16, &out[0][0]);
}

template <class T>
T det3(T a, T b, T c, T d, T e, T f, T g, T h, T i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// The determinant of `m` without row `skipRow` and column `skipCol`.
template <class T>
T minor3(const Rows<T>& m, int skipRow, int skipCol) {
    T v[9];
    int n = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == skipRow) continue;
        for (int c = 0; c < 4; ++c) {
            if (c != skipCol) v[n++] = m[r][c];
        }
    }
    return det3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

template <class T>
void adjoint(const Rows<T>& m, Rows<T>& out) {
    T result[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            T cofactor = minor3(m, r, c);
            result[c][r] = (r + c) % 2 == 0 ? cofactor : -cofactor;
        }
    }
    std::copy(&result[0][0], &result[0][0] + 16, &out[0][0]);
}

template <class T>
T det4(const Rows<T>& m) {
    T sum = 0;
    for (int c = 0; c < 4; ++c) {
        T term = m[0][c] * minor3(m, 0, c);
        sum += c % 2 == 0 ? term : -term;
    }
    return sum;
}

// Gauss-Jordan elimination with partial pivoting. Returns false, leaving `out` alone, when a
// pivot is negligible next to the largest element: a relative test, so that a uniformly small
// but regular matrix (a scale of 1e-6) still inverts while rounding noise in a singular one
// does not pass for a pivot.
template <class T>
bool invert(const Rows<T>& m, Rows<T>& out) {
    double a[4][8];
    double largest = 0.0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = static_cast<double>(m[r][c]);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
            largest = std::max(largest, std::fabs(a[r][c]));
        }
    }
    if (!(largest > 0.0) || !std::isfinite(largest)) return false;
    const double negligible = largest * 1.0e-12;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        if (!(std::fabs(a[pivot][col]) > negligible)) return false;
        if (pivot != col) {
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        }
        const double scale = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            const double factor = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out[r][c] = static_cast<T>(a[r][c + 4]);
    }
    return true;
}

template <class T>
bool equivalent(const Rows<T>& a, const Rows<T>& b, T tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!(std::fabs(a[r][c] - b[r][c]) <= tolerance)) return false;
        }
    }
    return true;
}

template <class T>
std::ostream& print(std::ostream& os, const Rows<T>& m) {
    os << '[';
    for (int r = 0; r < 4; ++r) {
        os << (r ? ", [" : "[") << m[r][0] << ", " << m[r][1] << ", " << m[r][2] << ", " << m[r][3]
           << ']';
    }
    return os << ']';
}

}  // namespace host::matrixMath

#endif
