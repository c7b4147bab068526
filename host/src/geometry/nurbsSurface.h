#ifndef INKLINE_HOST_GEOMETRY_NURBSSURFACE_H
#define INKLINE_HOST_GEOMETRY_NURBSSURFACE_H

#include "geometry/geometryTypes.h"
#include "geometry/mesh.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::geometry {

// How a surface direction closes: as the host numbers the forms in scene files.
enum class NurbsForm { Open = 0, Closed = 1, Periodic = 2 };

// A NURBS surface in the host's form. Knot vectors are stored without their two outermost
// knots (cvCount + degree - 1 knots per direction), as scene files hold them. Control
// vertices are numbered with v running fastest: cv(u, v) is entry u * cvCountV + v. A closed
// direction repeats its first row of CVs at its end; a periodic one repeats its first
// `degree` rows. Rational surfaces carry a weight per CV, with the CV itself in ordinary
// (not weight-multiplied) coordinates.
class NurbsSurface {
public:
    // Checks and builds a surface. weights is empty for a non-rational surface. Gives no
    // surface, and a one-line reason in error, for a degree outside 1..7, too few knots,
    // decreasing knots, a CV count that does not match the knots, or a weight that is not
    // positive.
    static std::optional<NurbsSurface> create(int degreeU, int degreeV, NurbsForm formU,
                                              NurbsForm formV, std::vector<double> knotsU,
                                              std::vector<double> knotsV, std::vector<Vec3> cvs,
                                              std::vector<double> weights, std::string& error);

    // Reads the scene-file data of a surface: "degreeU degreeV formU formV rational", the
    // knot count and knots in u, then in v, the CV count and the CVs (x y z, plus w when
    // rational). A trailing ';' is allowed. Gives no surface and a one-line reason when the
    // text is malformed or describes no valid surface.
    static std::optional<NurbsSurface> fromSceneData(std::string_view text, std::string& error);

    int degreeU() const { return degree_[0]; }
    int degreeV() const { return degree_[1]; }
    NurbsForm formU() const { return form_[0]; }
    NurbsForm formV() const { return form_[1]; }
    bool isRational() const { return !weights_.empty(); }
    const std::vector<double>& knotsU() const { return knots_[0]; }
    const std::vector<double>& knotsV() const { return knots_[1]; }
    int cvCountU() const { return cvCount_[0]; }
    int cvCountV() const { return cvCount_[1]; }
    const Vec3& cv(int u, int v) const { return cvs_[u * cvCount_[1] + v]; }
    double weight(int u, int v) const {
        return weights_.empty() ? 1.0 : weights_[u * cvCount_[1] + v];
    }
    // The parameter range in each direction, and its number of non-empty knot spans.
    std::pair<double, double> domainU() const { return domain(0); }
    std::pair<double, double> domainV() const { return domain(1); }
    int spansU() const { return spans(0); }
    int spansV() const { return spans(1); }

    // The surface point at (u, v), parameters clamped into the domain.
    Vec3 evaluate(double u, double v) const;

    // A polygon mesh through surface points: each knot span split evenly into the given
    // number of steps in u and v, faces wound along u then v. Points that a closed or
    // periodic direction's seam, or a collapsed edge row (a pole), places on one spot become
    // one vertex; quads that lose a corner to a pole become triangles. No mesh, and a reason,
    // for fewer than one step per span.
    std::optional<Mesh> tessellate(int stepsPerSpanU, int stepsPerSpanV, std::string& error) const;

    // The parameters where a tessellation samples one direction (0 for u, 1 for v).
    std::vector<double> samples(int direction, int stepsPerSpan) const;

private:
    NurbsSurface() = default;
    std::pair<double, double> domain(int direction) const;
    int spans(int direction) const;

    int degree_[2] = {1, 1};
    NurbsForm form_[2] = {NurbsForm::Open, NurbsForm::Open};
    std::vector<double> knots_[2];
    std::vector<double> fullKnots_[2];  // with the outermost knots, for evaluation
    int cvCount_[2] = {0, 0};
    std::vector<Vec3> cvs_;
    std::vector<double> weights_;
};

}  // namespace host::geometry

#endif
