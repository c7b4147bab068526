#ifndef INKLINE_HOST_PLUGINS_PLUGINRECORD_H
#define INKLINE_HOST_PLUGINS_PLUGINRECORD_H

#include "core/object.h"

#include <maya/MMessage.h>

#include <string>
#include <vector>

namespace host {

// What the host knows of one loaded plug-in module: the plug-in object handed to its entry
// points, and everything it registered, so that unloading can prove it removed all of it.
class PluginRecord : public Object {
public:
    MFn::Type apiType() const override { return MFn::kBase; }

    std::string name;        // module file name without folder and extension
    std::string path;        // as given to the loader
    std::string apiVersion;  // the module's exported MApiVersion
    std::string vendor;      // as the module's MFnPlugin last said
    std::string version;
    std::string requiredApiVersion;
    void* handle = nullptr;  // dlopen handle

    std::vector<std::string> nodeTypes;         // type names registered and not yet deregistered
    std::vector<MCallbackId> callbackIds;       // scene-message callbacks added and not yet removed
    std::vector<const void*> renderCallbacks;   // MRenderCallback objects added and not yet removed
};

// The plug-in whose entry point is running now, or null outside initializePlugin and
// uninitializePlugin. Registrations made meanwhile are recorded on it.
PluginRecord* currentPlugin();
void setCurrentPlugin(PluginRecord* plugin);

}  // namespace host

#endif
