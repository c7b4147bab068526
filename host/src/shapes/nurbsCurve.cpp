/*
 * Checks curve input once in create, after which the other methods index the stored arrays without
 * checking again. The knots are kept twice: as given, and padded by one knot at both ends into the
 * full vector that domain, spans, evaluate and length work on. length walks the same non-empty
 * spans that spans counts and calls evaluate for the chord ends.
 */
#include "shapes/nurbsCurve.h"

#include "geometry/bspline.h"

#include <algorithm>

namespace host {

using geometry::Vec3;

std::optional<NurbsCurve> NurbsCurve::create(int degree, geometry::NurbsForm form,
                                             std::vector<double> knots, std::vector<Vec3> cvs,
                                             std::vector<double> weights, std::string& error) {
    if (degree < 1 || degree > geometry::kMaxNurbsDegree) {
        error = "curve degree " + std::to_string(degree) + " is outside 1.." +
                std::to_string(geometry::kMaxNurbsDegree);
        return std::nullopt;
    }
    const size_t cvCount = cvs.size();
    if (cvCount < static_cast<size_t>(degree) + 1) {
        error = "a degree " + std::to_string(degree) + " curve needs at least " +
                std::to_string(degree + 1) + " CVs, not " + std::to_string(cvCount);
        return std::nullopt;
    }
    // With degree at least 1 and cvCount above degree, this leaves at least two knots, so front,
    // back and the indexing below stay in range. Four CVs of degree 3 need 4 + 3 - 1 = 6 knots.
    if (knots.size() != cvCount + static_cast<size_t>(degree) - 1) {
        error = std::to_string(cvCount) + " CVs of degree " + std::to_string(degree) + " need " +
                std::to_string(cvCount + static_cast<size_t>(degree) - 1) + " knots, not " +
                std::to_string(knots.size());
        return std::nullopt;
    }
    for (size_t i = 1; i < knots.size(); ++i) {
        if (knots[i] < knots[i - 1]) {
            error = "knot " + std::to_string(i) + " is out of order";
            return std::nullopt;
        }
    }
    // These are the ends of domain, one place earlier than in fullKnots_. For degree 3 and knots 0
    // 0 0 1 1 1 they are knots[2] = 0 and knots[3] = 1.
    if (!(knots[static_cast<size_t>(degree) - 1] < knots[cvCount - 1])) {
        error = "the knots leave an empty parameter range";
        return std::nullopt;
    }
    if (!weights.empty()) {
        if (weights.size() != cvCount) {
            error =
                std::to_string(weights.size()) + " weights for " + std::to_string(cvCount) + " CVs";
            return std::nullopt;
        }
        for (double w : weights) {
            // The negated test refuses NaN as well as zero and negative weights.
            if (!(w > 0.0)) {
                error = "a CV weight is not positive";
                return std::nullopt;
            }
        }
    }
    NurbsCurve curve;
    curve.degree_ = degree;
    curve.form_ = form;
    // Must run before knots is moved from. Repeating the end values turns 0 0 0 1 1 1 into 0 0 0 0
    // 1 1 1 1, which is cvCount + degree + 1 knots.
    curve.fullKnots_.reserve(knots.size() + 2);
    curve.fullKnots_.push_back(knots.front());
    curve.fullKnots_.insert(curve.fullKnots_.end(), knots.begin(), knots.end());
    curve.fullKnots_.push_back(knots.back());
    curve.knots_ = std::move(knots);
    curve.cvs_ = std::move(cvs);
    curve.weights_ = std::move(weights);
    return curve;
}

std::pair<double, double> NurbsCurve::domain() const {
    return {fullKnots_[static_cast<size_t>(degree_)], fullKnots_[cvs_.size()]};
}

int NurbsCurve::spans() const {
    int count = 0;
    // A repeated knot gives a span of zero width, which adds 0. Full knots 0 0 0 0 1 2 2 2 2 with
    // 5 CVs of degree 3 give 2.
    for (size_t i = static_cast<size_t>(degree_); i < cvs_.size(); ++i)
        count += fullKnots_[i] < fullKnots_[i + 1];
    return count;
}

Vec3 NurbsCurve::evaluate(double parameter) const {
    const auto [start, end] = domain();
    const double u = std::clamp(parameter, start, end);
    const int count = cvCount();
    const int span = geometry::findSpan(fullKnots_, degree_, count, u);
    double basis[geometry::kMaxNurbsDegree + 1];
    geometry::basisFunctions(fullKnots_, degree_, span, u, basis);
    Vec3 sum;
    double weightSum = 0.0;
    for (int k = 0; k <= degree_; ++k) {
        // The degree + 1 basis values belong to CVs span - degree to span; with degree 3 and span
        // 4 these are CVs 1 to 4.
        const int cv = span - degree_ + k;
        const double w = basis[k] * weight(cv);
        sum += cvs_[static_cast<size_t>(cv)] * w;
        weightSum += w;
    }
    // Dividing by the summed weights projects a rational point back to ordinary coordinates.
    return weightSum > 0.0 ? sum * (1.0 / weightSum) : sum;
}

double NurbsCurve::length(int stepsPerSpan) const {
    // A degree 1 span is straight, so one chord measures it. Other step counts are raised to at
    // least 1, which keeps the division below valid.
    const int steps = degree_ == 1 ? 1 : std::max(stepsPerSpan, 1);
    double total = 0.0;
    for (size_t i = static_cast<size_t>(degree_); i < cvs_.size(); ++i) {
        const double t0 = fullKnots_[i], t1 = fullKnots_[i + 1];
        if (!(t0 < t1)) continue;
        Vec3 previous = evaluate(t0);
        for (int s = 1; s <= steps; ++s) {
            const Vec3 next = evaluate(t0 + (t1 - t0) * s / steps);
            total += geometry::length(next - previous);
            previous = next;
        }
    }
    return total;
}

}  // namespace host
