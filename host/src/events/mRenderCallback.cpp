// The callback header includes nothing, so the export macros come first.
#include <maya/MTypes.h>

#include <maya/MRenderCallback.h>

#include "plugins/pluginRecord.h"

#include <host/renderCallbacks.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct RenderCallbackEntry {
    MRenderCallback* callback = nullptr;
    int priority = 0;
    host::PluginRecord* owner = nullptr;
    bool removed = false;
};

// Registration order; the run order is derived from it when needed.
using RenderCallbackRegistry = std::vector<std::shared_ptr<RenderCallbackEntry>>;

// Never destroyed: plug-ins' static callback objects remove themselves from their destructors
// at exit, after the host library's statics would otherwise be gone.
RenderCallbackRegistry& registry() {
    static RenderCallbackRegistry* instance = new RenderCallbackRegistry;
    return *instance;
}

RenderCallbackRegistry::iterator findEntry(const MRenderCallback* callback) {
    return std::find_if(registry().begin(), registry().end(),
                        [callback](const auto& entry) { return entry->callback == callback; });
}

// Higher priority first; the stable sort keeps registration order among equals.
RenderCallbackRegistry runOrder() {
    RenderCallbackRegistry ordered = registry();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    return ordered;
}

template <class Call>
bool runAll(Call call) {
    bool allTrue = true;
    for (const auto& entry : runOrder()) {
        if (entry->removed) continue;
        if (!call(*entry->callback)) allTrue = false;
    }
    return allTrue;
}

}  // namespace

MRenderCallback::MRenderCallback() = default;

MRenderCallback::~MRenderCallback() {
    // A callback left registered would be called after its object is gone.
    if (findEntry(this) != registry().end()) removeCallback(this);
}

bool MRenderCallback::shadowCastCallback(const MRenderShadowData&) { return true; }

bool MRenderCallback::renderCallback(const MRenderData&) { return true; }

bool MRenderCallback::postProcessCallback(const MRenderData&) { return true; }

void MRenderCallback::addCallback(MRenderCallback* callback, int priority) {
    if (!callback || findEntry(callback) != registry().end()) return;
    auto entry = std::make_shared<RenderCallbackEntry>();
    entry->callback = callback;
    entry->priority = priority;
    entry->owner = host::currentPlugin();
    if (entry->owner) entry->owner->renderCallbacks.push_back(callback);
    registry().push_back(entry);
}

void MRenderCallback::removeCallback(MRenderCallback* callback) {
    auto found = findEntry(callback);
    if (!callback || found == registry().end()) return;
    RenderCallbackEntry& entry = **found;
    entry.removed = true;
    if (entry.owner) {
        auto& owned = entry.owner->renderCallbacks;
        owned.erase(std::remove(owned.begin(), owned.end(), callback), owned.end());
    }
    registry().erase(found);
}

namespace host {

bool runRenderCallbacks(RenderStage stage, const MRenderData& data) {
    if (stage == RenderStage::PostProcess)
        return runAll(
            [&data](MRenderCallback& callback) { return callback.postProcessCallback(data); });
    return runAll([&data](MRenderCallback& callback) { return callback.renderCallback(data); });
}

bool runShadowCastCallbacks(const MRenderShadowData& data) {
    return runAll([&data](MRenderCallback& callback) { return callback.shadowCastCallback(data); });
}

std::vector<RenderCallbackInfo> renderCallbacks() {
    std::vector<RenderCallbackInfo> result;
    for (const auto& entry : runOrder())
        result.push_back(
            {entry->callback, entry->priority, entry->owner ? entry->owner->name : std::string()});
    return result;
}

}  // namespace host
