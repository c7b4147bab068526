/*
 * Walks the scene's nodes over a list that reset copies, so nodes created later stay out until the
 * next reset. The constructor, reset and next all finish in skipToMatch, which leaves position_ on
 * a live node that passes the filter or at the end of the list.
 */
#include <maya/MItDependencyNodes.h>

#include "dg/scene.h"

MItDependencyNodes::MItDependencyNodes(MFn::Type filter, MStatus* ReturnStatus) {
    MStatus status = reset(filter);
    if (ReturnStatus) *ReturnStatus = status;
}

MItDependencyNodes::~MItDependencyNodes() = default;

MStatus MItDependencyNodes::reset(MFn::Type filter) {
    filter_ = filter;
    nodes_.clear();
    for (const auto& node : host::scene().nodes()) nodes_.push_back(host::ObjectAccess::wrap(node));
    position_ = 0;
    skipToMatch();
    return MS::kSuccess;
}

void MItDependencyNodes::skipToMatch() {
    // Nodes deleted during the walk are passed over.
    while (position_ < nodes_.size()) {
        const MObject& node = nodes_[position_];
        // A filter of kInvalid lets any live node through.
        if (host::ObjectAccess::get(node)->isAlive() &&
            (filter_ == MFn::kInvalid || node.hasFn(filter_)))
            return;
        ++position_;
    }
}

MObject MItDependencyNodes::item(MStatus* ReturnStatus) const {
    const bool valid = position_ < nodes_.size();
    if (ReturnStatus) *ReturnStatus = valid ? MS::kSuccess : MS::kFailure;
    return valid ? nodes_[position_] : MObject();
}

#if MAYA_API_VERSION >= 700
MObject MItDependencyNodes::thisNode(MStatus* ReturnStatus) const { return item(ReturnStatus); }
#endif

MStatus MItDependencyNodes::next() {
    // The step that reaches the end still succeeds and only a further one fails, so loops must
    // stop on isDone.
    if (position_ >= nodes_.size()) return MS::kFailure;
    ++position_;
    skipToMatch();
    return MS::kSuccess;
}

bool MItDependencyNodes::isDone(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return position_ >= nodes_.size();
}
