/*
 * Builds NURBS surfaces from knots and CVs, finds points on them and turns them into polygon
 * meshes. Scene text is parsed into plain vectors and passed to create, whose checks the later
 * arithmetic depends on. create also derives the padded knots and CV counts that domain, spans,
 * samples and evaluate index by. tessellate runs on top of these: it samples both directions,
 * evaluates a grid, merges samples that share a spot, and hands the polygons to Mesh. Index 0
 * means u and 1 means v in the paired arrays.
 */
#include "geometry/nurbsSurface.h"

#include "geometry/bspline.h"
#include "geometry/sceneTokens.h"

#include <algorithm>
#include <cmath>

namespace host::geometry {

namespace {

const char* kDirectionName[2] = {"u", "v"};

// The order of the checks matters: a degree in range gives 2 * degree a meaning, and enough knots
// keep the index reads at the end inside the vector.
bool checkDirection(int direction, int degree, const std::vector<double>& knots,
                    std::string& error) {
    const std::string name = kDirectionName[direction];
    if (degree < 1 || degree > kMaxNurbsDegree) {
        error = "degree in " + name + " is " + std::to_string(degree) + "; it must be 1 to " +
                std::to_string(kMaxNurbsDegree);
        return false;
    }
    // With 2 * degree knots the CV count below comes to degree + 1, the fewest that one span
    // needs.
    if (static_cast<int>(knots.size()) < 2 * degree) {
        error = std::to_string(knots.size()) + " knots in " + name + " are too few for degree " +
                std::to_string(degree) + " (at least " + std::to_string(2 * degree) + ")";
        return false;
    }
    for (std::size_t i = 0; i < knots.size(); ++i) {
        // Equal neighbours pass, since repeated knots are legal. The finite test is needed because
        // a NaN would slip through the comparison.
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) {
            error = "knot " + std::to_string(i) + " in " + name + " is out of order";
            return false;
        }
    }
    const int cvCount = static_cast<int>(knots.size()) - degree + 1;
    // These are the ends of the domain in stored indices, one lower than in the padded vector. For
    // degree 3 and knots 0 0 0 1 1 1 there are 4 CVs, and knots[2] = 0 is below knots[3] = 1. At
    // least one non-empty span is thus certain.
    if (!(knots[degree - 1] < knots[cvCount - 1])) {
        error = "the knots in " + name + " leave an empty parameter range";
        return false;
    }
    return true;
}

bool nearlyEqual(const Vec3& a, const Vec3& b, double tolerance) {
    return length(a - b) <= tolerance;
}

}  // namespace

std::optional<NurbsSurface> NurbsSurface::create(int degreeU, int degreeV, NurbsForm formU,
                                                 NurbsForm formV, std::vector<double> knotsU,
                                                 std::vector<double> knotsV, std::vector<Vec3> cvs,
                                                 std::vector<double> weights, std::string& error) {
    if (!checkDirection(0, degreeU, knotsU, error) || !checkDirection(1, degreeV, knotsV, error)) {
        return std::nullopt;
    }
    NurbsSurface surface;
    surface.degree_[0] = degreeU;
    surface.degree_[1] = degreeV;
    surface.form_[0] = formU;
    surface.form_[1] = formV;
    surface.knots_[0] = std::move(knotsU);
    surface.knots_[1] = std::move(knotsV);
    for (int d = 0; d < 2; ++d) {
        const std::vector<double>& k = surface.knots_[d];
        surface.cvCount_[d] = static_cast<int>(k.size()) - surface.degree_[d] + 1;
        std::vector<double>& full = surface.fullKnots_[d];
        // Repeating the end values gives the usual cvCount + degree + 1 knots: 0 0 0 1 1 1 becomes
        // 0 0 0 0 1 1 1 1 for 4 CVs of degree 3. The outermost values have no influence on points
        // inside the domain, so nothing is lost by inventing them.
        full.reserve(k.size() + 2);
        full.push_back(k.front());
        full.insert(full.end(), k.begin(), k.end());
        full.push_back(k.back());
    }
    const std::size_t expected = static_cast<std::size_t>(surface.cvCount_[0]) *
                                 static_cast<std::size_t>(surface.cvCount_[1]);
    if (cvs.size() != expected) {
        error = "the knots call for " + std::to_string(surface.cvCount_[0]) + " x " +
                std::to_string(surface.cvCount_[1]) + " CVs, but " + std::to_string(cvs.size()) +
                " are given";
        return std::nullopt;
    }
    if (!weights.empty()) {
        if (weights.size() != cvs.size()) {
            error = std::to_string(weights.size()) + " weights given for " +
                    std::to_string(cvs.size()) + " CVs";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // Written as a negation so that NaN is refused too. Positive weights keep the divisor
            // in evaluate above zero.
            if (!(weights[i] > 0.0) || !std::isfinite(weights[i])) {
                error = "CV " + std::to_string(i) + " has weight " + std::to_string(weights[i]) +
                        "; weights must be positive";
                return std::nullopt;
            }
        }
    }
    surface.cvs_ = std::move(cvs);
    surface.weights_ = std::move(weights);
    return surface;
}

