// The host library is not a plug-in module: it exports no API version string of its own.
#define MNoVersionString
#include <maya/MFnPlugin.h>

#include "dg/attribute.h"
#include "dg/scene.h"
#include "plugins/pluginRecord.h"

#include <maya/MGlobal.h>

#include <algorithm>

namespace {

// The result is a borrowed pointer, so something else has to keep the record alive while it is in
// use. It is null when the object is not a plug-in record.
host::PluginRecord* recordOf(const MObject& object) {
    return host::ObjectAccess::as<host::PluginRecord>(object).get();
}

// The host base type and function-set type of each plug-in node kind the stand-in supports.
bool kindOf(MPxNode::Type kind, std::string& baseName, MFn::Type& apiType) {
    switch (kind) {
        case MPxNode::kDependNode:
            baseName = "dependNode";
            apiType = MFn::kPluginDependNode;
            return true;
        case MPxNode::kLocatorNode:
            baseName = "locator";
            apiType = MFn::kPluginLocatorNode;
            return true;
        default:
            return false;
    }
}

}  // namespace

MFnPlugin::MFnPlugin() = default;

MFnPlugin::MFnPlugin(MObject& object, const char* vendor, const char* version,
                     const char* requiredApiVersion, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    host::PluginRecord* record = status ? recordOf(object) : nullptr;
    // A record that cannot be found replaces whatever attach() returned with kInvalidParameter,
    // and the caller's texts are then not stored anywhere.
    if (!record) status = MS::kInvalidParameter;
    if (record) {
        // std::string cannot be built from a null pointer, so missing texts are stored as empty.
        record->vendor = vendor ? vendor : "";
        record->version = version ? version : "";
        record->requiredApiVersion = requiredApiVersion ? requiredApiVersion : "";
    }
    if (ReturnStatus) *ReturnStatus = status;
}

MFnPlugin::~MFnPlugin() = default;

MFn::Type MFnPlugin::type() const { return MFn::kBase; }

MString MFnPlugin::vendor(MStatus* ReturnStatus) const {
    host::PluginRecord* record = recordOf(object_);
    if (ReturnStatus) *ReturnStatus = record ? MS::kSuccess : MS::kFailure;
    return record ? MString(record->vendor.c_str()) : MString();
}

MString MFnPlugin::version(MStatus* ReturnStatus) const {
    host::PluginRecord* record = recordOf(object_);
    if (ReturnStatus) *ReturnStatus = record ? MS::kSuccess : MS::kFailure;
    return record ? MString(record->version.c_str()) : MString();
}

MString MFnPlugin::apiVersion(MStatus* ReturnStatus) const {
    host::PluginRecord* record = recordOf(object_);
    if (ReturnStatus) *ReturnStatus = record ? MS::kSuccess : MS::kFailure;
    return record ? MString(record->apiVersion.c_str()) : MString();
}

MString MFnPlugin::name(MStatus* ReturnStatus) const {
    host::PluginRecord* record = recordOf(object_);
    if (ReturnStatus) *ReturnStatus = record ? MS::kSuccess : MS::kFailure;
    return record ? MString(record->name.c_str()) : MString();
}

MString MFnPlugin::loadPath(MStatus* ReturnStatus) const {
    host::PluginRecord* record = recordOf(object_);
    if (ReturnStatus) *ReturnStatus = record ? MS::kSuccess : MS::kFailure;
    if (!record) return MString();
    // Cuts the file name off: plugins/a/b.so gives plugins/a, and a bare b.so gives ".". Only
    // forward slashes count as separators.
    const auto slash = record->path.find_last_of('/');
    return MString(slash == std::string::npos ? "." : record->path.substr(0, slash).c_str());
}

// Checks come first, then the type is built from its base, filled in by the plug-in's initializer
// and registered last. The record lists the type only once registration has worked, so a failed
// call leaves no entry there.
MStatus MFnPlugin::registerNode(const MString& typeName, const MTypeId& typeId,
                                MCreatorFunction creatorFunction,
                                MInitializeFunction initFunction, MPxNode::Type type,
                                const MString* classification) {
    host::PluginRecord* record = recordOf(object_);
    host::Scene& scene = host::scene();
    auto fail = [&](const MString& why) {
        MGlobal::displayError(MString("Failed to register node ") + typeName + ": " + why);
        return MStatus(MS::kFailure);
    };
    if (!record) return fail("no plug-in object");
    if (!creatorFunction || !initFunction) return fail("missing creator or initializer");
    if (typeName.length() == 0) return fail("empty type name");
    // Both keys must be free, since types are looked up by name and by id.
    if (scene.findType(typeName.asChar())) return fail("the type name is already registered");
    if (scene.findType(typeId.id())) return fail("the type id is already registered");
    std::string baseName;
    MFn::Type apiType = MFn::kInvalid;
    if (!kindOf(type, baseName, apiType)) return fail("unsupported node kind");

    auto base = scene.findType(baseName);
    auto nodeType = std::make_shared<host::NodeType>();
    nodeType->name = typeName.asChar();
    nodeType->typeId = typeId.id();
    nodeType->apiType = apiType;
    nodeType->kind = type == MPxNode::kLocatorNode ? host::NodeKind::PluginLocator
                                                   : host::NodeKind::PluginDepend;
    nodeType->isDag = base->isDag;
    nodeType->isShape = base->isShape;
    nodeType->base = base.get();
    // Copying the base's list puts the inherited attributes first; the clean-up after a failure
    // depends on that order.
    nodeType->attributes = base->attributes;
    nodeType->classification = classification ? classification->asChar() : "";
    nodeType->plugin = record;
    // The cast is unchecked, so the pointer a creator returns has to be that of an MPxNode.
    nodeType->creator = [creatorFunction] { return static_cast<MPxNode*>(creatorFunction()); };

    // The initializer takes no arguments, so this shared pointer is how the type under
    // construction can be reached while it runs. It is cleared right after, before the outcome is
    // acted on.
    scene.initializingType = nodeType.get();
    const MStatus initialized = initFunction();
    scene.initializingType = nullptr;
    const MStatus registered = initialized ? scene.registerType(nodeType) : MStatus(MS::kFailure);
    // Clean-up starts at the base's count: with 4 inherited attributes and 6 in all, only those at
    // positions 4 and 5 are released, as the first four still belong to the base.
    if (!registered) {
        // The attributes made for a type that never came to be belong to nothing.
        for (size_t i = base->attributes.size(); i < nodeType->attributes.size(); ++i)
            host::releaseAttribute(*nodeType->attributes[i]);
        return fail(initialized ? "the host refused the type" : "its initializer failed");
    }
    record->nodeTypes.push_back(nodeType->name);
    return MS::kSuccess;
}

MStatus MFnPlugin::deregisterNode(const MTypeId& typeId) {
    host::PluginRecord* record = recordOf(object_);
    host::Scene& scene = host::scene();
    auto type = scene.findType(typeId.id());
    // A plug-in may remove only types it registered itself; a type owned by another plug-in is
    // refused here.
    if (!record || !type || type->plugin != record) return MS::kInvalidParameter;
    // Existing nodes still depend on their type, so it has to stay until the last one is gone.
    if (scene.nodeCountOfType(type->name) > 0) {
        MGlobal::displayError(MString("Cannot deregister node type ") + type->name.c_str() +
                              ": nodes of this type exist");
        return MS::kFailure;
    }
    // The name is copied first because the record's list still needs it once the type has been
    // deregistered.
    const std::string name = type->name;
    const MStatus status = scene.deregisterType(name);
    if (status) {
        auto& names = record->nodeTypes;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
    }
    return status;
}
