#ifndef INKLINE_HOST_MAYA_MITDEPENDENCYNODES_H
#define INKLINE_HOST_MAYA_MITDEPENDENCYNODES_H

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

INKLINE_API_NAMESPACE_OPEN

// Walks every node of the scene in creation order, optionally only those of one type (and
// types derived from it).
class OPENMAYA_EXPORT MItDependencyNodes {
public:
    MItDependencyNodes(MFn::Type filter = MFn::kInvalid, MStatus* ReturnStatus = nullptr);
    virtual ~MItDependencyNodes();

    MStatus reset(MFn::Type filter = MFn::kInvalid);
    INKLINE_API_DEPRECATED("use thisNode")
    MObject item(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 700
    // The same as item(); the API has it from version 7.0 only.
    MObject thisNode(MStatus* ReturnStatus = nullptr) const;
#endif
    MStatus next();
    bool isDone(MStatus* ReturnStatus = nullptr) const;

private:
    void skipToMatch();
    MFn::Type filter_;
    std::vector<MObject> nodes_;  // snapshot of the scene's nodes when the walk started
    size_t position_ = 0;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
