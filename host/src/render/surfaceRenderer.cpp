#include "render/surfaceRenderer.h"

#include "lights/frameLighting.h"
#include "render/materialSampler.h"
#include "render/shadingInputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace host::renderer {

namespace {

// A pixel counts as covered once this little light comes through from behind.
constexpr float kOpaqueEnough = 1.0f / 1024.0f;
constexpr int kRowsPerInterruptCheck = 16;

struct PixelAccumulator {
    float color[3] = {0.0f, 0.0f, 0.0f};
    float throughput[3] = {1.0f, 1.0f, 1.0f};  // how much of what lies behind still shows
    float alpha = 0.0f;
    bool open = true;  // more layers may show through
};

// Fills the sample's inputs from the triangle's vertices at the pixel's weights.
void sampleInputs(const SurfaceScene& scene, const MRenderData& data, const PixelSample& sample,
                  int column, int row, ShadingInputs& inputs) {
    const int* ids = &scene.soup.indices[static_cast<size_t>(sample.triangle) * 3];
    const float weights[3] = {1.0f - sample.b1 - sample.b2, sample.b1, sample.b2};
    float normal[3] = {0.0f, 0.0f, 0.0f};
    for (int axis = 0; axis < 3; ++axis) inputs.pointWorld[axis] = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float* p = &scene.soup.positions[static_cast<size_t>(ids[k]) * 3];
        const float* n = &scene.soup.normals[static_cast<size_t>(ids[k]) * 3];
        for (int axis = 0; axis < 3; ++axis) {
            inputs.pointWorld[axis] += weights[k] * p[axis];
            normal[axis] += weights[k] * n[axis];
        }
    }
    // Camera space: rotate by the world-to-eye matrix (row vectors, no translation).
    const auto& m = data.worldToEyeMatrix.matrix;
    float eye[3];
    for (int axis = 0; axis < 3; ++axis)
        eye[axis] = normal[0] * m[0][axis] + normal[1] * m[1][axis] + normal[2] * m[2][axis];
    float length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    if (!(length > 0.0f)) {
        eye[0] = eye[1] = 0.0f;
        eye[2] = length = 1.0f;
    }
    // Surfaces are two-sided: the normal faces the viewer, who looks down -z in camera space
    // (along the view direction for an orthographic camera, towards the eye for a perspective
    // one).
    float toViewer[3] = {0.0f, 0.0f, 1.0f};
    if (data.perspective) {
        MFloatPoint eyePoint(inputs.pointWorld[0], inputs.pointWorld[1], inputs.pointWorld[2]);
        eyePoint = eyePoint * data.worldToEyeMatrix;
        toViewer[0] = -eyePoint.x;
        toViewer[1] = -eyePoint.y;
        toViewer[2] = -eyePoint.z;
    }
    const float facing = eye[0] * toViewer[0] + eye[1] * toViewer[1] + eye[2] * toViewer[2];
    const float sign = facing < 0.0f ? -1.0f : 1.0f;
    for (int axis = 0; axis < 3; ++axis) inputs.normalCamera[axis] = sign * eye[axis] / length;
    inputs.pixelCenter[0] = column + 0.5f;
    inputs.pixelCenter[1] = row + 0.5f;
    worldShadingInputs(scene.soup, data, ids, weights, normal, sign, toViewer, inputs);
}

}  // namespace

void storePixel(unsigned char* rgba, unsigned short bytesPerChannel, size_t pixel,
                const float value[4]) {
    for (int channel = 0; channel < 4; ++channel) {
        const float v = std::clamp(value[channel], 0.0f, 1.0f);
        if (bytesPerChannel == 2) {
            const uint16_t stored = static_cast<uint16_t>(std::lround(v * 65535.0f));
            std::memcpy(rgba + (pixel * 4 + channel) * 2, &stored, 2);
        } else {
            rgba[pixel * 4 + channel] = static_cast<unsigned char>(std::lround(v * 255.0f));
        }
    }
}

void loadPixel(const unsigned char* rgba, unsigned short bytesPerChannel, size_t pixel,
               float value[4]) {
    for (int channel = 0; channel < 4; ++channel) {
        if (bytesPerChannel == 2) {
            uint16_t stored;
            std::memcpy(&stored, rgba + (pixel * 4 + channel) * 2, 2);
            value[channel] = stored / 65535.0f;
        } else {
            value[channel] = rgba[pixel * 4 + channel] / 255.0f;
        }
    }
}

