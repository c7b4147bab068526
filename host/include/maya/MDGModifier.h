#ifndef INKLINE_HOST_MAYA_MDGMODIFIER_H
#define INKLINE_HOST_MAYA_MDGMODIFIER_H

#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

#include <functional>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// Queues changes to the dependency graph (connections, deletions, creations, renames) and
// carries them out in order on doIt.
class OPENMAYA_EXPORT MDGModifier {
public:
    MDGModifier();
    virtual ~MDGModifier();

    MObject createNode(const MTypeId& typeId, MStatus* ReturnStatus = nullptr);
    MObject createNode(const MString& type, MStatus* ReturnStatus = nullptr);
    MStatus deleteNode(const MObject& node);
    MStatus renameNode(const MObject& node, const MString& newName);
    MStatus connect(const MObject& sourceNode, const MObject& sourceAttr,
                    const MObject& destNode, const MObject& destAttr);
    MStatus disconnect(const MObject& sourceNode, const MObject& sourceAttr,
                       const MObject& destNode, const MObject& destAttr);
    MStatus connect(const MPlug& source, const MPlug& dest);
    MStatus disconnect(const MPlug& source, const MPlug& dest);
#if MAYA_API_VERSION >= 20220000
    MStatus newPlugValueInt(const MPlug& plug, int value);
    MStatus newPlugValueFloat(const MPlug& plug, float value);
    MStatus newPlugValueDouble(const MPlug& plug, double value);
    MStatus newPlugValueBool(const MPlug& plug, bool value);
    MStatus newPlugValueString(const MPlug& plug, const MString& value);
#endif

    // Carries out the queued changes in order. Fails if any of them failed; the others still
    // happen.
    MStatus doIt();

private:
    std::vector<std::function<MStatus()>> operations_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
