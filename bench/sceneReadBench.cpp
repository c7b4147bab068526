// Opening a scene file with a 1,000,000-face mesh (a grid of 1000 x 1000 quads) through the
// host's own scene-file reading: every setAttr stores into the mesh node, as a user's scene is
// opened. Reported as bytes of scene file per second. The history cases build a shape from
// the grid through a chain of modelling nodes (a tweak, soft edges, every face extruded, every
// face triangulated), grids of 250 to 1000 quads a side, reported per face of the grid.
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

// The grid becomes the original of a shape built through modelling history.
std::string historyChain() {
    return "setAttr \"gridShape.io\" yes;\n"
           "createNode mesh -n \"builtShape\" -p \"grid\";\n"
           "createNode polyTweak -n \"tweak\";\n"
           "\tsetAttr \".tk[0:1]\" -type \"float3\" 0 0.5 0 0 0.5 0;\n"
           "createNode polySoftEdge -n \"soft\";\n"
           "\tsetAttr \".a\" 30;\n"
           "createNode polyExtrudeFace -n \"extrude\";\n"
           "\tsetAttr \".ics\" -type \"componentList\" 1 \"f[*]\";\n"
           "\tsetAttr \".ltz\" 0.25;\n"
           "createNode polyTriangulate -n \"triangulate\";\n"
           "connectAttr \"gridShape.o\" \"tweak.ip\";\n"
           "connectAttr \"tweak.out\" \"soft.ip\";\n"
           "connectAttr \"soft.out\" \"extrude.ip\";\n"
           "connectAttr \"extrude.out\" \"triangulate.ip\";\n"
           "connectAttr \"triangulate.out\" \"builtShape.i\";\n";
}

void BM_OpenSceneAndBuildThroughHistory(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    const GridSceneFile file("inklineHistoryBench" + std::to_string(quads) + ".ma", quads,
                             historyChain());
    host::setDisplayEcho(false);
    int faces = 0;
    for (auto _ : state) {
        std::string error;
        if (!host::openScene(file.path.string(), &error)) state.SkipWithError(error.c_str());
        MSelectionList list;
        MObject shape;
        if (!list.add("builtShape") || !list.getDependNode(0, shape)) {
            state.SkipWithError("no built shape");
            break;
        }
        faces = MFnMesh(shape).numPolygons();
    }
    // Each quad becomes two triangles, and the border's walls two each.
    if (faces != 2 * quads * quads + 8 * quads)
        state.SkipWithError("the built mesh does not have the faces its history makes");
    state.SetItemsProcessed(state.iterations() * quads * quads);
}
BENCHMARK(BM_OpenSceneAndBuildThroughHistory)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
