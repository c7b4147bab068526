// The stand-in's software renderer: shading samples of the built-in materials (lambert, blinn)
// by one or four lights, and a whole 1920x1080 frame of a 200,000-triangle sphere from scene
// to picture, in lambert or blinn, by the default light or one or four point lights, on one
// core and on all, with one sample per pixel and at the production anti-aliasing setting.
// Then a scene made by a script of N unit cubes in one outline shader, with the plug-in loaded:
// the script read, and its frame rendered; per cube, both should not grow with N.
#include "bench/outlinePlugin.h"
#include "bench/refinedBunny.h"
#include "core/object.h"
#include "dg/node.h"
#include "dg/scene.h"
#include "dg/storageOverlay.h"
#include "lights/frameLights.h"
#include "render/materialSampler.h"
#include "shapes/shapeGeometry.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/renderState.h>
#include <host/scene.h>
#include <host/sceneFile.h>
#include <host/sceneMessages.h>

#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>
#include <maya/MStringArray.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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

// The surface materials a sampling benchmark shades: the built-in lambert and blinn, read once
// and shaded without the graph, and the outline plug-in's shader with a pen, whose compute the
// graph runs for every sample.
const char* const kSampledMaterials[] = {"lambert", "blinn", "inklineShader"};
constexpr int kOutlineShader = 2;

// Samples each shading thread takes per iteration of the threaded benchmark: enough that
// starting the threads is lost in the shading.
constexpr int kSamplesPerThread = 20000;

// A new scene with the material feeding a shading group, lit by `lights` point lights, and the
// sampler of that group set up for a 1920x1080 frame.
host::renderer::MaterialSampler sampledMaterial(int material, int lights) {
    if (material == kOutlineShader) inkline::bench::loadOutlinePluginOnce();
    host::setDisplayEcho(false);
    host::newScene();
    run(std::string("shadingNode -asShader ") + kSampledMaterials[material] +
        " -name benchMaterial");
    run("sets -renderable true -noSurfaceShader true -empty -name benchMaterialSG");
    run("connectAttr -f benchMaterial.outColor benchMaterialSG.surfaceShader");
    if (material == kOutlineShader) {
        // A pen, as every outline shader that draws has: the node is then fed by a connection.
        run("createNode brush -n benchBrush");
        run("connectAttr benchBrush.message benchMaterial.globalPen");
    }
    addPointLights(lights);
    host::renderer::MaterialSampler sampler(host::scene().nodesNamed("benchMaterialSG").front());
    sampler.beginFrame(1920, 1080);
    return sampler;
}

