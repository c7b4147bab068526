#ifndef INKLINE_HOST_SHAPES_NURBSCURVE_H
#define INKLINE_HOST_SHAPES_NURBSCURVE_H

#include "geometry/geometryTypes.h"
#include "geometry/nurbsSurface.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A NURBS curve in the host's form: cvCount + degree - 1 knots (the two outermost knots of the
// full vector are implied), CVs in ordinary coordinates, a weight per CV when rational. A
// closed curve repeats its first CV at its end, a periodic one its first `degree` CVs.
class NurbsCurve {
public:
    // Checks and builds a curve. weights is empty for a non-rational curve. Gives no curve,
    // and a one-line reason in error, for a degree outside 1..7, fewer than degree + 1 CVs, a
    // knot count other than cvCount + degree - 1, decreasing knots, an empty parameter range,
    // or a weight that is not positive.
    static std::optional<NurbsCurve> create(int degree, geometry::NurbsForm form,
                                            std::vector<double> knots,
                                            std::vector<geometry::Vec3> cvs,
                                            std::vector<double> weights, std::string& error);

    int degree() const { return degree_; }
    geometry::NurbsForm form() const { return form_; }
    bool isRational() const { return !weights_.empty(); }
    const std::vector<double>& knots() const { return knots_; }
    const std::vector<geometry::Vec3>& cvs() const { return cvs_; }
    double weight(int cv) const { return weights_.empty() ? 1.0 : weights_[cv]; }
    int cvCount() const { return static_cast<int>(cvs_.size()); }
    // The parameter range and its number of non-empty knot spans.
    std::pair<double, double> domain() const;
    int spans() const;

    // The curve point at a parameter, clamped into the domain.
    geometry::Vec3 evaluate(double parameter) const;
    // The arc length, summed over `stepsPerSpan` chords per span (exact for degree 1).
    double length(int stepsPerSpan = 64) const;

private:
    NurbsCurve() = default;

    int degree_ = 1;
    geometry::NurbsForm form_ = geometry::NurbsForm::Open;
    std::vector<double> knots_;
    std::vector<double> fullKnots_;
    std::vector<geometry::Vec3> cvs_;
    std::vector<double> weights_;
};

}  // namespace host

#endif
