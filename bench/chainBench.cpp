// Chaining one class of edges on one core: sortVertices beside the direct walk that restarts
// every neighbour search from the first entry. The edges are those of a grid, every inner
// vertex joining four of them, as a fully hard-edged mesh gives.
#include "edges/edgeDetector.h"
#include "tests/edges/edgeListGenerator.h"
#include "tests/edges/referenceChainWalk.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// A square grid with about `edgeCount` edges (2 n (n + 1) for n x n quads).
tEdgeList gridOfAbout(int64_t edgeCount) {
    const int side = static_cast<int>(std::sqrt(static_cast<double>(edgeCount) / 2.0));
    return gridEdgeList(side, side, Smooth);
}

void reportPerEdge(benchmark::State& state, const tEdgeList& list) {
    const double edges = static_cast<double>(list.vertices.size() / 2);
    state.counters["edges"] = edges;
    state.counters["perEdge"] = benchmark::Counter(
        edges, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void sortVerticesLinear(benchmark::State& state) {
    const tEdgeList list = gridOfAbout(state.range(0));
    const int edgeCount = static_cast<int>(list.vertices.size() / 2);
    tShapeBuffers buffers;
    buffers.allocate(1, edgeCount, list.vertexCount);
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        buffers.edgeVertices[i] = list.vertices[i];
        buffers.edgeTypes[i] = static_cast<unsigned char>(list.types[i]);
    }
    buffers.edgeVertexCount = static_cast<int>(list.vertices.size());
    tEdgeDetector detector;
    detector.buffers = &buffers;
    for (auto _ : state) {
        detector.sortVertices();
        benchmark::DoNotOptimize(buffers.chainLength);
    }
    reportPerEdge(state, list);
}
BENCHMARK(sortVerticesLinear)
    ->ArgName("edges")
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

void sortVerticesReferenceWalk(benchmark::State& state) {
    const tEdgeList list = gridOfAbout(state.range(0));
    for (auto _ : state) {
        const tReferenceChains chains = referenceChainWalk(list.vertices, list.types);
        benchmark::DoNotOptimize(chains.chains.data());
    }
    reportPerEdge(state, list);
}
BENCHMARK(sortVerticesReferenceWalk)
    ->ArgName("edges")
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
// Seconds per run from here on: one run each.
BENCHMARK(sortVerticesReferenceWalk)
    ->ArgName("edges")
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
