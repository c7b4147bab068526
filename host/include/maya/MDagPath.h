#ifndef INKLINE_HOST_MAYA_MDAGPATH_H
#define INKLINE_HOST_MAYA_MDAGPATH_H

#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <memory>
#include <vector>

namespace host {
class Node;
struct DagPathAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

class MDagPathArray;

// A path from the world down to one DAG node: one instance of it when the node, or one of its
// ancestors, has several parents.
class OPENMAYA_EXPORT MDagPath {
public:
    MDagPath();
    MDagPath(const MDagPath& other);
    MDagPath& operator=(const MDagPath& other);
    virtual ~MDagPath();

    static MStatus getAPathTo(const MObject& node, MDagPath& path);
    static MStatus getAllPathsTo(const MObject& node, MDagPathArray& paths);

    bool hasFn(MFn::Type type, MStatus* status = nullptr) const;
    MFn::Type apiType(MStatus* status = nullptr) const;
    bool isValid(MStatus* status = nullptr) const;
    MObject node(MStatus* status = nullptr) const;
    MObject transform(MStatus* status = nullptr) const;
    unsigned int length(MStatus* status = nullptr) const;
    MStatus extendToShape();
#if MAYA_API_VERSION >= 600
    MStatus extendToShapeDirectlyBelow(unsigned int index);
#endif
    unsigned int childCount(MStatus* status = nullptr) const;
    MObject child(unsigned int index, MStatus* status = nullptr) const;
    MStatus push(const MObject& child);
    MStatus pop(unsigned int count = 1);
    unsigned int instanceNumber(MStatus* status = nullptr) const;
    bool isInstanced(MStatus* status = nullptr) const;
    MMatrix inclusiveMatrix(MStatus* status = nullptr) const;
    MMatrix exclusiveMatrix(MStatus* status = nullptr) const;
    MMatrix inclusiveMatrixInverse(MStatus* status = nullptr) const;
    MMatrix exclusiveMatrixInverse(MStatus* status = nullptr) const;
    MString fullPathName(MStatus* status = nullptr) const;
    MString partialPathName(MStatus* status = nullptr) const;

    bool operator==(const MDagPath& other) const;
#if MAYA_API_VERSION >= 20220000
    bool operator!=(const MDagPath& other) const;
#endif

private:
    // Nodes from the first node under the world down to the node of the path.
    std::vector<std::shared_ptr<host::Node>> nodes_;
    friend struct host::DagPathAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