// One thread's samples: a new normal, point and pixel every sample, as across a curved
// surface filling the frame.
void shadeRun(host::renderer::MaterialSampler& sampler,
              const std::vector<const host::lights::FrameLight*>& lights, int first, int count) {
    host::renderer::ShadingInputs inputs{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    inputs.lights = lights.data();
    inputs.lightCount = static_cast<int>(lights.size());
    host::renderer::ShadingResult result{};
    for (int sample = first; sample < first + count; ++sample) {
        const float tilt = static_cast<float>(sample % 1000) * 0.0005f;
        inputs.normalWorld[0] = inputs.normalCamera[0] = tilt;
        inputs.normalWorld[2] = inputs.normalCamera[2] = std::sqrt(1.0f - tilt * tilt);
        inputs.pointWorld[0] = tilt;
        inputs.pixelCenter[0] = static_cast<float>(sample % 1920) + 0.5f;
        inputs.pixelCenter[1] = static_cast<float>((sample / 1920) % 1080) + 0.5f;
        sampler.shade(inputs, result);
        benchmark::DoNotOptimize(result);
    }
}

std::vector<const host::lights::FrameLight*> lightPointers(
    const std::vector<host::lights::FrameLight>& lights) {
    std::vector<const host::lights::FrameLight*> lit;
    for (const auto& light : lights) lit.push_back(&light);
    return lit;
}

// One sample per iteration on one thread: state.range(0) picks the material, state.range(1)
// the point lights. The outline shader is shaded as in a batch render with its map off, the
// way most frames shade it.
void materialSamples(benchmark::State& state) {
    const int material = static_cast<int>(state.range(0));
    host::renderer::MaterialSampler sampler =
        sampledMaterial(material, static_cast<int>(state.range(1)));
    const std::vector<host::lights::FrameLight> lights =
        host::lights::gatherLights([](const host::lights::NodePath&) { return true; });
    const std::vector<const host::lights::FrameLight*> lit = lightPointers(lights);
    host::setRenderState(MRenderUtil::kBatchRender);
    int sample = 0;
    for (auto _ : state) shadeRun(sampler, lit, sample++, 1);
    sampler.endFrame();
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    host::setRenderState(MRenderUtil::kNotRendering);
    state.SetLabel(std::string(kSampledMaterials[material]) + ", " +
                   std::to_string(state.range(1)) + " lights");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(materialSamples)
    ->ArgNames({"material", "lights"})
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->Args({kOutlineShader, 1});

// The same samples on state.range(1) threads at once, each with its own copy of the sampler
// and of the material's node values, as the renderer's shading threads have: how shading
// scales with threads. Items are samples, so items per second compare across thread counts.
void threadedMaterialSamples(benchmark::State& state) {
    const int material = static_cast<int>(state.range(0));
    const int threadCount = static_cast<int>(state.range(1));
    host::renderer::MaterialSampler sampler = sampledMaterial(material, 1);
    const std::vector<host::lights::FrameLight> lights =
        host::lights::gatherLights([](const host::lights::NodePath&) { return true; });
    const std::vector<const host::lights::FrameLight*> lit = lightPointers(lights);
    host::setRenderState(MRenderUtil::kBatchRender);
    std::vector<host::renderer::MaterialSampler> copies(static_cast<size_t>(threadCount), sampler);
    std::vector<host::StorageOverlay> overlays(static_cast<size_t>(threadCount));
    for (host::StorageOverlay& overlay : overlays) sampler.addNetworkTo(overlay);
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([&, t] {
                const host::ScopedStorageOverlay overlay(&overlays[static_cast<size_t>(t)]);
                shadeRun(copies[static_cast<size_t>(t)], lit, t * kSamplesPerThread,
                         kSamplesPerThread);
            });
        for (std::thread& thread : threads) thread.join();
    }
    sampler.endFrame();
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    host::setRenderState(MRenderUtil::kNotRendering);
    state.SetLabel(std::string(kSampledMaterials[material]) + ", " + std::to_string(threadCount) +
                   " threads");
    state.SetItemsProcessed(state.iterations() * threadCount * kSamplesPerThread);
}
BENCHMARK(threadedMaterialSamples)
    ->ArgNames({"material", "threads"})
    ->ArgsProduct({{0, kOutlineShader}, {1, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A render of frame 1 through benchCamShape at the size, on `threads` threads (0: all cores).
host::RenderSettings frameSettings(int threads, int width, int height) {
    host::RenderSettings settings;
    settings.threads = threads;
    settings.camera = "benchCamShape";
    settings.width = width;
    settings.height = height;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1.0;
    return settings;
}

// Renders the frame once an iteration; a render that does not complete ends the benchmark.
void renderEveryIteration(benchmark::State& state, const host::RenderSettings& settings) {
    for (auto _ : state) {
        const host::RenderOutcome outcome = host::render(settings);
        if (outcome.status != host::RenderOutcome::Status::Completed) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
    }
}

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
    host::RenderSettings settings = frameSettings(static_cast<int>(state.range(2)), 1920, 1080);
    size_t covered = 0;
    settings.frameDone = [&covered](double, const MRenderData& data, std::string*) {
        const host::Image image = host::frameImage(data);
        covered = 0;
        for (size_t p = 3; p < image.channels.size(); p += 4) covered += image.channels[p] > 0;
        return true;
    };
    renderEveryIteration(state, settings);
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

// The bunny refined to 352,704 triangles, in a 1920x1080 frame seen from the front: the whole
// render of one frame (gathering, shading, and with the outline shader its pass and the
// painting of its strokes) without the file. state.range(0): 0 a plain material (lambert), 1
// the outline shader with a pen; state.range(1): the thread count (0: all cores).
void bunnyFrame1080p(benchmark::State& state) {
    inkline::bench::loadOutlinePluginOnce();
    host::setDisplayEcho(false);
    host::newScene();
    const bool outlined = state.range(0) != 0;
    run(outlined ? "shadingNode -asShader inklineShader -name benchMaterial"
                 : "shadingNode -asShader lambert -name benchMaterial");
    run("sets -renderable true -noSurfaceShader true -empty -name benchMaterialSG");
    run("connectAttr -f benchMaterial.outColor benchMaterialSG.surfaceShader");
    if (outlined) {
        run("createNode brush -n benchBrush");
        run("connectAttr benchBrush.message benchMaterial.globalPen");
    }
    MFnDagNode dag;
    MObject transform = dag.create("transform", "bunny");
    MObject shape = dag.create("mesh", "bunnyShape", transform);
    host::setMeshGeometry(*host::ObjectAccess::as<host::Node>(shape),
                          inkline::bench::refinedBunnyMesh(INKLINE_TESTDATA_DIR));
    run("sets -e -forceElement benchMaterialSG bunny");
    run("createNode transform -name benchCam");
    run("createNode camera -name benchCamShape -parent benchCam");
    run("setAttr benchCam.translate 0 5 22");
    renderEveryIteration(state, frameSettings(static_cast<int>(state.range(1)), 1920, 1080));
    state.SetLabel(std::string(outlined ? "outline shader" : "lambert") + ", " +
                   (state.range(1) == 0 ? std::string("all cores")
                                        : std::to_string(state.range(1)) + " threads"));
}
BENCHMARK(bunnyFrame1080p)
    ->ArgNames({"outlined", "threads"})
    ->ArgsProduct({{0, 1}, {1, 0}})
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
    const host::RenderSettings settings = frameSettings(1, 640, 360);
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
