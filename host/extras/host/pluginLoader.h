#ifndef INKLINE_HOST_EXTRAS_PLUGINLOADER_H
#define INKLINE_HOST_EXTRAS_PLUGINLOADER_H

#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace host {

// A loaded plug-in and what it has registered and not yet removed.
struct PluginInfo {
    std::string name;  // the module's file name without folder and extension
    std::string path;  // the module file, absolute
    std::string apiVersion;
    std::string vendor;
    std::string version;
    std::vector<std::string> nodeTypes;
    std::vector<MCallbackId> callbackIds;
    unsigned int renderCallbackCount = 0;
};

// Loads a plug-in module and runs its initializePlugin. Refuses, with a one-line message
// naming the file in `error` (may be null) and the display's error record, a file that does not
// exist or is not a loadable module, a module that lacks MApiVersion, initializePlugin or
// uninitializePlugin, one built for another host API version, and one whose name is already
// loaded. When initializePlugin fails, whatever it registered is removed and the module is
// closed again. Gives the plug-in's name, or empty on refusal.
std::string loadPlugin(const std::string& path, std::string* error);

// Registers a plug-in whose code is linked into the program (a test of its stages): runs its
// `initialize` as loadPlugin runs a module's, under `name`, and `uninitialize` when it is
// unloaded. Refuses, as loadPlugin does, a name already loaded and a failing `initialize`.
// Gives true when the plug-in was registered.
bool linkPlugin(const std::string& name, MStatus (*initialize)(MObject),
                MStatus (*uninitialize)(MObject), std::string* error);

// Runs the plug-in's uninitializePlugin and closes the module. Refuses, with a one-line
// message, an unknown name and a plug-in whose node types still have nodes in the scene.
// Anything the plug-in left registered is removed, with a warning, before the module is closed.
// Gives true when the plug-in was unloaded.
bool unloadPlugin(const std::string& name, std::string* error);

// Unloads every plug-in, newest first, as the host does on exit, whatever nodes exist: their
// nodes are deleted first.
void unloadAllPlugins();

// The loaded plug-ins in load order.
std::vector<PluginInfo> loadedPlugins();
// Whether a plug-in of that name is loaded; fills `info` when given.
bool findPlugin(const std::string& name, PluginInfo* info = nullptr);

}  // namespace host

#endif
