/*
 * Attaches to a dependency node, or creates one, and then reads its identity, edits its attributes
 * and reaches its plugs. Constructing the set over an object or calling create() comes first,
 * since the other non-static methods act on the attached node. Lookups such as findPlug() report
 * errors through the optional ReturnStatus, while addAttribute(), removeAttribute() and
 * getConnections() return the MStatus itself.
 */
#ifndef INKLINE_HOST_MAYA_MFNDEPENDENCYNODE_H
#define INKLINE_HOST_MAYA_MFNDEPENDENCYNODE_H

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

class MPlugArray;
class MPxNode;

// Function set for any dependency node: name, type, attributes, plugs, connections.
class OPENMAYA_EXPORT MFnDependencyNode : public MFnBase {
public:
    // Counts from 1, so 0 names no class; kInvalidAttr is 4.
    enum MAttrClass { kLocalDynamicAttr = 1, kNormalAttr, kExtensionAttr, kInvalidAttr };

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
    // A status pointer must go third: passed second, it converts to bool, turns createNamespace on
    // and leaves the status unset. The returned name can differ from the one asked for, since the
    // host keeps node names unique.
    MString setName(const MString& name, bool createNamespace = false,
                    MStatus* ReturnStatus = nullptr);
    MString classification(MStatus* ReturnStatus = nullptr) const;
    static MString classification(const MString& nodeTypeName);

    MPlug findPlug(const MObject& attribute, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
    MPlug findPlug(const MString& attributeName, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = nullptr) const;
    // Passing &status as the second argument picks this form, because MStatus* matches exactly and
    // beats the pointer-to-bool conversion; a literal 0 there is ambiguous.
    MPlug findPlug(const MObject& attribute, MStatus* ReturnStatus = nullptr) const;
    MPlug findPlug(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;

    unsigned int attributeCount(MStatus* ReturnStatus = nullptr) const;
    MObject attribute(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MObject attribute(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;
    bool hasAttribute(const MString& attributeName, MStatus* ReturnStatus = nullptr) const;
    MAttrClass attributeClass(const MObject& attribute, MStatus* ReturnStatus = nullptr) const;
    MStatus addAttribute(const MObject& attribute, MAttrClass type = kLocalDynamicAttr);
    MStatus removeAttribute(const MObject& attribute, MAttrClass type = kLocalDynamicAttr);

    MStatus getConnections(MPlugArray& array) const;
    // Null for a node that no plug-in implements; the host owns the returned object, so never
    // delete it.
    MPxNode* userNode(MStatus* ReturnStatus = nullptr) const;
};

#endif
