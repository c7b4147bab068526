#ifndef INKLINE_HOST_MAYA_MITDEPENDENCYGRAPH_H
#define INKLINE_HOST_MAYA_MITDEPENDENCYGRAPH_H

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

INKLINE_API_NAMESPACE_OPEN

// Walks the dependency graph from a root node along connections, upstream or downstream,
// depth or breadth first, returning the nodes that match a type filter. Each node is visited
// once. With pruning on filter, the walk does not go on beyond nodes that do not match;
// prune() stops it beyond the current node.
class OPENMAYA_EXPORT MItDependencyGraph {
public:
    enum Direction { kDownstream, kUpstream };
    enum Traversal { kDepthFirst, kBreadthFirst };
    enum Level { kNodeLevel, kPlugLevel };

    MItDependencyGraph(MObject& rootNode, MFn::Type filter = MFn::kInvalid,
                       Direction direction = kDownstream, Traversal traversal = kDepthFirst,
                       Level level = kNodeLevel, MStatus* ReturnStatus = nullptr);
    MItDependencyGraph(MPlug& rootPlug, MFn::Type filter = MFn::kInvalid,
                       Direction direction = kDownstream, Traversal traversal = kDepthFirst,
                       Level level = kNodeLevel, MStatus* ReturnStatus = nullptr);
    virtual ~MItDependencyGraph();

    MStatus reset();
    MStatus resetTo(MObject& rootNode, MFn::Type filter = MFn::kInvalid,
                    Direction direction = kDownstream, Traversal traversal = kDepthFirst,
                    Level level = kNodeLevel);
    MObject rootNode(MStatus* ReturnStatus = nullptr) const;
    INKLINE_API_DEPRECATED("use currentItem")
    MObject thisNode(MStatus* ReturnStatus = nullptr);
#if MAYA_API_VERSION >= 20220000
    MObject currentItem(MStatus* ReturnStatus = nullptr) const;
#endif
    MPlug thisPlug(MStatus* ReturnStatus = nullptr) const;
    MStatus next();
    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus prune();

    MStatus enablePruningOnFilter();
    MStatus disablePruningOnFilter();
    bool isPruningOnFilter(MStatus* ReturnStatus = nullptr) const;
    MFn::Type currentFilter(MStatus* ReturnStatus = nullptr) const;
    MStatus setCurrentFilter(MFn::Type filter);
    Direction currentDirection(MStatus* ReturnStatus = nullptr) const;
    Traversal currentTraversal(MStatus* ReturnStatus = nullptr) const;
    Level currentLevel(MStatus* ReturnStatus = nullptr) const;

private:
    struct Step {
        MObject node;
        MPlug plug;  // the plug through which the node was reached (null for the root)
    };
    // Moves to the next node that the walk returns, expanding the frontier as it goes.
    void advance(bool expandCurrent);
    void expand(const Step& step);
    bool matches(const MObject& node) const;

    MObject root_;
    MFn::Type filter_;
    Direction direction_;
    Traversal traversal_;
    Level level_;
    bool pruneOnFilter_ = true;
    std::vector<Step> frontier_;       // stack (depth first) or queue (breadth first)
    size_t queueHead_ = 0;
    std::vector<const void*> visited_;  // nodes already reached
    Step current_;
    bool done_ = true;
    bool currentPruned_ = false;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
