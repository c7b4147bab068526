#ifndef INKLINE_HOST_MAYA_MFNPLUGIN_H
#define INKLINE_HOST_MAYA_MFNPLUGIN_H

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

// The API version a plug-in module is built against, read by the host's loader. It is defined
// in the one source file of a module that includes this header, with the module's default
// visibility, as the host's headers define it.
#ifndef MNoVersionString
extern "C" {
char MApiVersion[] = MAYA_API_VERSION_TEXT(MAYA_API_VERSION);
}
#endif

INKLINE_API_NAMESPACE_OPEN

// Function set for the plug-in object the host passes to initializePlugin and
// uninitializePlugin: registers and deregisters what the plug-in adds to the host.
class OPENMAYA_EXPORT MFnPlugin : public MFnBase {
public:
    MFnPlugin();
    MFnPlugin(MObject& object, const char* vendor = "Unknown", const char* version = "Unknown",
              const char* requiredApiVersion = "Any", MStatus* ReturnStatus = nullptr);
    ~MFnPlugin() override;

    MFn::Type type() const override;

    MString vendor(MStatus* ReturnStatus = nullptr) const;
    MString version(MStatus* ReturnStatus = nullptr) const;
    MString apiVersion(MStatus* ReturnStatus = nullptr) const;
    MString name(MStatus* ReturnStatus = nullptr) const;
    MString loadPath(MStatus* ReturnStatus = nullptr) const;

    MStatus registerNode(const MString& typeName, const MTypeId& typeId,
                         MCreatorFunction creatorFunction, MInitializeFunction initFunction,
                         MPxNode::Type type = MPxNode::kDependNode,
                         const MString* classification = nullptr);
    MStatus deregisterNode(const MTypeId& typeId);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
