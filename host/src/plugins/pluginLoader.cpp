#include <host/pluginLoader.h>

#include "core/object.h"
#include "dg/scene.h"
#include "plugins/moduleFile.h"
#include "plugins/pluginRecord.h"

#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MRenderCallback.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace host {

namespace {

using EntryPoint = MStatus (*)(MObject);

// The entry points are C++ functions, MStatus initializePlugin(MObject) and
// MStatus uninitializePlugin(MObject), looked up by their mangled names as the host does.
#if MAYA_API_VERSION >= 20220000
// From API 2022 the plug-in object's class is that of the versioned namespace.
const char* const initializeSymbol = "_Z16initializePluginN16OpenMaya202200007MObjectE";
const char* const uninitializeSymbol = "_Z18uninitializePluginN16OpenMaya202200007MObjectE";
#else
const char* const initializeSymbol = "_Z16initializePlugin7MObject";
const char* const uninitializeSymbol = "_Z18uninitializePlugin7MObject";
#endif

struct LoadedPlugin {
    std::shared_ptr<PluginRecord> record;
    EntryPoint uninitialize = nullptr;
};

// Never destroyed: modules still loaded at exit keep their records.
std::vector<LoadedPlugin>& plugins() {
    static auto* instance = new std::vector<LoadedPlugin>;
    return *instance;
}

std::vector<LoadedPlugin>::iterator findLoaded(const std::string& name) {
    return std::find_if(plugins().begin(), plugins().end(), [&name](const LoadedPlugin& plugin) {
        return plugin.record->name == name;
    });
}

// Drops the plug-in from the list. Looked up again by name: its entry point may have loaded
// or unloaded other plug-ins, moving it.
void forget(const std::string& name) {
    auto found = findLoaded(name);
    if (found != plugins().end()) plugins().erase(found);
}

// Shows the message as the host's error and hands it to the caller.
void report(const std::string& message, std::string* error) {
    MGlobal::displayError(message.c_str());
    if (error) *error = message;
}

// The module name: the file name without folder and extension.
std::string moduleName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Runs one entry point with the plug-in as the current one, so that what it registers is
// recorded on it. Entry points may load other plug-ins, hence the restore.
MStatus runEntryPoint(EntryPoint entryPoint, const std::shared_ptr<PluginRecord>& record) {
    PluginRecord* previous = currentPlugin();
    setCurrentPlugin(record.get());
    MStatus status = entryPoint(ObjectAccess::wrap(record));
    setCurrentPlugin(previous);
    return status;
}

// Removes whatever the plug-in still has registered: its code is about to go, and a callback
// or creator left behind would run into it. With `warn`, each leftover is reported.
void removeRegistrations(PluginRecord& record, bool warn) {
    auto warning = [&record, warn](const std::string& what) {
        if (warn)
            MGlobal::displayWarning(
                (record.name + ": unloaded with " + what + " still registered; removed").c_str());
    };
    for (const std::string& typeName : std::vector<std::string>(record.nodeTypes)) {
        warning("node type " + typeName);
        scene().deregisterType(typeName);
    }
    record.nodeTypes.clear();
    for (MCallbackId id : std::vector<MCallbackId>(record.callbackIds)) {
        warning("scene-message callback " + std::to_string(id));
        MMessage::removeCallback(id);
    }
    for (const void* callback : std::vector<const void*>(record.renderCallbacks)) {
        warning("a render callback");
        MRenderCallback::removeCallback(
            const_cast<MRenderCallback*>(static_cast<const MRenderCallback*>(callback)));
    }
}

PluginInfo infoOf(const PluginRecord& record) {
    PluginInfo info;
    info.name = record.name;
    info.path = record.path;
    info.apiVersion = record.apiVersion;
    info.vendor = record.vendor;
    info.version = record.version;
    info.nodeTypes = record.nodeTypes;
    info.callbackIds.assign(record.callbackIds.begin(), record.callbackIds.end());
    info.renderCallbackCount = static_cast<unsigned int>(record.renderCallbacks.size());
    return info;
}

}  // namespace