std::optional<NurbsSurface> NurbsSurface::fromSceneData(std::string_view text, std::string& error) {
    SceneTokenReader reader(text);
    // Sets the error with the reader's current line and yields nullopt. The two read helpers below
    // call it only for the message and report failure as false.
    auto fail = [&](const std::string& problem) {
        error = "nurbsSurface data line " + std::to_string(reader.line()) + ": " + problem;
        return std::nullopt;
    };
    auto readInt = [&](const char* what, int& value) {
        const std::string_view token = reader.next();
        if (parseInt(token, value)) return true;
        fail(std::string("expected ") + what + ", found '" + std::string(token) + "'");
        return false;
    };
    auto readDouble = [&](const char* what, double& value) {
        const std::string_view token = reader.next();
        if (parseDouble(token, value)) return true;
        fail(std::string("expected ") + what + ", found '" + std::string(token) + "'");
        return false;
    };

    int degree[2] = {0, 0};
    NurbsForm form[2] = {NurbsForm::Open, NurbsForm::Open};
    if (!readInt("the degree in u", degree[0]) || !readInt("the degree in v", degree[1])) {
        return std::nullopt;
    }
    for (int d = 0; d < 2; ++d) {
        int value = 0;
        if (!readInt("a form (0 open, 1 closed, 2 periodic)", value)) return std::nullopt;
        // The range is checked before the cast, so form never holds a value outside the enum.
        if (value < 0 || value > 2) {
            return fail("form " + std::to_string(value) + " is not 0, 1 or 2");
        }
        form[d] = static_cast<NurbsForm>(value);
    }
    const std::string_view rationalToken = reader.next();
    if (rationalToken != "yes" && rationalToken != "no") {
        return fail("expected 'yes' or 'no' for rational, found '" + std::string(rationalToken) +
                    "'");
    }
    const bool rational = rationalToken == "yes";

    std::vector<double> knots[2];
    for (int d = 0; d < 2; ++d) {
        int count = 0;
        if (!readInt("a knot count", count)) return std::nullopt;
        if (count < 0) return fail("negative knot count " + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            double k = 0.0;
            if (!readDouble("a knot", k)) return std::nullopt;
            knots[d].push_back(k);
        }
    }
    int cvCount = 0;
    if (!readInt("the CV count", cvCount)) return std::nullopt;
    if (cvCount < 0) return fail("negative CV count " + std::to_string(cvCount));
    // Checked against the knots before reading, so a wrong count is named as such.
    const long long expected =
        static_cast<long long>(static_cast<int>(knots[0].size()) - degree[0] + 1) *
        static_cast<long long>(static_cast<int>(knots[1].size()) - degree[1] + 1);
    // Compared only when the degrees and the product are usable; otherwise create names the real
    // problem. Two directions of degree 3 with 6 knots each call for 4 x 4 = 16 CVs.
    if (degree[0] >= 1 && degree[1] >= 1 && expected > 0 && cvCount != expected) {
        return fail("the knots call for " + std::to_string(expected) + " CVs, but the count is " +
                    std::to_string(cvCount));
    }
    // Grown as read, so a count larger than the text can hold allocates nothing.
    std::vector<Vec3> cvs;
    std::vector<double> weights;
    for (int i = 0; i < cvCount; ++i) {
        Vec3 p;
        double w = 1.0;
        // The weight is read only for rational data; asking for it otherwise would swallow the
        // next CV's x. weights then stays empty, which create takes as non-rational.
        if (!readDouble("a CV coordinate", p.x) || !readDouble("a CV coordinate", p.y) ||
            !readDouble("a CV coordinate", p.z) || (rational && !readDouble("a CV weight", w))) {
            return std::nullopt;
        }
        cvs.push_back(p);
        if (rational) weights.push_back(w);
    }
    const std::string_view rest = reader.next();
    if (!rest.empty()) return fail("unexpected '" + std::string(rest) + "' after the CVs");
    auto surface = create(degree[0], degree[1], form[0], form[1], std::move(knots[0]),
                          std::move(knots[1]), std::move(cvs), std::move(weights), error);
    // create knows nothing of the text, so its message gets a prefix without a line number.
    if (!surface) error = "nurbsSurface data: " + error;
    return surface;
}

