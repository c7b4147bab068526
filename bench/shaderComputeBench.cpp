// The outline shader's compute as the software renderer runs it, one shading sample at a time:
// the sample's render-state inputs set on the node and its outColor pulled through the
// dependency graph, with the plug-in loaded as the host loads it.
#include "bench/outlinePlugin.h"
#include "dg/scene.h"
#include "render/materialSampler.h"

#include <host/renderState.h>
#include <host/scene.h>
#include <host/sceneMessages.h>

#include <maya/MGlobal.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A new scene with one outline shader feeding a shading group, as a user assigns it.
host::renderer::MaterialSampler shaderSampler(bool useMap) {
    host::newScene();
    MGlobal::executeCommand("shadingNode -asShader inklineShader -name benchInk");
    MGlobal::executeCommand("sets -renderable true -noSurfaceShader true -empty -name benchInkSG");
    MGlobal::executeCommand("connectAttr -f benchInk.outColor benchInkSG.surfaceShader");
    MGlobal::executeCommand(useMap ? "setAttr benchInk.useMap 1" : "setAttr benchInk.useMap 0");
    host::renderer::MaterialSampler sampler(host::scene().nodesNamed("benchInkSG").front());
    sampler.beginFrame(kWidth, kHeight);
    return sampler;
}

// Shades the image's pixels in renderer order, one sample per iteration. `renderState` is the
// host's render state: outside a batch or interactive render the compute records nothing.
void shadeSamples(benchmark::State& state, MRenderUtil::MRenderState renderState, bool useMap) {
    inkline::bench::loadOutlinePluginOnce();
    host::renderer::MaterialSampler sampler = shaderSampler(useMap);
    host::setRenderState(renderState);
    host::renderer::ShadingInputs inputs{{0.0f, 0.0f, 5.0f}, {0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}};
    host::renderer::ShadingResult result{};
    int pixel = 0;
    for (auto _ : state) {
        const int column = pixel % kWidth;
        const int row = pixel / kWidth;
        inputs.pixelCenter[0] = static_cast<float>(column) + 0.5f;
        inputs.pixelCenter[1] = static_cast<float>(row) + 0.5f;
        inputs.pointWorld[0] = static_cast<float>(column) * 0.01f;
        inputs.pointWorld[1] = static_cast<float>(row) * 0.01f;
        sampler.shade(inputs, result);
        benchmark::DoNotOptimize(result);
        pixel = (pixel + 1) % (kWidth * kHeight);
    }
    // The frame's end: the recorded names and pixels go.
    host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    host::setRenderState(MRenderUtil::kNotRendering);
}

void notRenderingMapOff(benchmark::State& state) {
    shadeSamples(state, MRenderUtil::kNotRendering, false);
}
void batchRenderMapOff(benchmark::State& state) {
    shadeSamples(state, MRenderUtil::kBatchRender, false);
}
void notRenderingMapOn(benchmark::State& state) {
    shadeSamples(state, MRenderUtil::kNotRendering, true);
}
void batchRenderMapOn(benchmark::State& state) {
    shadeSamples(state, MRenderUtil::kBatchRender, true);
}

// The fastest of the repetitions, the one least disturbed by other work on the machine.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Without recording, then with it: their difference is what recording adds to a sample.
BENCHMARK(notRenderingMapOff)->ComputeStatistics("min", fastest);
BENCHMARK(batchRenderMapOff)->ComputeStatistics("min", fastest);
BENCHMARK(notRenderingMapOn)->ComputeStatistics("min", fastest);
BENCHMARK(batchRenderMapOn)->ComputeStatistics("min", fastest);

}  // namespace