std::string loadPlugin(const std::string& path, std::string* error) {
    auto refuse = [&path, error](const std::string& reason) {
        report("loadPlugin: " + path + ": " + reason, error);
        return std::string();
    };
    // An absolute path: dlopen must open this very file, never search the library path.
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return refuse(std::strerror(errno));
    const std::string file = resolved;
    const std::string name = moduleName(file);
    for (const LoadedPlugin& plugin : plugins())
        if (plugin.record->path == file || plugin.record->name == name)
            return refuse("plug-in " + name + " is already loaded from " + plugin.record->path);

    // The version is read from the file before it is opened, so that no code built for another
    // host version ever runs in this one.
    const std::string hostVersion = MAYA_API_VERSION_TEXT(MAYA_API_VERSION);
    std::string moduleVersion;
    std::string problem;
    switch (readExportedString(file, "MApiVersion", moduleVersion, problem)) {
        case ExportedString::Unreadable:
            return refuse(problem);
        case ExportedString::NotExported:
            return refuse("does not export MApiVersion");
        case ExportedString::Found:
            break;
    }
    if (moduleVersion != hostVersion)
        return refuse("built for host API version " + moduleVersion +
                      ", this host's API version is " + hostVersion);

    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return refuse(std::string("cannot be opened: ") + dlerror());
    auto initialize = reinterpret_cast<EntryPoint>(dlsym(handle, initializeSymbol));
    auto uninitialize = reinterpret_cast<EntryPoint>(dlsym(handle, uninitializeSymbol));
    if (!initialize || !uninitialize) {
        dlclose(handle);
        return refuse(std::string("does not export ") +
                      (initialize ? "uninitializePlugin" : "initializePlugin"));
    }

    auto record = std::make_shared<PluginRecord>();
    record->name = name;
    record->path = file;
    record->apiVersion = moduleVersion;
    record->handle = handle;
    MStatus status = runEntryPoint(initialize, record);
    if (!status) {
        removeRegistrations(*record, false);
        dlclose(handle);
        return refuse(std::string("initializePlugin failed: ") + status.errorString().asChar());
    }
    plugins().push_back({record, uninitialize});
    return name;
}

bool linkPlugin(const std::string& name, EntryPoint initialize, EntryPoint uninitialize,
                std::string* error) {
    auto refuse = [&name, error](const std::string& reason) {
        report("linkPlugin: " + name + ": " + reason, error);
        return false;
    };
    if (findLoaded(name) != plugins().end()) return refuse("a plug-in of that name is loaded");
    auto record = std::make_shared<PluginRecord>();
    record->name = name;
    record->apiVersion = MAYA_API_VERSION_TEXT(MAYA_API_VERSION);
    MStatus status = runEntryPoint(initialize, record);
    if (!status) {
        removeRegistrations(*record, false);
        return refuse(std::string("initializePlugin failed: ") + status.errorString().asChar());
    }
    plugins().push_back({record, uninitialize});
    return true;
}

bool unloadPlugin(const std::string& name, std::string* error) {
    auto refuse = [&name, error](const std::string& reason) {
        report("unloadPlugin: " + name + ": " + reason, error);
        return false;
    };
    auto found = findLoaded(name);
    if (found == plugins().end()) return refuse("no plug-in of that name is loaded");
    std::shared_ptr<PluginRecord> record = found->record;
    for (const std::string& typeName : record->nodeTypes) {
        const size_t count = scene().nodeCountOfType(typeName);
        if (count > 0)
            return refuse("cannot unload while " + std::to_string(count) + " node(s) of type " +
                          typeName + " exist");
    }

    MStatus status = runEntryPoint(found->uninitialize, record);
    if (!status)
        return refuse(std::string("uninitializePlugin failed, the plug-in stays loaded: ") +
                      status.errorString().asChar());
    removeRegistrations(*record, true);
    forget(name);
    if (record->handle && dlclose(record->handle) != 0)
        MGlobal::displayWarning(("unloadPlugin: " + name + ": " + dlerror()).c_str());
    record->handle = nullptr;
    return true;
}

void unloadAllPlugins() {
    while (!plugins().empty()) {
        const std::shared_ptr<PluginRecord> record = plugins().back().record;
        std::vector<std::shared_ptr<Node>> doomed;
        for (const auto& node : scene().nodes())
            if (node->alive && std::find(record->nodeTypes.begin(), record->nodeTypes.end(),
                                         node->type->name) != record->nodeTypes.end())
                doomed.push_back(node);
        for (const auto& node : doomed)
            if (node->alive) scene().deleteNode(node);
        if (!unloadPlugin(record->name, nullptr)) {
            // Even a failing plug-in must not stop the others from unloading.
            removeRegistrations(*record, true);
            forget(record->name);
            if (record->handle) dlclose(record->handle);
        }
    }
}

std::vector<PluginInfo> loadedPlugins() {
    std::vector<PluginInfo> result;
    for (const LoadedPlugin& plugin : plugins()) result.push_back(infoOf(*plugin.record));
    return result;
}

bool findPlugin(const std::string& name, PluginInfo* info) {
    auto found = findLoaded(name);
    if (found == plugins().end()) return false;
    if (info) *info = infoOf(*found->record);
    return true;
}

}  // namespace host