std::pair<double, double> NurbsSurface::domain(int direction) const {
    const std::vector<double>& t = fullKnots_[direction];
    // In the padded vector the domain runs from knot degree to knot cvCount.
    return {t[degree_[direction]], t[cvCount_[direction]]};
}

int NurbsSurface::spans(int direction) const {
    const std::vector<double>& t = fullKnots_[direction];
    int count = 0;
    // The comparison adds 1 or 0, so repeated knots add nothing: degree 3 with padded knots 0 0 0
    // 0 1 1 2 2 2 2 has 6 CVs and 2 spans.
    for (int i = degree_[direction]; i < cvCount_[direction]; ++i) count += t[i] < t[i + 1];
    return count;
}

std::vector<double> NurbsSurface::samples(int direction, int stepsPerSpan) const {
    const std::vector<double>& t = fullKnots_[direction];
    std::vector<double> result;
    for (int i = degree_[direction]; i < cvCount_[direction]; ++i) {
        if (!(t[i] < t[i + 1])) continue;
        // Each span gives its start but not its end, which the next span supplies, so no parameter
        // appears twice. Spans 0..1 and 1..2 with 2 steps give 0, 0.5, 1, 1.5, and the final push
        // adds 2: spans * steps + 1 values.
        for (int s = 0; s < stepsPerSpan; ++s) {
            result.push_back(t[i] + (t[i + 1] - t[i]) * s / stepsPerSpan);
        }
    }
    result.push_back(t[cvCount_[direction]]);
    return result;
}

Vec3 NurbsSurface::evaluate(double u, double v) const {
    const int pu = degree_[0];
    const int pv = degree_[1];
    const int spanU = findSpan(fullKnots_[0], pu, cvCount_[0], u);
    const int spanV = findSpan(fullKnots_[1], pv, cvCount_[1], v);
    const auto [u0, u1] = domainU();
    const auto [v0, v1] = domainV();
    // Sized for the largest degree that create accepts; a degree p fills p + 1 entries.
    double basisU[kMaxNurbsDegree + 1];
    double basisV[kMaxNurbsDegree + 1];
    basisFunctions(fullKnots_[0], pu, spanU, std::clamp(u, u0, u1), basisU);
    basisFunctions(fullKnots_[1], pv, spanV, std::clamp(v, v0, v1), basisV);
    Vec3 sum;
    double weightSum = 0.0;
    for (int a = 0; a <= pu; ++a) {
        for (int b = 0; b <= pv; ++b) {
            const int iu = spanU - pu + a;
            const int iv = spanV - pv + b;
            // Only the CVs from span - degree to span affect this point. Each is scaled by its
            // weight here, as the CVs are stored unweighted, and the total is divided out at the
            // end. Halfway between two degree 1 CVs of weights 1 and 3, the shares are 0.5 and 1.5
            // of 2, so the point lies three quarters of the way to the second.
            const double w = basisU[a] * basisV[b] * weight(iu, iv);
            sum += cv(iu, iv) * w;
            weightSum += w;
        }
    }
    return sum * (1.0 / weightSum);
}

