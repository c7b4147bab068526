#include "geometry/nurbsPrimitives.h"

#include "geometry/bspline.h"
#include "geometry/primitiveSettings.h"

#include <cmath>
#include <utility>
#include <vector>

namespace host::geometry {

namespace {

// Knots 0 .. spans, the ends repeated so the curve starts and ends at its end CVs; in the
// host's form (outermost knots left out) and in full.
std::vector<double> clampedKnots(int degree, int spans, bool full) {
    const int ends = full ? degree + 1 : degree;
    std::vector<double> knots(ends, 0.0);
    for (int k = 1; k < spans; ++k) knots.push_back(k);
    knots.insert(knots.end(), ends, static_cast<double>(spans));
    return knots;
}

// Solves the square system a x = b in place by Gaussian elimination with partial pivoting.
void solve(std::vector<std::vector<double>>& a, std::vector<double>& b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
        }
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double factor = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= factor * a[c][k];
            b[r] -= factor * b[c];
        }
    }
    for (std::size_t c = n; c-- > 0;) {
        for (std::size_t k = c + 1; k < n; ++k) b[c] -= a[c][k] * b[k];
        b[c] /= a[c][c];
    }
}

// The CVs (distance from the axis, height) of a half circle from the bottom pole to the top
// one. Degree 1 puts them on the circle. Degree 3 starts and ends flat across the poles, so
// the surface is smooth there, with the pole tangents as long as the arc's speed, and passes
// through the circle at every knot.
std::vector<std::pair<double, double>> halfCircleProfile(double radius, int spans, int degree) {
    auto onCircle = [&](double k) {
        const double angle = -kPi / 2 + kPi * k / spans;
        return std::pair<double, double>{radius * std::cos(angle), radius * std::sin(angle)};
    };
    std::vector<std::pair<double, double>> cvs;
    if (degree == 1) {
        for (int k = 0; k <= spans; ++k) cvs.push_back(onCircle(k));
        cvs.front().first = cvs.back().first = 0.0;
        return cvs;
    }
    const int count = spans + 3;
    cvs.assign(count, {0.0, 0.0});
    const double handle = radius * kPi / (3.0 * spans);
    cvs[0] = {0.0, -radius};
    cvs[1] = {handle, -radius};
    cvs[count - 2] = {handle, radius};
    cvs[count - 1] = {0.0, radius};

    // The inner CVs 2 .. spans from the interpolation conditions at knots 1 .. spans - 1.
    const int unknowns = spans - 1;
    if (unknowns == 0) return cvs;
    const std::vector<double> t = clampedKnots(3, spans, true);
    std::vector<std::vector<double>> a(unknowns, std::vector<double>(unknowns, 0.0));
    std::vector<double> rho(unknowns);
    std::vector<double> height(unknowns);
    for (int row = 0; row < unknowns; ++row) {
        const double u = row + 1;
        const int span = findSpan(t, 3, count, u);
        double basis[4];
        basisFunctions(t, 3, span, u, basis);
        const auto target = onCircle(u);
        rho[row] = target.first;
        height[row] = target.second;
        for (int k = 0; k < 4; ++k) {
            const int cv = span - 3 + k;
            if (cv >= 2 && cv <= spans) {
                a[row][cv - 2] = basis[k];
            } else {
                rho[row] -= basis[k] * cvs[cv].first;
                height[row] -= basis[k] * cvs[cv].second;
            }
        }
    }
    std::vector<std::vector<double>> a2 = a;
    solve(a, rho);
    solve(a2, height);
    for (int i = 0; i < unknowns; ++i) cvs[i + 2] = {rho[i], height[i]};
    return cvs;
}

}  // namespace