bool renderSurfaces(const SurfaceScene& scene, const MRenderData& data,
                    const std::function<bool()>& interrupted,
                    const std::function<void(double)>& shaded) {
    const size_t pixels = static_cast<size_t>(data.xsize) * data.ysize;
    std::vector<MaterialSampler> samplers;
    samplers.reserve(scene.shadingGroups.size());
    const bool materialsRead = scene.materials.size() == scene.shadingGroups.size();
    for (size_t group = 0; group < scene.shadingGroups.size(); ++group) {
        if (materialsRead)
            samplers.emplace_back(scene.shadingGroups[group], scene.materials[group]);
        else
            samplers.emplace_back(scene.shadingGroups[group]);
        samplers.back().beginFrame(data.resX, data.resY);
    }
    const lights::FrameLighting lighting(scene.lights, scene.linkGroups, scene.defaultLight,
                                         data.worldToEyeMatrix);
    // However the frame ends, the graph learns of the inputs the samples changed.
    struct FrameEnd {
        std::vector<MaterialSampler>& samplers;
        ~FrameEnd() {
            for (MaterialSampler& sampler : samplers) sampler.endFrame();
        }
    } frameEnd{samplers};

    const std::vector<float> screen = projectVertices(data, scene.soup);
    std::vector<PixelAccumulator> accumulators(pixels);
    std::vector<PixelSample> layer;
    std::vector<float> behind;
    for (int depthLayer = 0; depthLayer < kMaxTransparentLayers; ++depthLayer) {
        if (!rasterizeLayer(data, scene.soup, screen, depthLayer == 0 ? nullptr : behind.data(),
                            layer, interrupted))
            return false;
        if (depthLayer == 0)
            for (size_t p = 0; p < pixels; ++p) data.depthArr[p] = layer[p].depth;

        bool anyOpen = false;
        for (int row = 0; row < data.ysize; ++row) {
            if (row % kRowsPerInterruptCheck == 0) {
                if (interrupted && interrupted()) return false;
                if (shaded && depthLayer == 0) shaded(static_cast<double>(row) / data.ysize);
            }
            for (int column = 0; column < data.xsize; ++column) {
                const size_t p = static_cast<size_t>(row) * data.xsize + column;
                PixelAccumulator& pixel = accumulators[p];
                const PixelSample& sample = layer[p];
                if (!pixel.open) continue;
                if (sample.triangle < 0) {
                    pixel.open = false;
                    continue;
                }
                ShadingInputs inputs;
                sampleInputs(scene, data, sample, data.left + column, data.bottom + row, inputs);
                lighting.lightsOf(linkGroupOf(scene, sample.triangle), inputs.lights,
                                  inputs.lightCount);
                const int group = scene.soup.shadingGroups[static_cast<size_t>(sample.triangle)];
                ShadingResult result;
                samplers[static_cast<size_t>(group)].shade(inputs, result);

                float opacity = 0.0f;
                float matte = 0.0f;
                float remaining = 0.0f;
                for (int c = 0; c < 3; ++c) {
                    pixel.color[c] += pixel.throughput[c] * result.color[c];
                    const float t = std::clamp(result.transparency[c], 0.0f, 1.0f);
                    opacity += (1.0f - t) / 3.0f;
                    matte += std::clamp(result.matteOpacity[c], 0.0f, 1.0f) / 3.0f;
                    pixel.throughput[c] *= t;
                    remaining = std::max(remaining, pixel.throughput[c]);
                }
                pixel.alpha += (1.0f - pixel.alpha) * opacity * matte;
                pixel.open = remaining > kOpaqueEnough;
                anyOpen = anyOpen || pixel.open;
            }
        }
        if (!anyOpen) break;
        behind.resize(pixels);
        for (size_t p = 0; p < pixels; ++p) behind[p] = layer[p].depth;
    }

    for (size_t p = 0; p < pixels; ++p) {
        const PixelAccumulator& pixel = accumulators[p];
        const float value[4] = {pixel.color[0], pixel.color[1], pixel.color[2], pixel.alpha};
        storePixel(data.rgbaArr, data.bytesPerChannel, p, value);
    }
    return true;
}

}  // namespace host::renderer
