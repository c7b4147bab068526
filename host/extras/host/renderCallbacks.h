#ifndef INKLINE_HOST_EXTRAS_RENDERCALLBACKS_H
#define INKLINE_HOST_EXTRAS_RENDERCALLBACKS_H

#include <maya/MTypes.h>

#include <maya/MRenderCallback.h>
#include <maya/MRenderData.h>
#include <maya/MRenderShadowData.h>

#include <string>
#include <vector>

namespace host {

// One registered render callback object, as the host side sees it.
struct RenderCallbackInfo {
    const MRenderCallback* callback;
    int priority;
    std::string owner;  // name of the plug-in that added it, empty when added outside one
};

// The renderer's per-frame stages that call render callbacks with the frame's render data.
enum class RenderStage { Render, PostProcess };

// Runs renderCallback (or postProcessCallback, for RenderStage::PostProcess) of every
// registered object in run order: higher priority first, equal priorities in registration
// order. Every callback runs whatever the others give. Objects added while this runs wait for
// the next run; objects removed meanwhile are skipped. Gives true when every callback gave true.
bool runRenderCallbacks(RenderStage stage, const MRenderData& data);
// Runs shadowCastCallback of every registered object, in the same order.
bool runShadowCastCallbacks(const MRenderShadowData& data);

// The registered objects in run order.
std::vector<RenderCallbackInfo> renderCallbacks();

}  // namespace host

#endif
