#include <maya/MSceneMessage.h>

#include "plugins/pluginRecord.h"

#include <host/sceneMessages.h>

#if MAYA_API_VERSION >= 20220000
#include <maya/MCallbackIdArray.h>
#else
#include <maya/MIntArray.h>
#endif
#include <maya/MMessage.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct SceneCallback {
    MCallbackId id = 0;
    int message = 0;
    MMessage::MBasicFunction function = nullptr;
    void* clientData = nullptr;
    host::PluginRecord* owner = nullptr;
    bool removed = false;
};

struct SceneCallbackRegistry {
    std::vector<std::shared_ptr<SceneCallback>> callbacks;  // registration order
    MCallbackId nextId = 1;
};

// Never destroyed: plug-in objects may remove callbacks from their own static destructors at
// exit, after the host library's statics would otherwise be gone.
SceneCallbackRegistry& registry() {
    static SceneCallbackRegistry* instance = new SceneCallbackRegistry;
    return *instance;
}

}  // namespace

MCallbackId MSceneMessage::addCallback(Message msg, MMessage::MBasicFunction func, void* clientData,
                                       MStatus* ReturnStatus) {
    if (!func || msg < kSceneUpdate || msg >= kLast) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        return 0;
    }
    auto callback = std::make_shared<SceneCallback>();
    callback->id = registry().nextId++;
    callback->message = msg;
    callback->function = func;
    callback->clientData = clientData;
    callback->owner = host::currentPlugin();
    if (callback->owner) callback->owner->callbackIds.push_back(callback->id);
    registry().callbacks.push_back(callback);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return callback->id;
}

MStatus MMessage::removeCallback(MCallbackId id) {
    auto& callbacks = registry().callbacks;
    auto found = std::find_if(callbacks.begin(), callbacks.end(),
                              [id](const auto& callback) { return callback->id == id; });
    if (found == callbacks.end()) return MS::kFailure;
    SceneCallback& callback = **found;
    callback.removed = true;
    if (callback.owner) {
        auto& ids = callback.owner->callbackIds;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    callbacks.erase(found);
    return MS::kSuccess;
}

#if MAYA_API_VERSION >= 20220000
MStatus MMessage::removeCallbacks(MCallbackIdArray& ids) {
#else
MStatus MMessage::removeCallbacks(MIntArray& ids) {
#endif
    MStatus result;
    for (unsigned int i = 0; i < ids.length(); ++i)
        if (!removeCallback(ids[i])) result = MS::kFailure;
    return result;
}

namespace host {

unsigned int emitSceneMessage(int message) {
    // A snapshot, so that callbacks may add and remove callbacks while the message is sent.
    std::vector<std::shared_ptr<SceneCallback>> toRun;
    for (const auto& callback : registry().callbacks)
        if (callback->message == message) toRun.push_back(callback);
    unsigned int ran = 0;
    for (const auto& callback : toRun) {
        if (callback->removed) continue;
        callback->function(callback->clientData);
        ++ran;
    }
    return ran;
}

std::vector<SceneCallbackInfo> sceneCallbacks() {
    std::vector<SceneCallbackInfo> result;
    for (const auto& callback : registry().callbacks)
        result.push_back({callback->id, callback->message,
                          callback->owner ? callback->owner->name : std::string()});
    return result;
}

unsigned int sceneCallbackCount(int message) {
    const auto& callbacks = registry().callbacks;
    return static_cast<unsigned int>(std::count_if(
        callbacks.begin(), callbacks.end(),
        [message](const auto& callback) { return message < 0 || callback->message == message; }));
}

}  // namespace host
