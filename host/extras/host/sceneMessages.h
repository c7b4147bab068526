#ifndef INKLINE_HOST_EXTRAS_SCENEMESSAGES_H
#define INKLINE_HOST_EXTRAS_SCENEMESSAGES_H

#include <maya/MMessage.h>

#include <string>
#include <vector>

namespace host {

// One registered scene-message callback, as the host side sees it.
struct SceneCallbackInfo {
    MCallbackId id;
    int message;        // MSceneMessage::Message number
    std::string owner;  // name of the plug-in that added it, empty when added outside one
};

// Sends a scene message: runs the callbacks of that message, in registration order. Callbacks
// added while it runs wait for the next message; callbacks removed meanwhile are skipped.
// Gives the number of callbacks run.
unsigned int emitSceneMessage(int message);

// Every registered callback, in registration order.
std::vector<SceneCallbackInfo> sceneCallbacks();
// How many callbacks are registered for the message; a negative message counts all.
unsigned int sceneCallbackCount(int message = -1);

}  // namespace host

#endif
