/*
 * Computes the nodes that cut trims into NURBS surfaces with projected curves. projectCurve turns
 * a curve into a polyline in the surface's (u, v) space, curveVarGroup passes such a curve on as
 * element 0 of its local array, and trim samples the curves it receives and appends one
 * SurfaceTrim to a copy of its input data. Each compute function answers for a single output
 * attribute and leaves a request for another plug untouched. registerTrimTypes binds the functions
 * to their types and declares which inputs make the outputs out of date.
 */
#include "shapes/shapeTypes.h"

#include "anim/inputValues.h"
#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "geometry/trimRegions.h"
#include "history/historyNode.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeGeometry.h"

#include <maya/MGlobal.h>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

using namespace builtin;
using geometry::UvPoint;
using geometry::Vec3;

// The matrix that takes an input's geometry to world space: that of the connected instance
// when the input comes from a shape's worldSpace, else the identity.
MMatrix inputPlacement(Node& node, const char* attributeName) {
    // Geometry read from an attribute other than worldSpace gets the identity, so its points are
    // used just as they are.
    const PlugRef source = sourceOf(anim::plugNamed(node, attributeName));
    if (source.isNull() || !source.node->isDag() || source.attribute->name != "worldSpace")
        return MMatrix();
    const auto paths = allPathsTo(source.node);
    // The last index of the source plug is the instance number. A plug without an index, or with a
    // negative one, counts as instance 0, and a number beyond the existing paths gives the
    // identity.
    const size_t instance =
        source.indices.empty() || source.indices.back() < 0 ? 0 : source.indices.back();
    return instance < paths.size() ? DagPathAccess::make(paths[instance]).inclusiveMatrix()
                                   : MMatrix();
}

// Parameters along a curve, enough that a polyline through them follows it.
std::vector<double> curveSamples(const NurbsCurve& curve) {
    // A degree-1 span is straight, so its two ends describe it exactly; a curved span is cut into
    // 16 steps.
    const int steps = curve.degree() == 1 ? 1 : 16;
    const auto [first, last] = curve.domain();
    std::vector<double> breaks{first};
    // Taking only knots strictly above the last break drops repeated ones, which would otherwise
    // give spans of zero length. For a cubic with knots 0 0 0 1 2 2 2 the breaks are 0, 1, 2.
    for (double knot : curve.knots())
        if (knot > breaks.back() && knot < last) breaks.push_back(knot);
    breaks.push_back(last);
    std::vector<double> samples;
    // Each span adds its start but not its end, which is the start of the next span. The final end
    // is added once afterwards, so breaks 0, 1, 2 with 16 steps give 33 samples.
    for (size_t k = 0; k + 1 < breaks.size(); ++k)
        for (int s = 0; s < steps; ++s)
            samples.push_back(breaks[k] + (breaks[k + 1] - breaks[k]) * s / steps);
    samples.push_back(last);
    return samples;
}

// Where a point projects onto a surface along a direction (or, without one, to its nearest
// point): Gauss-Newton from the nearest of a grid of surface samples, kept in the domain.
class SurfaceProjector {
public:
    // Samples the surface in world space on a grid of 17 by 17 parameters, once for all the points
    // to be projected. The surface is held by reference and must outlive the projector.
    SurfaceProjector(const geometry::NurbsSurface& surface, const MMatrix& placement,
                     const Vec3& direction)
        : surface_(surface), placement_(placement), direction_(geometry::normalized(direction)) {
        std::tie(u0_, u1_) = surface.domainU();
        std::tie(v0_, v1_) = surface.domainV();
        for (int i = 0; i <= kSeeds; ++i)
            for (int j = 0; j <= kSeeds; ++j) {
                const UvPoint uv{u0_ + (u1_ - u0_) * i / kSeeds, v0_ + (v1_ - v0_) * j / kSeeds};
                seeds_.emplace_back(uv, at(uv));
            }
    }

