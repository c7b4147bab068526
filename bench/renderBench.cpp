// The stand-in's software renderer: shading samples of the built-in materials (lambert, blinn)
// by one or four lights, and a whole 1920x1080 frame of a 200,000-triangle sphere from scene
// to picture, in lambert or blinn, by the default light or one or four point lights, on one
// core and on all, with one sample per pixel and at the production anti-aliasing setting.
// Then a scene made by a script of N unit cubes in one outline shader, with the plug-in loaded:
// the script read, and its frame rendered; per cube, both should not grow with N.
#include "bench/outlinePlugin.h"
#include "dg/scene.h"
#include "lights/frameLights.h"
#include "render/materialSampler.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/scene.h>
#include <host/sceneFile.h>

#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void run(const std::string& command) {
    if (!MGlobal::executeCommand(command.c_str())) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", command.c_str());
        std::exit(1);
    }
}

const char* const kMaterials[] = {"lambert", "blinn"};

// Point lights around the front of the scene, each in its own transform.
void addPointLights(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "benchLight" + std::to_string(i);
        run("createNode transform -name " + name);
        run("createNode pointLight -name " + name + "Shape -parent " + name);
        run("setAttr " + name + ".translate " + std::to_string(-3 + 2 * i) + " 2 4");
        run("setAttr " + name + "Shape.intensity " + std::to_string(1.0 / count));
    }
}

