#include "render/renderTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

namespace host {

void registerRenderTypes(Scene& scene) {
    using namespace builtin;
    auto globals = defineType(scene, "renderGlobals", MFn::kRenderGlobals, "dependNode");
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
    add(*resolution,
        {number("width", "w", NumericType::Int, 640), number("height", "h", NumericType::Int, 480),
         number("pixelAspect", "pa", NumericType::Float, 1.0),
         number("deviceAspectRatio", "dar", NumericType::Float, 1.333)});

    auto time = defineType(scene, "time", MFn::kTime, "dependNode");
    add(*time, {number("outTime", "o", NumericType::Double, 1.0)});
}

void createDefaultRenderNodes(Scene& scene) {
    scene.createNode("renderGlobals", "defaultRenderGlobals", nullptr, nullptr);
    scene.createNode("resolution", "defaultResolution", nullptr, nullptr);
    scene.createNode("time", "time1", nullptr, nullptr);
}

}  // namespace host
