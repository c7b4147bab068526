#ifndef INKLINE_HOST_MAYA_MFNDEPENDENCYNODE_H
#define INKLINE_HOST_MAYA_MFNDEPENDENCYNODE_H

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

class MPlugArray;
class MPxNode;

// Function set for any dependency node: name, type, attributes, plugs, connections.
class OPENMAYA_EXPORT MFnDependencyNode : public MFnBase {
public:
#if MAYA_API_VERSION >= 20220000
    enum MAttrClass { kLocalDynamicAttr = 1, kNormalAttr, kExtensionAttr, kInvalidAttr };
#else
    enum MAttrClass { kGlobalDynamicAttr = 1, kLocalDynamicAttr, kNormalAttr };
#endif

    MFnDependencyNode();
    MFnDependencyNode(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnDependencyNode() override;

    MFn::Type type() const override;

    MObject create(const MTypeId& typeId, MStatus* ReturnStatus = nullptr);
    MObject create(const MTypeId& typeId, const MString& name, MStatus* ReturnStatus = nullptr);
    MObject create(const MString& type, MStatus* ReturnStatus = nullptr);
    MObject create(const MString& type, const MString& name, MStatus* ReturnStatus = nullptr);

    MTypeId typeId(MStatus* ReturnStatus = nullptr) const;
    MString typeName(MStatus* ReturnStatus = nullptr) const;
    MString name(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    MString setName(const MString& name, bool createNamespace = false,
                    MStatus* ReturnStatus = nullptr);
#else
    MString setName(const MString& name, MStatus* ReturnStatus = nullptr);
#endif
#if MAYA_API_VERSION >= 20220000
    MString classification(MStatus* ReturnStatus = nullptr) const;
#endif
    static MString classification(const MString& nodeTypeName);

#if MAYA_API_VERSION >= 600
    MPlug findPlug(const MObject& attribute, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
#endif
    MPlug findPlug(const MString& attributeName, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
    // API 2022 asks which plug is meant: the networked one or a new one.
    INKLINE_API_DEPRECATED("say whether the networked plug is wanted")
    MPlug findPlug(const MObject& attribute, MStatus* ReturnStatus = nullptr) const;
    INKLINE_API_DEPRECATED("say whether the networked plug is wanted")
    MPlug findPlug(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;

    unsigned int attributeCount(MStatus* ReturnStatus = nullptr) const;
    MObject attribute(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MObject attribute(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    bool hasAttribute(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;
#endif
    MAttrClass attributeClass(const MObject& attribute, MStatus* ReturnStatus = nullptr) const;
    MStatus addAttribute(const MObject& attribute, MAttrClass type = kLocalDynamicAttr);
    MStatus removeAttribute(const MObject& attribute, MAttrClass type = kLocalDynamicAttr);

    MStatus getConnections(MPlugArray& array) const;
    // Null for a node that no plug-in implements; the host owns the returned object, so never
    // delete it.
    MPxNode* userNode(MStatus* ReturnStatus = nullptr) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