    // Picks the seed with the smallest miss, then refines it. The seed decides which solution is
    // found when the line meets the surface more than once, as the refinement works only locally.
    UvPoint project(const Vec3& p) const {
        UvPoint best = seeds_.front().first;
        // A negative miss marks that no seed has been compared yet, since lengths are never
        // negative.
        double bestMiss = -1;
        for (const auto& [uv, point] : seeds_) {
            const double miss = geometry::length(residual(point, p));
            if (bestMiss < 0 || miss < bestMiss) {
                bestMiss = miss;
                best = uv;
            }
        }
        // The step for the finite differences follows the larger parameter range: domains 0..1 and
        // 0..4 give 4e-6.
        const double h = 1e-6 * std::max(u1_ - u0_, v1_ - v0_);
        for (int iteration = 0; iteration < 30; ++iteration) {
            const Vec3 r = residual(at(best), p);
            const Vec3 ru = (residual(at({best.first + h, best.second}), p) - r) * (1 / h);
            const Vec3 rv = (residual(at({best.first, best.second + h}), p) - r) * (1 / h);
            // a, b and c form the symmetric 2 by 2 matrix of the normal equations, built from the
            // derivatives ru and rv. The step (du, dv) solves that system by Cramer's rule.
            const double a = geometry::dot(ru, ru);
            const double b = geometry::dot(ru, rv);
            const double c = geometry::dot(rv, rv);
            const double det = a * c - b * b;
            // The matrix is singular where the two derivatives are parallel or vanish, as at a
            // pole, and the best point so far is kept. Written as a negation, the test also stops
            // on NaN.
            if (!(std::abs(det) > 1e-30)) break;
            const double gu = geometry::dot(ru, r);
            const double gv = geometry::dot(rv, r);
            const double du = (c * gu - b * gv) / det;
            const double dv = (a * gv - b * gu) / det;
            best = {std::clamp(best.first - du, u0_, u1_), std::clamp(best.second - dv, v0_, v1_)};
            // The test uses the step before clamping, so a point held at the border by a step that
            // keeps pointing outward runs through all 30 iterations.
            if (std::abs(du) + std::abs(dv) < 1e-12 * (u1_ - u0_ + v1_ - v0_)) break;
        }
        return best;
    }

private:
    static constexpr int kSeeds = 16;

    Vec3 at(const UvPoint& uv) const {
        return history::transformPoint(placement_, surface_.evaluate(uv.first, uv.second));
    }
    // How far a surface point lies off the projection line through p.
    Vec3 residual(const Vec3& onSurface, const Vec3& p) const {
        const Vec3 offset = onSurface - p;
        // Without a direction the whole offset counts, so the smallest residual is the nearest
        // point. With one, the part along the line is removed: direction (0, 0, 1) and offset (1,
        // 2, 5) leave (1, 2, 0). The sign of the direction therefore makes no difference.
        if (geometry::length(direction_) == 0) return offset;
        return offset - direction_ * geometry::dot(offset, direction_);
    }

    const geometry::NurbsSurface& surface_;
    MMatrix placement_;
    Vec3 direction_;
    double u0_ = 0, u1_ = 1, v0_ = 0, v1_ = 1;
    std::vector<std::pair<UvPoint, Vec3>> seeds_;
};

std::shared_ptr<NurbsCurveData> emptyCurve() { return std::make_shared<NurbsCurveData>(); }

// projectCurve: the input curve projected onto the input surface, as a curve in the
// surface's parameter space (u, v, 0), the form the surface's trims take.
void computeProjectCurve(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "outputCurve") return;
    auto curveData = std::dynamic_pointer_cast<NurbsCurveData>(readData(node, "inputCurve"));
    auto surface = nurbsSurfaceOf(readData(node, "inputSurface"));
    // A missing input gives curve data with a null curve, so the plug still receives an object of
    // its declared type.
    if (!curveData || !curveData->curve || !surface) {
        writeData(plug, emptyCurve());
        return;
    }
    // useNormal is expressed as a zero direction, which makes the projector look for the nearest
    // point. Away from the borders, the line to that point runs along the surface normal.
    const bool alongNormal = readNumber(node, "useNormal", 0) != 0;
    const Vec3 direction = alongNormal ? Vec3{} : readVector(node, "direction", {0, 0, 1});
    const SurfaceProjector projector(*surface, inputPlacement(node, "inputSurface"), direction);
    const MMatrix curvePlacement = inputPlacement(node, "inputCurve");
    std::vector<Vec3> cvs;
    // Curve points and surface samples are both taken through their own placement first, so that
    // they meet in one space.
    for (double t : curveSamples(*curveData->curve)) {
        const auto [u, v] = projector.project(
            history::transformPoint(curvePlacement, curveData->curve->evaluate(t)));
        cvs.push_back({u, v, 0});
    }
    // A degree-1 curve has as many knots as CVs in this convention, so the knots are simply 0, 1,
    // 2 and so on. The parameter of the projected curve is thus the sample number, not that of the
    // input curve.
    std::vector<double> knots(cvs.size());
    for (size_t k = 0; k < knots.size(); ++k) knots[k] = static_cast<double>(k);
    std::string error;
    auto projected = NurbsCurve::create(1, geometry::NurbsForm::Open, std::move(knots),
                                        std::move(cvs), {}, error);
    auto data = emptyCurve();
    if (projected)
        data->curve = std::make_shared<const NurbsCurve>(std::move(*projected));
    else
        MGlobal::displayError(MString((node.name + ": " + error).c_str()));
    writeData(plug, data);
}

// curveVarGroup: holds the curves on a surface; its one created curve is handed on.
void computeCurveGroup(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "local") return;
    auto input = std::dynamic_pointer_cast<NurbsCurveData>(readData(node, "create"));
    // Any element other than 0, and the array plug without an index, gets empty curve data.
    const bool first = !plug.indices.empty() && plug.indices.back() == 0;
    writeData(plug, first && input ? input : emptyCurve());
}

