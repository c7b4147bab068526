/*
 * Evaluates B-spline basis functions in two steps: findSpan locates the knot span of a parameter,
 * and basisFunctions computes the values that are not zero there.
 */
#include "geometry/bspline.h"

#include <algorithm>

namespace host::geometry {

int findSpan(const std::vector<double>& t, int degree, int cvCount, double u) {
    u = std::clamp(u, t[degree], t[cvCount]);
    const auto first = t.begin() + degree;
    const auto last = t.begin() + cvCount + 1;
    // For knots 0 0 0 1 2 2 2, degree 2 and 4 control vertices, u = 1 gives 4 - 1 = 3. At u = 2 it
    // gives 4, which the next line limits to 3.
    int span = static_cast<int>(std::upper_bound(first, last, u) - t.begin()) - 1;
    span = std::min(span, cvCount - 1);
    while (span > degree && t[span] == t[span + 1]) --span;
    return span;
}

void basisFunctions(const std::vector<double>& t, int degree, int span, double u, double* values) {
    // Cox-de Boor, building the non-zero values degree by degree.
    double left[kMaxNurbsDegree + 1];
    double right[kMaxNurbsDegree + 1];
    values[0] = 1.0;
    for (int j = 1; j <= degree; ++j) {
        left[j] = u - t[span + 1 - j];
        right[j] = t[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            // Repeated knots can make the denominator 0; such a term counts as 0.
            const double term = denominator != 0.0 ? values[r] / denominator : 0.0;
            values[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        values[j] = saved;
    }
}

}  // namespace host::geometry