std::optional<NurbsSurface> nurbsSphere(const NurbsSphereOptions& options, std::string& error) {
    const char* command = "nurbsSphere";
    if (!checkPositive(options.radius, command, "radius", error)) return std::nullopt;
    if (options.degree != 1 && options.degree != 3) {
        error = "nurbsSphere: degree must be 1 or 3, not " + std::to_string(options.degree);
        return std::nullopt;
    }
    if (!checkAtLeast(options.sections, 4, command, "sections", error) ||
        !checkAtLeast(options.spans, 2, command, "spans", error)) {
        return std::nullopt;
    }
    const int degree = options.degree;
    const int sections = options.sections;
    if (!checkMeshSize((double(options.spans) + degree + 1) * (double(sections) + degree), 0,
                       command, error))
        return std::nullopt;
    const auto profile = halfCircleProfile(options.radius, options.spans, degree);

    // A uniform periodic cubic ring passes through (4 + 2 cos step) / 6 of its CVs' radius at
    // the knots, so the CV ring is widened to put those points on the sphere.
    const double step = 2.0 * kPi / sections;
    const double widening = degree == 3 ? 6.0 / (4.0 + 2.0 * std::cos(step)) : 1.0;
    const int columns = sections + degree;
    std::vector<Vec3> cvs;
    cvs.reserve(profile.size() * columns);
    for (const auto& [rho, y] : profile) {
        for (int j = 0; j < columns; ++j) {
            const double angle = step * (j % sections);
            cvs.push_back({widening * rho * std::cos(angle), y, widening * rho * std::sin(angle)});
        }
    }
    if (!orientToAxis(cvs, options.axis, command, error)) return std::nullopt;

    std::vector<double> knotsV;
    for (int k = 1 - degree; k <= sections + degree - 1; ++k) knotsV.push_back(k);
    auto surface = NurbsSurface::create(degree, degree, NurbsForm::Open, NurbsForm::Periodic,
                                        clampedKnots(degree, options.spans, false),
                                        std::move(knotsV), std::move(cvs), {}, error);
    if (!surface) error = std::string(command) + ": " + error;
    return surface;
}

std::optional<NurbsSurface> nurbsPlane(const NurbsPlaneOptions& options, std::string& error) {
    const char* command = "nurbsPlane";
    if (!checkPositive(options.width, command, "width", error) ||
        !checkPositive(options.lengthRatio, command, "lengthRatio", error)) {
        return std::nullopt;
    }
    if (!checkAtLeast(options.patchesU, 1, command, "patchesU", error) ||
        !checkAtLeast(options.patchesV, 1, command, "patchesV", error)) {
        return std::nullopt;
    }
    if (options.degree < 1 || options.degree > kMaxNurbsDegree) {
        error = "nurbsPlane: degree must be 1 to " + std::to_string(kMaxNurbsDegree) + ", not " +
                std::to_string(options.degree);
        return std::nullopt;
    }
    const int degree = options.degree;
    if (!checkMeshSize((double(options.patchesU) + degree) * (double(options.patchesV) + degree), 0,
                       command, error))
        return std::nullopt;
    const double length = options.width * options.lengthRatio;
    // CVs at the Greville abscissae (knot averages) make the points linear in the parameters.
    auto greville = [degree](int patches) {
        const std::vector<double> t = clampedKnots(degree, patches, true);
        std::vector<double> g(patches + degree, 0.0);
        for (int i = 0; i < patches + degree; ++i) {
            for (int k = 1; k <= degree; ++k) g[i] += t[i + k];
            g[i] /= degree * patches;
        }
        return g;
    };
    const std::vector<double> gu = greville(options.patchesU);
    const std::vector<double> gv = greville(options.patchesV);
    std::vector<Vec3> cvs;
    cvs.reserve(gu.size() * gv.size());
    for (const double u : gu) {
        for (const double v : gv) {
            cvs.push_back({options.width * (u - 0.5), 0.0, length * (0.5 - v)});
        }
    }
    if (!orientToAxis(cvs, options.axis, command, error)) return std::nullopt;
    auto surface = NurbsSurface::create(degree, degree, NurbsForm::Open, NurbsForm::Open,
                                        clampedKnots(degree, options.patchesU, false),
                                        clampedKnots(degree, options.patchesV, false),
                                        std::move(cvs), {}, error);
    if (!surface) error = std::string(command) + ": " + error;
    return surface;
}

}  // namespace host::geometry