// A material sampled with a new normal every sample, as across a curved surface, lit by
// state.range(1) point lights; state.range(0) picks lambert or blinn.
void materialSamples(benchmark::State& state) {
    host::setDisplayEcho(false);
    host::newScene();
    const std::string material = kMaterials[state.range(0)];
    run("shadingNode -asShader " + material + " -name benchMaterial");
    run("sets -renderable true -noSurfaceShader true -empty -name benchMaterialSG");
    run("connectAttr -f benchMaterial.outColor benchMaterialSG.surfaceShader");
    addPointLights(static_cast<int>(state.range(1)));
    const std::vector<host::lights::FrameLight> lights =
        host::lights::gatherLights([](const host::lights::NodePath&) { return true; });
    std::vector<const host::lights::FrameLight*> lit;
    for (const auto& light : lights) lit.push_back(&light);
    host::renderer::MaterialSampler sampler(host::scene().nodesNamed("benchMaterialSG").front());
    sampler.beginFrame(1920, 1080);
    host::renderer::ShadingInputs inputs{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    inputs.lights = lit.data();
    inputs.lightCount = static_cast<int>(lit.size());
    host::renderer::ShadingResult result{};
    int sample = 0;
    for (auto _ : state) {
        const float tilt = static_cast<float>(sample % 1000) * 0.0005f;
        inputs.normalWorld[0] = inputs.normalCamera[0] = tilt;
        inputs.normalWorld[2] = inputs.normalCamera[2] = std::sqrt(1.0f - tilt * tilt);
        inputs.pointWorld[0] = tilt;
        sampler.shade(inputs, result);
        benchmark::DoNotOptimize(result);
        ++sample;
    }
    sampler.endFrame();
    state.SetLabel(material + ", " + std::to_string(state.range(1)) + " lights");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(materialSamples)->ArgNames({"material", "lights"})->ArgsProduct({{0, 1}, {1, 4}});

// A sphere of 400 x 250 faces (199,600 triangles) filling most of a 1920x1080 picture: the
// whole render of one frame (events, gathering, rasterising, shading, the Paint Effects pass)
// and the frame's picture, without the file. The arguments: lambert (the initial material) or
// blinn; the point lights (0: the default light); the thread count (0: all cores); the
// anti-aliasing, 0 one sample per pixel, 1 the production setting (highest quality edges, 2 to
// 8 shading samples).
void sphereFrame1080p(benchmark::State& state) {
    host::setDisplayEcho(false);
    host::newScene();
    run("polySphere -r 1 -sx 400 -sy 250 -name ball");
    if (state.range(0) == 0) {
        run("sets -e -forceElement initialShadingGroup ball");
    } else {
        run("shadingNode -asShader blinn -name benchBlinn");
        run("sets -renderable true -noSurfaceShader true -empty -name benchBlinnSG");
        run("connectAttr -f benchBlinn.outColor benchBlinnSG.surfaceShader");
        run("sets -e -forceElement benchBlinnSG ball");
    }
    addPointLights(static_cast<int>(state.range(1)));
    state.SetLabel(std::string(kMaterials[state.range(0)]) + ", " + std::to_string(state.range(1)) +
                   " lights, " + (state.range(2) == 0 ? std::string("all cores") : "1 core") +
                   (state.range(3) != 0 ? ", production" : ""));
    run("createNode transform -name benchCam");
    run("createNode camera -name benchCamShape -parent benchCam");
    run("setAttr benchCam.translateZ 3.2");
    const bool production = state.range(3) != 0;
    run(production ? "setAttr defaultRenderQuality.edgeAntiAliasing 0; "
                     "setAttr defaultRenderQuality.shadingSamples 2; "
                     "setAttr defaultRenderQuality.maxShadingSamples 8"
                   : "setAttr defaultRenderQuality.edgeAntiAliasing 3; "
                     "setAttr defaultRenderQuality.shadingSamples 1");
    host::RenderSettings settings;
    settings.threads = static_cast<int>(state.range(2));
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
BENCHMARK(sphereFrame1080p)
    ->ArgNames({"material", "lights", "threads", "production"})
    ->Args({0, 0, 1, 0})
    ->Args({0, 0, 0, 0})
    ->Args({0, 0, 1, 1})
    ->Args({0, 0, 0, 1})
    ->Args({0, 1, 1, 0})
    ->Args({0, 4, 1, 0})
    ->Args({1, 1, 1, 0})
    ->Args({1, 4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A script making `cubes` unit cubes on a grid, each moved to its place and forced into one
// outline shader, seen whole by a camera from above.
std::string cubeScene(int cubes) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("inklineCubes" + std::to_string(cubes) + ".ma");
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cubes))));
    std::ofstream out(path, std::ios::binary);
    out << "createNode inklineShader -n ink;\n"
           "sets -renderable true -noSurfaceShader true -empty -name inkSG;\n"
           "connectAttr ink.outColor inkSG.surfaceShader;\n"
           "createNode brush -n inkBrush;\n"
           "connectAttr inkBrush.message ink.globalPen;\n";
    for (int i = 0; i < cubes; ++i) {
        out << "polyCube -n cube" << i << ";\n";
        out << "move " << 2 * (i % side) - side << " 0 " << 2 * (i / side) - side << ";\n";
        out << "sets -e -forceElement inkSG;\n";
    }
    out << "createNode transform -n benchCam;\n"
           "createNode camera -n benchCamShape -p benchCam;\n"
           "setAttr benchCam.rotateX -90;\n"
           "setAttr benchCam.translateY "
        << 2.5 * side << ";\n";
    return path.string();
}

// state.range(0) cubes; state.range(1) 0 times reading the script, 1 rendering its 640x360
// frame on one core.
void cubeSceneFrame(benchmark::State& state) {
    inkline::bench::loadOutlinePluginOnce();
    const int cubes = static_cast<int>(state.range(0));
    const bool rendering = state.range(1) != 0;
    const std::string path = cubeScene(cubes);
    host::RenderSettings settings;
    settings.threads = 1;
    settings.camera = "benchCamShape";
    settings.width = 640;
    settings.height = 360;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1.0;
    for (auto _ : state) {
        if (rendering) state.PauseTiming();
        std::string error;
        if (!host::openScene(path, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!rendering) continue;
        state.ResumeTiming();
        const host::RenderOutcome outcome = host::render(settings);
        if (outcome.status != host::RenderOutcome::Status::Completed) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
    }
    state.SetLabel(rendering ? "rendering" : "reading");
    state.SetItemsProcessed(state.iterations() * cubes);
}
BENCHMARK(cubeSceneFrame)
    ->ArgNames({"cubes", "rendering"})
    ->ArgsProduct({{2000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
