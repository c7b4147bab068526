#ifndef INKLINE_HOST_GEOMETRY_BSPLINE_H
#define INKLINE_HOST_GEOMETRY_BSPLINE_H

#include <vector>

namespace host::geometry {

// The highest degree the host allows for curves and surfaces.
constexpr int kMaxNurbsDegree = 7;

// B-spline basis over a full knot vector t (cvCount + degree + 1 knots, non-decreasing).
// findSpan gives the span i (degree <= i < cvCount) with t[i] <= u < t[i + 1], u clamped into
// the domain [t[degree], t[cvCount]], the end falling into the last non-empty span.
int findSpan(const std::vector<double>& t, int degree, int cvCount, double u);

// The degree + 1 basis values that are not zero at u in span i: values[k] belongs to
// control vertex i - degree + k. values must have room for degree + 1 entries.
void basisFunctions(const std::vector<double>& t, int degree, int span, double u, double* values);

}  // namespace host::geometry

#endif
