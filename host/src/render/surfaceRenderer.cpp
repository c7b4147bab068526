#include "render/surfaceRenderer.h"

#include "dg/storageOverlay.h"
#include "lights/frameLighting.h"
#include "render/materialSampler.h"
#include "render/shadingInputs.h"
#include "render/tilePool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace host::renderer {

namespace {

// A pixel counts as covered once this little light comes through from behind.
constexpr float kOpaqueEnough = 1.0f / 1024.0f;
// Tiles are squares of this many pixels a side: small enough to share out over the threads
// and for the interrupt to be heard soon, large enough that a triangle is seldom in many.
constexpr int kTileSize = 32;
// Binning shares the triangles out in runs of at least this many, and the joining of the
// runs' lists this many tiles a task.
constexpr size_t kTrianglesPerRun = 20000;
constexpr size_t kTilesPerJoin = 64;

struct PixelAccumulator {
    float color[3] = {0.0f, 0.0f, 0.0f};
    float throughput[3] = {1.0f, 1.0f, 1.0f};  // how much of what lies behind still shows
    float alpha = 0.0f;
    bool open = true;  // more layers may show through
};

// Fills the sample's inputs from the triangle's vertices at the pixel's weights, with the
// lights that reach its surface.
void sampleInputs(const SurfaceScene& scene, const MRenderData& data,
                  const lights::FrameLighting& lighting, const PixelSample& sample, int column,
                  int row, ShadingInputs& inputs) {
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
    lighting.lightsOf(linkGroupOf(scene, sample.triangle), inputs.lights, inputs.lightCount);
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


namespace {

// The radical inverse of n in the base: the digits of n mirrored behind the point.
double radicalInverse(int n, int base) {
    double inverse = 0.0;
    double digitValue = 1.0 / base;
    for (; n > 0; n /= base, digitValue /= base) inverse += (n % base) * digitValue;
    return inverse;
}

// What one pixel's samples have given so far.
struct PixelTotals {
    float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // red, green, blue (background included), alpha
    float lowest[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float highest[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int count = 0;
    int nearestGroup = -2;  // the shading group the first sample saw first (-1: none)
    bool mixed = false;     // a later sample saw another group first, or none
    // What the shaded samples saw, by the shading group each saw first: a visibility sample
    // that sees one of these groups takes its mean instead of being shaded.
    struct Seen {
        int group;
        float sum[4];
        int count;
    };
    static constexpr int kMaxSeen = 4;
    Seen seen[kMaxSeen];
    int seenCount = 0;

    void add(const float value[4], int group) {
        for (int c = 0; c < 4; ++c) {
            sum[c] += value[c];
            lowest[c] = std::min(lowest[c], value[c]);
            highest[c] = std::max(highest[c], value[c]);
        }
        ++count;
        if (group < 0) return;
        Seen* entry = findSeen(group);
        if (!entry && seenCount < kMaxSeen) {
            entry = &seen[seenCount++];
            *entry = Seen{group, {0.0f, 0.0f, 0.0f, 0.0f}, 0};
        }
        if (!entry) return;
        for (int c = 0; c < 4; ++c) entry->sum[c] += value[c];
        ++entry->count;
    }

    Seen* findSeen(int group) {
        for (int i = 0; i < seenCount; ++i)
            if (seen[i].group == group) return &seen[i];
        return nullptr;
    }
};

// One shading thread's materials and scratch buffers: its own copies of the samplers and of
// the materials' node values, so that its samples change nothing another thread reads.
struct ShadingThread {
    StorageOverlay overlay;
    std::vector<MaterialSampler> samplers;
    std::vector<PixelSample> layer;
    std::vector<float> behind;
    std::vector<PixelAccumulator> accumulators;
    std::vector<PixelTotals> totals;
    std::vector<char> wanted;
    std::vector<int> sampleGroups;  // per pixel, the group the current sample sees first
    std::vector<PixelSample> centres;
    // By shading group: the last tile the thread shaded it in (-1: none).
    std::vector<int> lastTile;
};

class TileRenderer {
public:
    // The lighting is only read, so every thread shares it.
    TileRenderer(const SurfaceScene& scene, const MRenderData& data,
                 const SurfaceSampling& sampling, const lights::FrameLighting& lighting)
        : scene_(scene), data_(data), sampling_(sampling), lighting_(lighting) {
        triangles_ = screenTriangles(data, scene.soup, projectVertices(data, scene.soup),
                                     sampling.depthRange);
        tilesAcross_ = (data.xsize + kTileSize - 1) / kTileSize;
        tilesDown_ = (data.ysize + kTileSize - 1) / kTileSize;
        binTriangles(sampling.threads);
    }

    int tileCount() const { return tilesAcross_ * tilesDown_; }

    // The shading groups the centre samples of the tile see first, in the order the pixels
    // meet them, each with the first pixel (index in the tile) that sees it.
    std::vector<std::pair<int, int>> nearestGroups(ShadingThread& thread, int tile) const {
        const PixelRect rect = tileRect(tile);
        rasterizeRect(data_, triangles_, trianglesOf(tile), rect, 0.5, 0.5, nullptr,
                      thread.layer);
        std::vector<std::pair<int, int>> groups;
        for (size_t p = 0; p < thread.layer.size(); ++p) {
            const int triangle = thread.layer[p].triangle;
            if (triangle < 0) continue;
            const int group = scene_.soup.shadingGroups[static_cast<size_t>(triangle)];
            bool seen = false;
            for (const auto& entry : groups) seen = seen || entry.first == group;
            if (!seen) groups.emplace_back(group, static_cast<int>(p));
        }
        return groups;
    }

    // Shades the centre sample of one pixel of the tile in its nearest surface's group.
    void shadeCentre(ShadingThread& thread, int tile, int pixel) const {
        const PixelRect rect = tileRect(tile);
        rasterizeRect(data_, triangles_, trianglesOf(tile), rect, 0.5, 0.5, nullptr,
                      thread.layer);
        const PixelSample& sample = thread.layer[static_cast<size_t>(pixel)];
        if (sample.triangle < 0) return;
        ShadingInputs inputs;
        sampleInputs(scene_, data_, lighting_, sample, rect.left + pixel % rect.width(),
                     rect.bottom + pixel / rect.width(), inputs);
        ShadingResult result;
        const int group = scene_.soup.shadingGroups[static_cast<size_t>(sample.triangle)];
        thread.samplers[static_cast<size_t>(group)].shade(inputs, result);
    }

    void renderTile(ShadingThread& thread, int tile) const {
        const PixelRect rect = tileRect(tile);
        const size_t pixels = static_cast<size_t>(rect.width()) * rect.height();
        thread.totals.assign(pixels, PixelTotals());
        thread.wanted.assign(pixels, 1);
        const int minSamples = std::max(1, sampling_.minSamples);
        const int maxSamples = std::max(minSamples, sampling_.maxSamples);
        for (int sample = 0; sample < minSamples; ++sample) shadeSample(thread, rect, sample);
        if (maxSamples > minSamples && chooseEdgePixels(thread, tile, rect))
            for (int sample = minSamples; sample < maxSamples; ++sample)
                shadeSample(thread, rect, sample);
        for (int sample = minSamples; sample < sampling_.visibilitySamples; ++sample)
            resolveVisibility(thread, tile, rect, sample);

        for (size_t p = 0; p < pixels; ++p) {
            const PixelTotals& totals = thread.totals[p];
            float value[4];
            for (int c = 0; c < 4; ++c) value[c] = totals.sum[c] / static_cast<float>(totals.count);
            storePixel(data_.rgbaArr, data_.bytesPerChannel, regionPixel(rect, p), value);
        }
    }

private:
    PixelRect regionRect() const { return {data_.left, data_.bottom, data_.right, data_.top}; }

    PixelRect tileRect(int tile) const {
        const int left = data_.left + (tile % tilesAcross_) * kTileSize;
        const int bottom = data_.bottom + (tile / tilesAcross_) * kTileSize;
        return {left, bottom, std::min<int>(left + kTileSize, data_.right),
                std::min<int>(bottom + kTileSize, data_.top)};
    }

    // A triangle goes to every tile it may cover, and to those beside it, whose pixels compare
    // their neighbours' centres. Runs of triangles are binned on the threads, each into lists
    // of its own, which are then joined run after run: every tile lists its triangles in
    // ascending order, as the rasteriser wants them, whatever the thread count.
    void binTriangles(int threads) {
        const size_t tiles = static_cast<size_t>(tilesAcross_) * tilesDown_;
        const int runs = static_cast<int>(
            std::min<size_t>(static_cast<size_t>(std::max(1, threads)),
                             (triangles_.size() + kTrianglesPerRun - 1) / kTrianglesPerRun));
        std::vector<std::vector<std::vector<int>>> runBins(static_cast<size_t>(std::max(1, runs)),
                                                           std::vector<std::vector<int>>(tiles));
        const PixelRect region = regionRect();
        const size_t perRun = (triangles_.size() + runBins.size() - 1) / runBins.size();
        runTiles(
            runs, threads,
            [&](int, int run) {
                std::vector<std::vector<int>>& bins = runBins[static_cast<size_t>(run)];
                const size_t end =
                    std::min(triangles_.size(), (static_cast<size_t>(run) + 1) * perRun);
                for (size_t id = static_cast<size_t>(run) * perRun; id < end; ++id) {
                    const PixelRect bounds = triangleBounds(triangles_[id], 1);
                    const int left = std::max(bounds.left, region.left) - data_.left;
                    const int right = std::min(bounds.right, region.right) - data_.left;
                    const int bottom = std::max(bounds.bottom, region.bottom) - data_.bottom;
                    const int top = std::min(bounds.top, region.top) - data_.bottom;
                    if (left >= right || bottom >= top) continue;
                    for (int ty = bottom / kTileSize; ty <= (top - 1) / kTileSize; ++ty)
                        for (int tx = left / kTileSize; tx <= (right - 1) / kTileSize; ++tx)
                            bins[static_cast<size_t>(ty) * tilesAcross_ + tx].push_back(
                                static_cast<int>(id));
                }
            },
            nullptr, nullptr);
        tileTriangles_.resize(tiles);
        const int tileTasks = static_cast<int>((tiles + kTilesPerJoin - 1) / kTilesPerJoin);
        runTiles(
            tileTasks, threads,
            [&](int, int task) {
                const size_t end = std::min(tiles, (static_cast<size_t>(task) + 1) * kTilesPerJoin);
                for (size_t tile = static_cast<size_t>(task) * kTilesPerJoin; tile < end; ++tile) {
                    std::vector<int>& joined = tileTriangles_[tile];
                    for (std::vector<std::vector<int>>& bins : runBins) {
                        if (joined.empty()) {
                            joined.swap(bins[tile]);
                            continue;
                        }
                        joined.insert(joined.end(), bins[tile].begin(), bins[tile].end());
                    }
                }
            },
            nullptr, nullptr);
    }

    const std::vector<int>& trianglesOf(int tile) const {
        return tileTriangles_[static_cast<size_t>(tile)];
    }

    // The position in the frame's region buffers of a pixel of the tile.
    size_t regionPixel(const PixelRect& rect, size_t pixel) const {
        const int column = rect.left + static_cast<int>(pixel) % rect.width();
        const int row = rect.bottom + static_cast<int>(pixel) / rect.width();
        return static_cast<size_t>(row - data_.bottom) * data_.xsize + (column - data_.left);
    }

    // Marks the tile's pixels that take more samples; false when there are none.
    bool chooseEdgePixels(ShadingThread& thread, int tile, const PixelRect& rect) const {
        // The centres of the tile's pixels and of those around it, inside the region.
        const PixelRect region = regionRect();
        const PixelRect around{std::max(rect.left - 1, region.left),
                               std::max(rect.bottom - 1, region.bottom),
                               std::min(rect.right + 1, region.right),
                               std::min(rect.top + 1, region.top)};
        rasterizeRect(data_, triangles_, trianglesOf(tile), around, 0.5, 0.5, nullptr,
                      thread.centres);
        auto groupAt = [&](int column, int row) {
            const PixelSample& sample =
                thread.centres[static_cast<size_t>(row - around.bottom) * around.width() +
                               (column - around.left)];
            return sample.triangle < 0
                       ? -1
                       : scene_.soup.shadingGroups[static_cast<size_t>(sample.triangle)];
        };
        bool any = false;
        for (size_t p = 0; p < thread.totals.size(); ++p) {
            const PixelTotals& totals = thread.totals[p];
            const int column = rect.left + static_cast<int>(p) % rect.width();
            const int row = rect.bottom + static_cast<int>(p) / rect.width();
            bool edge = totals.mixed ||
                        totals.highest[3] - totals.lowest[3] > sampling_.coverageContrast;
            for (int c = 0; c < 3 && !edge; ++c)
                edge = totals.highest[c] - totals.lowest[c] > sampling_.colorContrast[c];
            const int own = groupAt(column, row);
            const int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : neighbours) {
                const int x = column + step[0];
                const int y = row + step[1];
                if (edge || x < around.left || x >= around.right || y < around.bottom ||
                    y >= around.top)
                    continue;
                edge = groupAt(x, y) != own;
            }
            thread.wanted[p] = edge;
            any = any || edge;
        }
        return any;
    }

    // One more visibility sample in every pixel that has fewer samples: background where it
    // sees no surface, the mean of the shaded samples that saw the surface it sees first, or,
    // for a surface none of them saw, a shading sample of its own.
    void resolveVisibility(ShadingThread& thread, int tile, const PixelRect& rect,
                           int sample) const {
        double offsetX, offsetY;
        sampleOffset(sample, offsetX, offsetY);
        rasterizeRect(data_, triangles_, trianglesOf(tile), rect, offsetX, offsetY, nullptr,
                      thread.layer);
        bool anyToShade = false;
        for (size_t p = 0; p < thread.totals.size(); ++p) {
            PixelTotals& totals = thread.totals[p];
            thread.wanted[p] = 0;
            if (totals.count > sample) continue;
            const int triangle = thread.layer[p].triangle;
            if (triangle < 0) {
                const float background[4] = {sampling_.background[0], sampling_.background[1],
                                             sampling_.background[2], 0.0f};
                totals.add(background, -1);
                continue;
            }
            const int group = scene_.soup.shadingGroups[static_cast<size_t>(triangle)];
            if (const PixelTotals::Seen* seen = totals.findSeen(group)) {
                float mean[4];
                for (int c = 0; c < 4; ++c) mean[c] = seen->sum[c] / static_cast<float>(seen->count);
                totals.add(mean, -1);
                continue;
            }
            thread.wanted[p] = 1;
            anyToShade = true;
        }
        if (anyToShade) shadeSample(thread, rect, sample);
    }

    // Shades one sample point in each wanted pixel of the tile, through every transparent
    // layer, and adds what it sees to the pixel's totals.
    void shadeSample(ShadingThread& thread, const PixelRect& rect, int sample) const {
        const size_t pixels = thread.totals.size();
        double offsetX, offsetY;
        sampleOffset(sample, offsetX, offsetY);
        thread.accumulators.assign(pixels, PixelAccumulator());
        for (size_t p = 0; p < pixels; ++p) thread.accumulators[p].open = thread.wanted[p];
        const std::vector<int>& chosen = trianglesOf(tileOf(rect));
        for (int depthLayer = 0; depthLayer < kMaxTransparentLayers; ++depthLayer) {
            rasterizeRect(data_, triangles_, chosen, rect, offsetX, offsetY,
                          depthLayer == 0 ? nullptr : thread.behind.data(), thread.layer);
            if (depthLayer == 0 && sample == 0)
                for (size_t p = 0; p < pixels; ++p)
                    data_.depthArr[regionPixel(rect, p)] = thread.layer[p].depth;
            if (depthLayer == 0) {
                noteNearestGroups(thread);
                thread.sampleGroups.resize(pixels);
                for (size_t p = 0; p < pixels; ++p) {
                    const int triangle = thread.layer[p].triangle;
                    thread.sampleGroups[p] =
                        triangle < 0 ? -1
                                     : scene_.soup.shadingGroups[static_cast<size_t>(triangle)];
                }
            }

            bool anyOpen = false;
            for (size_t p = 0; p < pixels; ++p) {
                PixelAccumulator& pixel = thread.accumulators[p];
                const PixelSample& fragment = thread.layer[p];
                if (!pixel.open) continue;
                if (fragment.triangle < 0) {
                    pixel.open = false;
                    continue;
                }
                ShadingInputs inputs;
                sampleInputs(scene_, data_, lighting_, fragment, rect.left + static_cast<int>(p) % rect.width(),
                             rect.bottom + static_cast<int>(p) / rect.width(), inputs);
                const int group =
                    scene_.soup.shadingGroups[static_cast<size_t>(fragment.triangle)];
                ShadingResult result;
                thread.samplers[static_cast<size_t>(group)].shade(inputs, result);
                thread.lastTile[static_cast<size_t>(group)] = tileOf(rect);
                composite(result, pixel);
                anyOpen = anyOpen || pixel.open;
            }
            if (!anyOpen) break;
            thread.behind.resize(pixels);
            for (size_t p = 0; p < pixels; ++p) thread.behind[p] = thread.layer[p].depth;
        }

        for (size_t p = 0; p < pixels; ++p) {
            if (!thread.wanted[p]) continue;
            const PixelAccumulator& pixel = thread.accumulators[p];
            PixelTotals& totals = thread.totals[p];
            const float seen[4] = {
                pixel.color[0] + pixel.throughput[0] * sampling_.background[0],
                pixel.color[1] + pixel.throughput[1] * sampling_.background[1],
                pixel.color[2] + pixel.throughput[2] * sampling_.background[2], pixel.alpha};
            totals.add(seen, thread.sampleGroups[p]);
        }
    }

    int tileOf(const PixelRect& rect) const {
        return (rect.bottom - data_.bottom) / kTileSize * tilesAcross_ +
               (rect.left - data_.left) / kTileSize;
    }

    void noteNearestGroups(ShadingThread& thread) const {
        for (size_t p = 0; p < thread.totals.size(); ++p) {
            if (!thread.wanted[p]) continue;
            const int triangle = thread.layer[p].triangle;
            const int group =
                triangle < 0 ? -1 : scene_.soup.shadingGroups[static_cast<size_t>(triangle)];
            PixelTotals& totals = thread.totals[p];
            if (totals.nearestGroup == -2)
                totals.nearestGroup = group;
            else if (totals.nearestGroup != group)
                totals.mixed = true;
        }
    }

    static void composite(const ShadingResult& result, PixelAccumulator& pixel) {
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
    }

    const SurfaceScene& scene_;
    const MRenderData& data_;
    const SurfaceSampling& sampling_;
    const lights::FrameLighting& lighting_;
    std::vector<ScreenTriangle> triangles_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    std::vector<std::vector<int>> tileTriangles_;
};

}  // namespace

void sampleOffset(int sample, double& offsetX, double& offsetY) {
    // A Halton sequence moved by half a pixel, so that it starts at the centre.
    offsetX = std::fmod(0.5 + radicalInverse(sample, 2), 1.0);
    offsetY = std::fmod(0.5 + radicalInverse(sample, 3), 1.0);
}

bool renderSurfaces(const SurfaceScene& scene, const MRenderData& data,
                    const SurfaceSampling& sampling, const std::function<bool()>& interrupted,
                    const std::function<void(double)>& shaded) {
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

    const TileRenderer renderer(scene, data, sampling, lighting);
    const int tiles = renderer.tileCount();
    const int threadCount = std::max(1, std::min(sampling.threads, tiles));
    std::vector<ShadingThread> threads(static_cast<size_t>(threadCount));
    for (ShadingThread& thread : threads) {
        thread.samplers = samplers;
        thread.lastTile.assign(samplers.size(), -1);
        for (const MaterialSampler& sampler : samplers) sampler.addNetworkTo(thread.overlay);
    }

    // Shaders computed through the graph (a plug-in's) may note which of them the frame shades,
    // in the order they are first shaded; with several such shaders the first shading of each
    // is done here, in one thread and in the order of the tiles, so that the order does not
    // depend on the threads. Built-in materials note nothing and need no such pass.
    int computed = 0;
    for (const MaterialSampler& sampler : samplers) computed += sampler.throughGraph();
    if (computed > 1) {
        std::vector<std::vector<std::pair<int, int>>> firstSeen(static_cast<size_t>(tiles));
        auto find = [&](int thread, int tile) {
            const ScopedStorageOverlay overlay(&threads[static_cast<size_t>(thread)].overlay);
            firstSeen[static_cast<size_t>(tile)] =
                renderer.nearestGroups(threads[static_cast<size_t>(thread)], tile);
        };
        if (!runTiles(tiles, threadCount, find, interrupted, nullptr)) return false;
        const ScopedStorageOverlay overlay(&threads.front().overlay);
        std::vector<char> primed(scene.shadingGroups.size(), 0);
        for (int tile = 0; tile < tiles; ++tile)
            for (const auto& [group, pixel] : firstSeen[static_cast<size_t>(tile)]) {
                if (primed[static_cast<size_t>(group)] ||
                    !samplers[static_cast<size_t>(group)].throughGraph())
                    continue;
                primed[static_cast<size_t>(group)] = 1;
                renderer.shadeCentre(threads.front(), tile, pixel);
            }
    }

    auto render = [&](int thread, int tile) {
        ShadingThread& state = threads[static_cast<size_t>(thread)];
        const ScopedStorageOverlay overlay(&state.overlay);
        renderer.renderTile(state, tile);
    };
    const bool completed = runTiles(tiles, threadCount, render, interrupted, shaded);
    // Each material is left as the frame's last sample of it left it, as when one thread
    // shades everything.
    for (size_t group = 0; group < samplers.size(); ++group) {
        const ShadingThread* last = nullptr;
        for (const ShadingThread& thread : threads)
            if (thread.lastTile[group] >= 0 &&
                (!last || thread.lastTile[group] > last->lastTile[group]))
                last = &thread;
        if (last) samplers[group].keepNetworkValues(last->overlay);
    }
    return completed;
}

}  // namespace host::renderer
