// Evaluating an animated, skinned character frame after frame: a chain of joints whose rotate
// curves follow time1, skinning a grid with two influences a point, as a render moves from
// frame to frame. Reported per frame and per skinned point.
#include "dg/scene.h"
#include "shapes/shapeGeometry.h"

#include <host/messages.h>
#include <host/scene.h>

#include <maya/MGlobal.h>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kJoints = 20;

void run(const std::string& code) {
    if (!MGlobal::executeCommand(code.c_str())) throw std::runtime_error(code);
}

// A grid of side x side quads along x, skinned to a joint chain along x whose joints swing.
void buildCharacter(int side) {
    host::newScene();
    run("polyPlane -n body -w " + std::to_string(kJoints) + " -h 2 -sx " + std::to_string(side) +
        " -sy " + std::to_string(side));
    run("createNode skinCluster -n skin");
    run("connectAttr -f polyPlane1.output skin.ip[0].ig");
    run("connectAttr -f skin.og[0] bodyShape.i");
    run("setAttr skin.gm -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(kJoints / 2) +
        " 0 0 1");
    for (int j = 0; j < kJoints; ++j) {
        const std::string joint = "j" + std::to_string(j);
        run("createNode joint -n " + joint + (j > 0 ? " -p j" + std::to_string(j - 1) : ""));
        if (j > 0) run("setAttr " + joint + ".tx 1");
        run("connectAttr " + joint + ".wm[0] skin.ma[" + std::to_string(j) + "]");
        run("setAttr skin.pm[" + std::to_string(j) + "] -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 " +
            std::to_string(-j) + " 0 0 1");
        run("createNode animCurveTA -n " + joint + "_rotateY");
        run("setAttr -s 3 \"" + joint + "_rotateY.ktv[0:2]\" 0 -20 12 20 24 -20");
        run("setAttr " + joint + "_rotateY.pst 3");
        run("connectAttr " + joint + "_rotateY.o " + joint + ".ry");
    }
    // Each point between the two joints nearest it.
    const int points = (side + 1) * (side + 1);
    std::string weights = "setAttr \"skin.wl[0:" + std::to_string(points - 1) + "].w\"";
    for (int p = 0; p < points; ++p) {
        const double x = static_cast<double>(p % (side + 1)) / side * (kJoints - 1);
        const int below = static_cast<int>(x);
        const double share = x - below;
        weights += " 2 " + std::to_string(below) + " " + std::to_string(1.0 - share) + " " +
                   std::to_string(below + 1 < kJoints ? below + 1 : below) + " " +
                   std::to_string(share);
    }
    run(weights);
}

void BM_SkinnedCharacterFrames(benchmark::State& state) {
    host::setDisplayEcho(false);
    const int side = static_cast<int>(state.range(0));
    buildCharacter(side);
    auto shape = host::scene().nodesNamed("bodyShape").front();
    int frame = 0;
    for (auto _ : state) {
        run("setAttr time1.outTime " + std::to_string(frame++ % 48));
        auto data = host::meshDataOf(shape);
        benchmark::DoNotOptimize(data->mesh->point(0));
    }
    state.counters["points"] = (side + 1.0) * (side + 1.0);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (side + 1) *
                            (side + 1));
}
BENCHMARK(BM_SkinnedCharacterFrames)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
