// A whole frame shaded in the outline shader with `useMap` on, so that every sample records
// its pixel, on one thread and on eight: the shader's record must let the renderer's threads
// run side by side. The outline pass itself is off (it runs once, after the shading), so the
// time is the frame's shading; the label says whether the picture matched one thread's.
#include "bench/outlinePlugin.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/scene.h>

#include <maya/MGlobal.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void run(const std::string& command) {
    if (!MGlobal::executeCommand(command.c_str())) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// Two outline shaders on the halves of a sphere, both recording pixels, seen whole by a camera.
void makeScene() {
    host::newScene();
    run("polySphere -r 1 -sx 200 -sy 120 -name ball");
    for (const char* name : {"inkA", "inkB"}) {
        const std::string shader = name;
        run("shadingNode -asShader inklineShader -name " + shader);
        run("setAttr " + shader + ".useMap 1");
        run("sets -renderable true -noSurfaceShader true -empty -name " + shader + "SG");
        run("connectAttr -f " + shader + ".outColor " + shader + "SG.surfaceShader");
    }
    run("sets -e -forceElement inkASG ball.f[0:11999]");
    run("sets -e -forceElement inkBSG ball.f[12000:23999]");
    run("createNode inklineRenderGlobals -name inklineGlobals");
    run("setAttr inklineGlobals.disable 1");
    run("createNode transform -name benchCam");
    run("createNode camera -name benchCamShape -parent benchCam");
    run("setAttr benchCam.translateZ 3.2");
    run("setAttr defaultRenderQuality.edgeAntiAliasing 3; "
        "setAttr defaultRenderQuality.shadingSamples 1");
}

std::vector<unsigned char> renderFrame(int threads) {
    host::RenderSettings settings;
    settings.threads = threads;
    settings.camera = "benchCamShape";
    settings.width = 1280;
    settings.height = 720;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1.0;
    std::vector<unsigned char> picture;
    settings.frameDone = [&picture](double, const MRenderData& data, std::string*) {
        const host::Image image = host::frameImage(data);
        picture.assign(image.channels.begin(), image.channels.end());
        return true;
    };
    const host::RenderOutcome outcome = host::render(settings);
    if (outcome.status != host::RenderOutcome::Status::Completed) {
        std::fprintf(stderr, "render failed: %s\n", outcome.error.c_str());
        std::exit(1);
    }
    return picture;
}

void mappedOutlineShaderFrame(benchmark::State& state) {
    inkline::bench::loadOutlinePluginOnce();
    host::setDisplayEcho(false);
    makeScene();
    const int threads = static_cast<int>(state.range(0));
    static const std::vector<unsigned char> oneThread = renderFrame(1);
    std::vector<unsigned char> picture;
    for (auto _ : state) picture = renderFrame(threads);
    state.SetLabel(std::to_string(threads) + " threads, picture " +
                   (picture == oneThread ? "as on one thread" : "DIFFERS from one thread"));
}
BENCHMARK(mappedOutlineShaderFrame)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