std::optional<Mesh> NurbsSurface::tessellate(int stepsPerSpanU, int stepsPerSpanV,
                                             std::string& error) const {
    if (stepsPerSpanU < 1 || stepsPerSpanV < 1) {
        error = "tessellation needs at least one step per span, not " +
                std::to_string(std::min(stepsPerSpanU, stepsPerSpanV));
        return std::nullopt;
    }
    const std::vector<double> us = samples(0, stepsPerSpanU);
    const std::vector<double> vs = samples(1, stepsPerSpanV);
    const int nu = static_cast<int>(us.size());
    const int nv = static_cast<int>(vs.size());
    // One row per u sample with v running fastest, so sample (i, j) is at i * nv + j, as in the CV
    // layout.
    std::vector<Vec3> grid(static_cast<std::size_t>(nu) * nv);
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) grid[i * nv + j] = evaluate(us[i], vs[j]);
    }

    // Points closer than this, relative to the size of the hull, are one spot.
    BoundingBox hull;
    for (const Vec3& p : cvs_) hull.expand(p);
    // Scaling by the hull's diagonal makes merging independent of the model's units: a diagonal of
    // 2 gives 2e-9.
    const double tolerance = 1e-9 * length(hull.max - hull.min);
    auto rowCoincides = [&](int i0, int i1) {
        for (int j = 0; j < nv; ++j) {
            if (!nearlyEqual(grid[i0 * nv + j], grid[i1 * nv + j], tolerance)) return false;
        }
        return true;
    };
    auto columnCoincides = [&](int j0, int j1) {
        for (int i = 0; i < nu; ++i) {
            if (!nearlyEqual(grid[i * nv + j0], grid[i * nv + j1], tolerance)) return false;
        }
        return true;
    };
    auto rowCollapsed = [&](int i) {
        for (int j = 1; j < nv; ++j) {
            if (!nearlyEqual(grid[i * nv + j], grid[i * nv], tolerance)) return false;
        }
        return true;
    };
    auto columnCollapsed = [&](int j) {
        for (int i = 1; i < nu; ++i) {
            if (!nearlyEqual(grid[i * nv + j], grid[j], tolerance)) return false;
        }
        return true;
    };
    // The form alone does not join a seam: the end rows must also meet. Open directions keep
    // separate vertices even where their ends touch. Poles, by contrast, are found from the points
    // whatever the form.
    const bool seamU = form_[0] != NurbsForm::Open && rowCoincides(0, nu - 1);
    const bool seamV = form_[1] != NurbsForm::Open && columnCoincides(0, nv - 1);
    const bool poleU[2] = {rowCollapsed(0), rowCollapsed(nu - 1)};
    const bool poleV[2] = {columnCollapsed(0), columnCollapsed(nv - 1)};

    // Every grid sample maps to the sample that stands for its spot; vertices are numbered
    // in the order their representatives are first met.
    std::vector<int> vertexOf(grid.size(), -1);
    std::vector<Vec3> points;
    // The seam is folded before the poles are tested, so a sample on both ends at one
    // representative. With 3 x 5 samples, a seam in v and poles at both ends of u, the 15 samples
    // become 1 + 4 + 1 = 6 vertices.
    auto vertexAt = [&](int i, int j) {
        if (seamU && i == nu - 1) i = 0;
        if (seamV && j == nv - 1) j = 0;
        if ((poleU[0] && i == 0) || (poleU[1] && i == nu - 1)) j = 0;
        if ((poleV[0] && j == 0) || (poleV[1] && j == nv - 1)) i = 0;
        int& id = vertexOf[i * nv + j];
        if (id < 0) {
            id = static_cast<int>(points.size());
            points.push_back(grid[i * nv + j]);
        }
        return id;
    };
    std::vector<int> counts;
    std::vector<int> ids;
    for (int i = 0; i + 1 < nu; ++i) {
        for (int j = 0; j + 1 < nv; ++j) {
            // The braces evaluate left to right, which keeps the vertex numbering the same on
            // every compiler.
            const int corners[4] = {vertexAt(i, j), vertexAt(i + 1, j), vertexAt(i + 1, j + 1),
                                    vertexAt(i, j + 1)};
            int loop[4];
            int n = 0;
            // Drops corners that repeat their predecessor, then a last one equal to the first. At
            // the starting pole in u, corners 0 1 2 0 become the triangle 0 1 2; at the far one, a
            // p p b becomes a p b.
            for (int k = 0; k < 4; ++k) {
                if (n == 0 || corners[k] != loop[n - 1]) loop[n++] = corners[k];
            }
            if (n > 1 && loop[n - 1] == loop[0]) --n;
            // Fewer than three distinct corners enclose no area, as when both u edges of a quad
            // are poles: 0 5 5 0 shrinks to 0 5.
            if (n < 3) continue;
            counts.push_back(n);
            ids.insert(ids.end(), loop, loop + n);
        }
    }
    // counts tells how many entries of ids belong to each face; a failure in building the mesh is
    // passed on through error.
    return Mesh::fromPolygons(std::move(points), counts, ids, error);
}

}  // namespace host::geometry
