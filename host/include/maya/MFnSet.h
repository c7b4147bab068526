#ifndef INKLINE_HOST_MAYA_MFNSET_H
#define INKLINE_HOST_MAYA_MFNSET_H

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for sets (object sets and shading engines). DAG members are whole instances or
// faces of them (object groups); other nodes join as dependency-node members.
class OPENMAYA_EXPORT MFnSet : public MFnDependencyNode {
public:
    enum Restriction {
        kNone,
        kVerticesOnly,
        kEdgesOnly,
        kFacetsOnly,
        kEditPointsOnly,
        kRenderableOnly
    };

    MFnSet();
    MFnSet(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnSet() override;

    MFn::Type type() const override;

    // Makes an objectSet holding the members and attaches to it.
    MObject create(const MSelectionList& members, Restriction restriction = kNone,
                   MStatus* ReturnStatus = nullptr);
    MStatus addMember(const MObject& object);
    MStatus addMember(const MDagPath& object, const MObject& component = MObject::kNullObj);
    MStatus addMembers(const MSelectionList& list);
    MStatus removeMember(const MObject& object);
    MStatus removeMember(const MDagPath& object, const MObject& component);
    MStatus clear();
    // The members: instance paths, paths with their face components, and other nodes.
    MStatus getMembers(MSelectionList& members, bool flatten) const;
    // Whole-instance membership, or with a face component, that every face is in the set.
    bool isMember(const MDagPath& object, const MObject& component = MObject::kNullObj,
                  MStatus* ReturnStatus = nullptr) const;
    bool isMember(const MObject& object, MStatus* ReturnStatus = nullptr) const;
    Restriction restriction(MStatus* ReturnStatus = nullptr) const;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
