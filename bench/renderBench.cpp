// The stand-in's software renderer: shading samples through the dependency graph, and a whole
// 1920x1080 frame of a 200,000-triangle lambert sphere from scene to picture, on one core and
// on all, with one sample per pixel and at the production anti-aliasing setting.
#include "dg/scene.h"
#include "render/materialSampler.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/scene.h>

#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void run(const std::string& command) {
    if (!MGlobal::executeCommand(command.c_str())) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// A lambert material sampled with a new camera-space normal every sample, so its compute runs
// for each one, as across a curved surface.
void lambertSamples(benchmark::State& state) {
    host::setDisplayEcho(false);
    host::newScene();
    run("shadingNode -asShader lambert -name benchLambert");
    run("sets -renderable true -noSurfaceShader true -empty -name benchLambertSG");
    run("connectAttr -f benchLambert.outColor benchLambertSG.surfaceShader");
    host::renderer::MaterialSampler sampler(host::scene().nodesNamed("benchLambertSG").front());
    sampler.beginFrame(1920, 1080);
    host::renderer::ShadingInputs inputs{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    host::renderer::ShadingResult result{};
    int sample = 0;
    for (auto _ : state) {
        const float tilt = static_cast<float>(sample % 1000) * 0.0005f;
        inputs.normalCamera[0] = tilt;
        inputs.normalCamera[2] = 1.0f - tilt;
        inputs.pointWorld[0] = tilt;
        sampler.shade(inputs, result);
        benchmark::DoNotOptimize(result);
        ++sample;
    }
    sampler.endFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(lambertSamples);

// A sphere of 400 x 250 faces (199,600 triangles) in the initial lambert, filling most of a
// 1920x1080 picture: the whole render of one frame (events, gathering, rasterising, shading,
// the Paint Effects pass) and the frame's picture, without the file. The first argument is
// the thread count (0: all cores), the second the anti-aliasing: 0 one sample per pixel, 1
// the production setting (highest quality edges, 2 to 8 shading samples).
void lambertFrame1080p(benchmark::State& state) {
    host::setDisplayEcho(false);
    host::newScene();
    run("polySphere -r 1 -sx 400 -sy 250 -name ball");
    run("sets -e -forceElement initialShadingGroup ball");
    run("createNode transform -name benchCam");
    run("createNode camera -name benchCamShape -parent benchCam");
    run("setAttr benchCam.translateZ 3.2");
    const bool production = state.range(1) != 0;
    run(production ? "setAttr defaultRenderQuality.edgeAntiAliasing 0; "
                     "setAttr defaultRenderQuality.shadingSamples 2; "
                     "setAttr defaultRenderQuality.maxShadingSamples 8"
                   : "setAttr defaultRenderQuality.edgeAntiAliasing 3; "
                     "setAttr defaultRenderQuality.shadingSamples 1");
    host::RenderSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    settings.camera = "benchCamShape";
    settings.width = 1920;
    settings.height = 1080;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1.0;
    size_t covered = 0;
    settings.frameDone = [&covered](double, const MRenderData& data, std::string*) {
        const host::Image image = host::frameImage(data);
        covered = 0;
        for (size_t p = 3; p < image.channels.size(); p += 4) covered += image.channels[p] > 0;
        return true;
    };
    for (auto _ : state) {
        const host::RenderOutcome outcome = host::render(settings);
        if (outcome.status != host::RenderOutcome::Status::Completed) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
    }
    state.counters["coveredPixels"] = static_cast<double>(covered);
}
BENCHMARK(lambertFrame1080p)
    ->ArgNames({"threads", "production"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
