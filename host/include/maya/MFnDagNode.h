#ifndef INKLINE_HOST_MAYA_MFNDAGNODE_H
#define INKLINE_HOST_MAYA_MFNDAGNODE_H

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for DAG nodes: hierarchy, instances, paths and bounding box. Attached through a
// DAG path it also knows which instance it works on.
class OPENMAYA_EXPORT MFnDagNode : public MFnDependencyNode {
public:
    enum { kNextPos = 0xff };

    MFnDagNode();
    MFnDagNode(MObject& object, MStatus* ReturnStatus = nullptr);
    MFnDagNode(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnDagNode() override;

    MFn::Type type() const override;
    MStatus setObject(const MDagPath& path);
    MStatus setObject(MObject& object) override;
    MStatus setObject(const MObject& object) override;

    // Creates a node of the type under `parent`; with a null parent a shape gets a new
    // transform, which is returned, and a transform goes under the world.
    MObject create(const MTypeId& typeId, MObject& parent = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    MObject create(const MTypeId& typeId, const MString& name, MObject& parent = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    MObject create(const MString& type, MObject& parent = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    MObject create(const MString& type, const MString& name, MObject& parent = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);

    unsigned int parentCount(MStatus* ReturnStatus = nullptr) const;
    MObject parent(unsigned int index, MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    MStatus addChild(MObject& child, unsigned int index = kNextPos, bool keepExistingParents = false);
#else
    MStatus addChild(MObject& child, unsigned int index = kNextPos);
#endif
    MStatus removeChild(MObject& child);
    unsigned int childCount(MStatus* ReturnStatus = nullptr) const;
    MObject child(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    bool hasParent(const MObject& node, MStatus* ReturnStatus = nullptr) const;
    bool hasChild(const MObject& node, MStatus* ReturnStatus = nullptr) const;
    bool isChildOf(const MObject& node, MStatus* ReturnStatus = nullptr) const;
    bool isParentOf(const MObject& node, MStatus* ReturnStatus = nullptr) const;

    bool isInstanced(bool indirect = true, MStatus* ReturnStatus = nullptr) const;
    unsigned int instanceCount(bool total, MStatus* ReturnStatus = nullptr) const;
    bool isIntermediateObject(MStatus* ReturnStatus = nullptr) const;
    MStatus setIntermediateObject(bool isIntermediate);

    MStatus getPath(MDagPath& path);
    MStatus getAllPaths(MDagPathArray& paths);
    MDagPath dagPath(MStatus* ReturnStatus = nullptr) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr);
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;
    MMatrix transformationMatrix(MStatus* ReturnStatus = nullptr) const;

    // The node's bounding box in its own object space.
    MBoundingBox boundingBox(MStatus* ReturnStatus = nullptr) const;

private:
    // What getPath gives, for the const queries built on it.
    MStatus findPath(MDagPath& path) const;
    MDagPath path_;  // set when attached through a path
};

INKLINE_API_NAMESPACE_CLOSE

#endif
