/*
 * Defines the node types that hold the render settings and creates the one node of each that the
 * renderer looks up by name. The types have to be registered before the nodes are created from
 * them. The render session reads the frame range, region, image size and sampling from these
 * nodes, and during a render it writes the time and frame range back to them.
 */
#include "render/renderTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

namespace host {

void registerRenderTypes(Scene& scene) {
    using namespace builtin;
    auto globals = defineType(scene, "renderGlobals", MFn::kRenderGlobals, "dependNode");
    // The region edges are inclusive pixel numbers, so switching useRenderRegion on with the other
    // defaults renders a single pixel, the bottom left one. The default range, 1 to 10 by 1, makes
    // a batch render ten frames long.
    add(*globals, {number("startFrame", "fs", NumericType::Double, 1.0),
                   number("endFrame", "ef", NumericType::Double, 10.0),
                   number("byFrameStep", "bfs", NumericType::Double, 1.0),
                   number("useRenderRegion", "urr", NumericType::Boolean, 0),
                   number("leftRegion", "lft", NumericType::Int, 0),
                   number("rightRegion", "rght", NumericType::Int, 0),
                   number("bottomRegion", "bot", NumericType::Int, 0),
                   number("topRegion", "top", NumericType::Int, 0),
                   number("enableDefaultLight", "edl", NumericType::Boolean, 1)});

    auto resolution = defineType(scene, "resolution", MFn::kResolution, "dependNode");
    // The default ratio 1.333 is 640 / 480 rounded; it is a separate value and does not follow
    // when width or height changes.
    add(*resolution,
        {number("width", "w", NumericType::Int, 640), number("height", "h", NumericType::Int, 480),
         number("pixelAspect", "pa", NumericType::Float, 1.0),
         number("deviceAspectRatio", "dar", NumericType::Float, 1.333)});

    // The software renderer's anti-aliasing settings. Edge anti-aliasing runs from highest
    // quality (adaptive: shadingSamples in every pixel, up to maxShadingSamples at edges and
    // where the colour changes) down to low quality.
    auto quality = defineType(scene, "renderQuality", MFn::kDependencyNode, "dependNode");
    // With the default lowQuality the sample count is fixed at shadingSamples, one per pixel, and
    // maxShadingSamples has no effect until edgeAntiAliasing is 0. The colour and coverage
    // thresholds are passed to the surface renderer as its contrast limits.
    add(*quality,
        {enumeration("edgeAntiAliasing", "eaa", 3,
                     {{"highestQuality", 0}, {"highQuality", 1}, {"mediumQuality", 2},
                      {"lowQuality", 3}}),
         number("shadingSamples", "ss", NumericType::Int, 1),
         number("maxShadingSamples", "mss", NumericType::Int, 1),
         number("visibilitySamples", "vs", NumericType::Int, 1),
         number("maxVisibilitySamples", "mvs", NumericType::Int, 4),
         number("volumeSamples", "vol", NumericType::Int, 1),
         number("particleSamples", "pss", NumericType::Int, 1),
         number("useMultiPixelFilter", "ufil", NumericType::Boolean, 0),
         enumeration("pixelFilterType", "pft", 2,
                     {{"boxFilter", 0}, {"triangleFilter", 2}, {"gaussianFilter", 4},
                      {"quadraticBSplineFilter", 5}}),
         number("pixelFilterWidthX", "pfwx", NumericType::Double, 2.2),
         number("pixelFilterWidthY", "pfwy", NumericType::Double, 2.2),
         number("redThreshold", "rct", NumericType::Double, 0.4),
         number("greenThreshold", "gct", NumericType::Double, 0.3),
         number("blueThreshold", "bct", NumericType::Double, 0.6),
         number("coverageThreshold", "cct", NumericType::Double, 0.125),
         number("enableRaytracing", "ert", NumericType::Boolean, 0),
         number("reflections", "rfl", NumericType::Int, 1),
         number("refractions", "rfr", NumericType::Int, 6),
         number("shadows", "sl", NumericType::Int, 2),
         number("rayTraceBias", "rtb", NumericType::Double, 0)});

    auto time = defineType(scene, "time", MFn::kTime, "dependNode");
    // A plain number holding the current frame; an interactive render without a range of its own
    // renders just this frame.
    add(*time, {number("outTime", "o", NumericType::Double, 1.0)});
}

void createDefaultRenderNodes(Scene& scene) {
    // The render code finds these nodes by exactly these names, so a name changed here has to
    // change in its lookups too.
    scene.createNode("renderGlobals", "defaultRenderGlobals", nullptr, nullptr);
    scene.createNode("resolution", "defaultResolution", nullptr, nullptr);
    scene.createNode("renderQuality", "defaultRenderQuality", nullptr, nullptr);
    scene.createNode("time", "time1", nullptr, nullptr);
}

}  // namespace host
