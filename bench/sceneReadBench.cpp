// Opening a scene file with a 1,000,000-face mesh (a grid of 1000 x 1000 quads) through the
// host's own scene-file reading: every setAttr stores into the mesh node, as a user's scene is
// opened. Reported as bytes of scene file per second.
#include "bench/gridSceneFile.h"

#include <host/messages.h>
#include <host/sceneFile.h>

#include <maya/MFnMesh.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int quadsPerSide = 1000;

const GridSceneFile& sceneFile() {
    static const GridSceneFile file("inklineSceneReadBench.ma", quadsPerSide);
    return file;
}

int gridFaceCount() {
    MSelectionList list;
    MObject shape;
    if (!list.add("gridShape") || !list.getDependNode(0, shape)) return -1;
    return MFnMesh(shape).numPolygons();
}

void open(benchmark::State& state, bool buildMesh) {
    const GridSceneFile& file = sceneFile();
    host::setDisplayEcho(false);
    for (auto _ : state) {
        std::string error;
        if (!host::openScene(file.path.string(), &error)) state.SkipWithError(error.c_str());
        // The mesh itself is built from the stored data when it is first asked for.
        if (buildMesh) benchmark::DoNotOptimize(gridFaceCount());
    }
    if (gridFaceCount() != quadsPerSide * quadsPerSide)
        state.SkipWithError("the mesh does not have the faces the file declares");
    state.counters["MB"] = static_cast<double>(file.size) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
}

void BM_OpenMillionFaceScene(benchmark::State& state) { open(state, false); }
BENCHMARK(BM_OpenMillionFaceScene)->Unit(benchmark::kMillisecond);

void BM_OpenMillionFaceSceneAndBuildTheMesh(benchmark::State& state) { open(state, true); }
BENCHMARK(BM_OpenMillionFaceSceneAndBuildTheMesh)->Unit(benchmark::kMillisecond);

}  // namespace