// trim: the input surface with one more trim, cut by the input curves on it; locators are
// given as fractions of the surface's parameter range.
void computeTrim(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "outputSurface") return;
    auto input = nurbsSurfaceDataOf(readData(node, "inputSurface"));
    // The edit goes into a new object because the input data may be shared with other plugs.
    // Copying it duplicates the list of trims but shares the surface itself.
    auto result = std::make_shared<NurbsSurfaceData>();
    if (!input || !input->surface) {
        writeData(plug, result);
        return;
    }
    *result = *input;
    geometry::SurfaceTrim trim;
    for (unsigned int index : anim::elementIndices(node, "inputCurve")) {
        const PlugData* value = evaluatePlug(anim::elementPlug(node, "inputCurve", index));
        auto data = value ? std::dynamic_pointer_cast<NurbsCurveData>(value->data) : nullptr;
        // Elements without a curve are passed over, and the others still cut.
        if (!data || !data->curve) continue;
        std::vector<UvPoint> polyline;
        for (double t : curveSamples(*data->curve)) {
            const Vec3 uv = data->curve->evaluate(t);
            polyline.emplace_back(uv.x, uv.y);
        }
        trim.curves.push_back(std::move(polyline));
    }
    const auto [u0, u1] = input->surface->domainU();
    const auto [v0, v1] = input->surface->domainV();
    // The elements of locatorU decide how many locators there are; locatorV is read at the same
    // indices, with 0.5 as fallback. On a u range of 0..4, a locatorU of 0.25 lands at u = 1.
    for (unsigned int index : anim::elementIndices(node, "locatorU")) {
        const double u = anim::numberOf(anim::elementPlug(node, "locatorU", index), 0.5);
        const double v = anim::numberOf(anim::elementPlug(node, "locatorV", index), 0.5);
        trim.locators.emplace_back(u0 + (u1 - u0) * u, v0 + (v1 - v0) * v);
    }
    // Selected 0 keeps the regions the locators lie in; any other value clears the flag.
    trim.keepLocated = readNumber(node, "selected", 0) == 0;
    // A trim needs at least one curve and one locator. Otherwise the surface goes out with just
    // the trims it came with.
    if (!trim.curves.empty() && !trim.locators.empty()) result->trims.push_back(std::move(trim));
    writeData(plug, result);
}

// Makes the output depend on each writable attribute the type holds at the time of the call, so it
// has to run after the attributes are added.
void affectsAll(NodeType& type, const std::shared_ptr<Attribute>& out) {
    for (const auto& attribute : type.attributes)
        if (attribute->writable && attribute.get() != out.get())
            type.addAffects(attribute.get(), out.get());
}

}  // namespace

void registerTrimTypes(Scene& scene) {
    auto project = defineType(scene, "projectCurve", MFn::kDependencyNode, "dependNode");
    project->creator = builtInCompute(computeProjectCurve);
    auto projected = output(typed("outputCurve", "oc", MFn::kNurbsCurveData));
    auto direction = xyz("direction", "d", 0);
    // A default direction of (0, 0, 1) agrees with the fallback that computeProjectCurve passes
    // when it reads the attribute.
    direction->children[2]->defaultValue = 1;
    add(*project, {typed("inputCurve", "ic", MFn::kNurbsCurveData),
                   typed("inputSurface", "is", MFn::kNurbsSurfaceData), direction,
                   number("useNormal", "un", NumericType::Boolean, 0),
                   number("tolerance", "tol", NumericType::Double, 0.01), projected});
    affectsAll(*project, projected);

    auto group = defineType(scene, "curveVarGroup", MFn::kTransform, "transform");
    group->creator = builtInCompute(computeCurveGroup);
    auto create = typed("create", "cr", MFn::kNurbsCurveData);
    auto local = output(arrayOf(typed("local", "l", MFn::kNurbsCurveData)));
    add(*group, {create, local, number("maxCreated", "mc", NumericType::Int, 0),
                 number("displaySmoothness", "ds", NumericType::Int, 1)});
    // One link is enough here, since create is the sole input that computeCurveGroup reads.
    group->addAffects(create.get(), local.get());

    auto trim = defineType(scene, "trim", MFn::kDependencyNode, "dependNode");
    trim->creator = builtInCompute(computeTrim);
    auto trimmed = output(typed("outputSurface", "os", MFn::kNurbsSurfaceData));
    add(*trim, {typed("inputSurface", "is", MFn::kNurbsSurfaceData),
                arrayOf(typed("inputCurve", "ic", MFn::kNurbsCurveData)),
                arrayOf(number("locatorU", "lu", NumericType::Double, 0.5)),
                arrayOf(number("locatorV", "lv", NumericType::Double, 0.5)),
                number("selected", "sel", NumericType::Int, 0),
                number("shouldBeLast", "sbl", NumericType::Boolean, 0),
                number("tolerance", "tol", NumericType::Double, 0.001), trimmed});
    affectsAll(*trim, trimmed);
}

}  // namespace host
