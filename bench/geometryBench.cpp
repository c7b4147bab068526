/*
 * Times building a mesh three ways (the topology tables alone, from polygons, from scene-file
 * form) and two queries on a finished mesh, face normals and the bounding box. The benchmarks
 * share one grid that is built on first use and only read afterwards. Those that build first
 * flatten the grid into the arrays the constructor or factory takes, outside the timed loop, so
 * the figures cover the build and not the gathering. Each ends by handing the face count to
 * countFaces, which makes results comparable per face.
 */
#include "geometry/mesh.h"
#include "geometry/meshTopology.h"
#include "geometry/primitives.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using host::geometry::IndexSpan;
using host::geometry::Mesh;
using host::geometry::MeshTopology;

// A 1000 x 1000 grid: a million quads.
const Mesh& millionFaceGrid() {
    // Built on the first call and kept for the whole run. Each benchmark calls this before its
    // timed loop, so the cost of making the grid stays out of the measurements.
    static const Mesh grid = [] {
        host::geometry::PlaneOptions options;
        options.subdivisionsWidth = 1000;
        options.subdivisionsHeight = 1000;
        std::string error;
        return *host::geometry::polyPlane(options, error);
    }();
    return grid;
}

// Reports the time per face of the grid.
void countFaces(benchmark::State& state, int faces) {
    // The rate is faces times iterations over time, and kInvert turns it into time per face: a
    // million faces at 5 ms an iteration reads as 5 ns.
    state.counters["perFace"] = benchmark::Counter(
        faces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void topologyTables(benchmark::State& state) {
    const Mesh& grid = millionFaceGrid();
    // Face f owns the entries from offsets[f] up to offsets[f + 1], so the list starts with 0 and
    // ends with the total: 0, 4, 8 for two quads. Edges and vertices share these offsets, which
    // needs as many edges as vertices in each face.
    std::vector<int> offsets{0};
    std::vector<int> faceEdges;
    std::vector<int> faceVertices;
    for (int f = 0; f < grid.faceCount(); ++f) {
        const IndexSpan edges = grid.faceEdges(f);
        const IndexSpan vertices = grid.faceVertices(f);
        faceEdges.insert(faceEdges.end(), edges.begin(), edges.end());
        faceVertices.insert(faceVertices.end(), vertices.begin(), vertices.end());
        offsets.push_back(static_cast<int>(faceEdges.size()));
    }
    for (auto _ : state) {
        MeshTopology topology(grid.vertexCount(), grid.edges(), offsets, faceEdges, faceVertices);
        benchmark::DoNotOptimize(topology);
    }
    countFaces(state, grid.faceCount());
}
BENCHMARK(topologyTables)->Unit(benchmark::kMillisecond);

void meshFromPolygons(benchmark::State& state) {
    const Mesh& grid = millionFaceGrid();
    // Each face of the grid is a quad, so each count is 4 and ids must hold four entries per face
    // in the same order.
    std::vector<int> counts(grid.faceCount(), 4);
    std::vector<int> ids;
    for (int f = 0; f < grid.faceCount(); ++f) {
        const IndexSpan loop = grid.faceVertices(f);
        ids.insert(ids.end(), loop.begin(), loop.end());
    }
    for (auto _ : state) {
        std::string error;
        auto mesh = Mesh::fromPolygons(grid.points(), counts, ids, error);
        benchmark::DoNotOptimize(mesh);
    }
    countFaces(state, grid.faceCount());
}
BENCHMARK(meshFromPolygons)->Unit(benchmark::kMillisecond);

void meshFromSceneForm(benchmark::State& state) {
    const Mesh& grid = millionFaceGrid();
    std::vector<int> counts(grid.faceCount(), 4);
    std::vector<int> refs;
    for (int f = 0; f < grid.faceCount(); ++f) {
        // The refs come from the same mesh whose edges() are passed with them below, so the two
        // agree.
        const IndexSpan loop = grid.faceEdgeRefs(f);
        refs.insert(refs.end(), loop.begin(), loop.end());
    }
    for (auto _ : state) {
        std::string error;
        auto mesh = Mesh::fromSceneForm(grid.points(), grid.edges(), counts, refs, error);
        benchmark::DoNotOptimize(mesh);
    }
    countFaces(state, grid.faceCount());
}
BENCHMARK(meshFromSceneForm)->Unit(benchmark::kMillisecond);

void faceNormals(benchmark::State& state) {
    const Mesh& grid = millionFaceGrid();
    for (auto _ : state) {
        double sum = 0.0;
        // Adding up one component makes the loop use each normal, and the sum is then kept alive
        // so that the work cannot be optimised away.
        for (int f = 0; f < grid.faceCount(); ++f) sum += grid.polygonNormal(f).y;
        benchmark::DoNotOptimize(sum);
    }
    countFaces(state, grid.faceCount());
}
BENCHMARK(faceNormals)->Unit(benchmark::kMillisecond);

// The box of an unchanged mesh, as every frame's clipping test asks for it.
void meshBoundingBox(benchmark::State& state) {
    const Mesh& grid = millionFaceGrid();
    for (auto _ : state) benchmark::DoNotOptimize(grid.boundingBox());
    countFaces(state, grid.faceCount());
}
BENCHMARK(meshBoundingBox)->Unit(benchmark::kMicrosecond);

}  // namespace
