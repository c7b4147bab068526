/*
 * Refines a polygon mesh by handing its face loops to OpenSubdiv and reading back only the deepest
 * level. The topology is refined first, since that fixes how many vertices each level has;
 * positions are then interpolated level by level through one array. Only loops and points go in,
 * so the base's edge smoothness does not reach the refiner.
 */
#include "geometry/subdivision.h"

#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>

#include <climits>
#include <memory>
#include <vector>

namespace host::geometry {

namespace {

using namespace OpenSubdiv;

// A position as the refiner's interpolation expects it.
struct RefinedPoint {
    Vec3 p;
    // The refiner clears each new point and then adds its weighted sources, so the sum must start
    // from zero.
    void Clear(void* = nullptr) { p = {}; }
    void AddWithWeight(const RefinedPoint& source, float weight) { p += source.p * weight; }
};

}  // namespace

std::optional<Mesh> subdivide(const Mesh& base, int depth, std::string& error) {
    if (depth < 0) {
        error = "subdivision depth must not be negative, not " + std::to_string(depth);
        return std::nullopt;
    }
    if (depth == 0) return base;

    std::vector<int> counts(base.faceCount());
    std::vector<int> ids;
    for (int f = 0; f < base.faceCount(); ++f) {
        const IndexSpan loop = base.faceVertices(f);
        counts[f] = static_cast<int>(loop.size());
        ids.insert(ids.end(), loop.begin(), loop.end());
    }
    // Each level makes one quad per face corner, each with four corners.
    long long corners = static_cast<long long>(ids.size());
    // For a cube at depth 3, 24 corners give 24 * 4 * 4 = 384 faces. Stopping once past INT_MAX
    // keeps the product itself from overflowing at great depths. The test below divides by 4
    // because the face corners, four to a face, must fit an int too.
    for (int level = 1; level < depth && corners <= INT_MAX; ++level) corners *= 4;
    if (corners > INT_MAX / 4) {
        error = "subdivision to depth " + std::to_string(depth) + " makes too many faces";
        return std::nullopt;
    }

    Far::TopologyDescriptor descriptor;
    descriptor.numVertices = base.vertexCount();
    descriptor.numFaces = base.faceCount();
    // The descriptor only points into counts and ids, so both must stay alive and unresized until
    // Create has run.
    descriptor.numVertsPerFace = counts.data();
    descriptor.vertIndicesPerFace = ids.data();
    Sdc::Options schemeOptions;
    schemeOptions.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_AND_CORNER);
    using Factory = Far::TopologyRefinerFactory<Far::TopologyDescriptor>;
    std::unique_ptr<Far::TopologyRefiner> refiner(
        Factory::Create(descriptor, Factory::Options(Sdc::SCHEME_CATMARK, schemeOptions)));
    if (!refiner) {
        error = "the mesh's topology cannot be subdivided";
        return std::nullopt;
    }
    refiner->RefineUniform(Far::TopologyRefiner::UniformOptions(depth));

    // One array holds the levels end to end, base first: a cube takes 8 points, then 26, then 98,
    // so its depth 2 starts at index 34.
    std::vector<RefinedPoint> points(refiner->GetNumVerticesTotal());
    for (int v = 0; v < base.vertexCount(); ++v) points[v].p = base.point(v);
    Far::PrimvarRefiner interpolator(*refiner);
    RefinedPoint* source = points.data();
    for (int level = 1; level <= depth; ++level) {
        RefinedPoint* destination = source + refiner->GetLevel(level - 1).GetNumVertices();
        interpolator.Interpolate(level, source, destination);
        source = destination;
    }

    const Far::TopologyLevel& last = refiner->GetLevel(depth);
    std::vector<Vec3> refinedPoints(last.GetNumVertices());
    for (int v = 0; v < last.GetNumVertices(); ++v) refinedPoints[v] = source[v].p;
    std::vector<int> refinedCounts(last.GetNumFaces());
    std::vector<int> refinedIds;
    refinedIds.reserve(4 * static_cast<std::size_t>(last.GetNumFaces()));
    for (int f = 0; f < last.GetNumFaces(); ++f) {
        const Far::ConstIndexArray loop = last.GetFaceVertices(f);
        refinedCounts[f] = loop.size();
        for (int i = 0; i < loop.size(); ++i) refinedIds.push_back(loop[i]);
    }
    return Mesh::fromPolygons(std::move(refinedPoints), refinedCounts, refinedIds, error);
}

}  // namespace host::geometry
