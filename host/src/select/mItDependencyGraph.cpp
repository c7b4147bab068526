/*
 * Walks the dependency graph from a root node, following connections in one direction and stopping
 * at nodes that match the filter. reset() rebuilds the walk's state, expand() puts a node's
 * neighbours on the frontier, and advance() takes steps from it until one matches or none is left.
 * The frontier is a stack for depth first and a queue otherwise, and the visited list keeps a node
 * from being returned twice, even in a cyclic graph. A returned node's neighbours are collected
 * only when next() leaves it, so prune() has to be called before that next().
 */
#include <maya/MItDependencyGraph.h>

#include "dg/node.h"
#include "dg/plugAccess.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace {

struct Neighbour {
    std::shared_ptr<host::Node> node;
    host::PlugRef plug;  // the neighbour's end of the connection
    // The sort key in neighbours(), which does not rely on the order in which the node's
    // connection containers iterate.
    unsigned long serial;
};

// The nodes connected to `node` in the walk's direction, in the order the connections were
// made, each once.
std::vector<Neighbour> neighbours(const host::Node& node, bool downstream) {
    std::vector<Neighbour> found;
    auto collect = [&](const host::Node::Connection& connection) {
        if (connection.other.node && connection.other.node->alive)
            found.push_back({connection.other.node, connection.other, connection.serial});
    };
    if (downstream)
        for (const auto& [key, connection] : node.outgoing) collect(connection);
    else
        for (const auto& [key, connection] : node.incoming) collect(connection);
    std::sort(found.begin(), found.end(),
              [](const Neighbour& a, const Neighbour& b) { return a.serial < b.serial; });
    // A shading group has thousands of members: each is checked against those kept in one step.
    std::vector<Neighbour> unique;
    // Because the list is already sorted, a node connected more than once keeps its earliest
    // connection: of serials 4 and 9 to the same node, 4 stays and its plug goes into the step.
    std::unordered_set<const host::Node*> kept;
    for (auto& neighbour : found)
        if (kept.insert(neighbour.node.get()).second) unique.push_back(std::move(neighbour));
    return unique;
}

// The nodes a walk has reached, kept in address order, so that a walk through thousands of
// nodes looks each up by halving instead of going over all it has seen.
bool reached(const std::vector<const void*>& visited, const void* node) {
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise. The comparison must be the same one markReached() inserts by.
    return std::binary_search(visited.begin(), visited.end(), node, std::less<const void*>());
}

// Notes a node as reached; false if it already was.
bool markReached(std::vector<const void*>& visited, const void* node) {
    auto place = std::lower_bound(visited.begin(), visited.end(), node, std::less<const void*>());
    if (place != visited.end() && *place == node) return false;
    // Inserting at the lower bound keeps the list sorted; appending would break the binary
    // searches here and in reached().
    visited.insert(place, node);
    return true;
}

}  // namespace

MItDependencyGraph::MItDependencyGraph(MObject& rootNode, MFn::Type filter, Direction direction,
                                       Traversal traversal, Level level, MStatus* ReturnStatus) {
    MStatus status = resetTo(rootNode, filter, direction, traversal, level);
    if (ReturnStatus) *ReturnStatus = status;
}

MItDependencyGraph::MItDependencyGraph(MPlug& rootPlug, MFn::Type filter, Direction direction,
                                       Traversal traversal, Level level, MStatus* ReturnStatus) {
    MObject node = rootPlug.node();
    MStatus status = resetTo(node, filter, direction, traversal, level);
    if (ReturnStatus) *ReturnStatus = status;
}

MItDependencyGraph::~MItDependencyGraph() = default;

MStatus MItDependencyGraph::resetTo(MObject& rootNode, MFn::Type filter, Direction direction,
                                    Traversal traversal, Level level) {
    root_ = rootNode;
    filter_ = filter;
    direction_ = direction;
    traversal_ = traversal;
    level_ = level;
    // A root that is not a live node leaves the iterator done, so next() fails instead of
    // continuing an earlier walk.
    if (!host::ObjectAccess::as<host::Node>(root_)) {
        done_ = true;
        return MS::kInvalidParameter;
    }
    return reset();
}

// Success means only that the root is valid. When neither it nor anything reachable matches, the
// walk is already done, so callers still need isDone().
MStatus MItDependencyGraph::reset() {
    frontier_.clear();
    queueHead_ = 0;
    visited_.clear();
    currentPruned_ = false;
    auto root = host::ObjectAccess::as<host::Node>(root_);
    if (!root) {
        done_ = true;
        return MS::kInvalidParameter;
    }
    done_ = false;
    // The root was not reached through a connection, so its step carries an empty plug.
    current_ = Step{root_, MPlug()};
    // Marked before any expansion, so a cycle leading back to the root does not return it again.
    markReached(visited_, root.get());
    // The root is always walked through, whether it matches or not.
    if (!matches(root_)) {
        expand(current_);
        // False because the root was expanded just above; expanding it again would put its
        // neighbours on the frontier twice.
        advance(false);
    }
    return MS::kSuccess;
}

bool MItDependencyGraph::matches(const MObject& node) const {
    // kInvalid stands for no filter: every node matches.
    return filter_ == MFn::kInvalid || node.hasFn(filter_);
}

void MItDependencyGraph::expand(const Step& step) {
    auto node = host::ObjectAccess::as<host::Node>(step.node);
    if (!node) return;
    auto next = neighbours(*node, direction_ == kDownstream);
    std::vector<Step> steps;
    for (auto& neighbour : next) {
        if (reached(visited_, neighbour.node.get())) continue;
        // Breadth first marks a node when it is queued, so if A and B both lead to C, C is queued
        // once, with the plug found through A. Depth first marks on popping instead, since a
        // deeper path may reach the node sooner.
        if (traversal_ == kBreadthFirst) markReached(visited_, neighbour.node.get());
        steps.push_back(
            Step{host::ObjectAccess::wrap(neighbour.node), host::PlugAccess::wrap(neighbour.plug)});
    }
    // If the root connects to A, then B, the stack becomes B, A, and A's whole branch is walked
    // before B is popped.
    if (traversal_ == kDepthFirst) {
        // A stack: push in reverse so the first connection is walked first.
        frontier_.insert(frontier_.end(), steps.rbegin(), steps.rend());
    } else {
        frontier_.insert(frontier_.end(), steps.begin(), steps.end());
    }
}

void MItDependencyGraph::advance(bool expandCurrent) {
    // Prune applies to the current node alone: its neighbours are not added, but steps already on
    // the frontier stay and may reach them by another path.
    if (expandCurrent && !currentPruned_) expand(current_);
    currentPruned_ = false;
    while (true) {
        Step step;
        if (traversal_ == kDepthFirst) {
            if (frontier_.empty()) break;
            step = frontier_.back();
            frontier_.pop_back();
            const void* raw = host::ObjectAccess::get(step.node).get();
            // A node can be on the stack several times. With root to A and B, and A to B, B is
            // pushed twice; the second pop is dropped here.
            if (!markReached(visited_, raw)) continue;
        } else {
            if (queueHead_ >= frontier_.size()) break;
            // The head index moves on without erasing, so entries already taken stay in the
            // frontier until reset() clears it.
            step = frontier_[queueHead_++];
        }
        // Nodes deleted since they joined the frontier are passed over.
        if (!host::ObjectAccess::as<host::Node>(step.node)) continue;
        if (matches(step.node)) {
            current_ = step;
            return;
        }
        // A node that fails the filter is walked through without being returned, unless pruning on
        // the filter ends its branch here.
        if (!pruneOnFilter_) expand(step);
    }
    done_ = true;
    current_ = Step();
}

MObject MItDependencyGraph::rootNode(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return root_;
}

MObject MItDependencyGraph::thisNode(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = done_ ? MS::kFailure : MS::kSuccess;
    return done_ ? MObject() : current_.node;
}

#if MAYA_API_VERSION >= 20220000
MObject MItDependencyGraph::currentItem(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = done_ ? MS::kFailure : MS::kSuccess;
    return done_ ? MObject() : current_.node;
}
#endif

MPlug MItDependencyGraph::thisPlug(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = done_ ? MS::kFailure : MS::kSuccess;
    return done_ ? MPlug() : current_.plug;
}

MStatus MItDependencyGraph::next() {
    if (done_) return MS::kFailure;
    advance(true);
    return MS::kSuccess;
}

bool MItDependencyGraph::isDone(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return done_;
}

MStatus MItDependencyGraph::prune() {
    if (done_) return MS::kFailure;
    currentPruned_ = true;
    return MS::kSuccess;
}

// Changing how the walk is pruned starts it again from the root, so the setting applies to the
// whole walk, including the step the constructor already took.
MStatus MItDependencyGraph::enablePruningOnFilter() {
    pruneOnFilter_ = true;
    return reset();
}

MStatus MItDependencyGraph::disablePruningOnFilter() {
    pruneOnFilter_ = false;
    return reset();
}

bool MItDependencyGraph::isPruningOnFilter(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return pruneOnFilter_;
}

MFn::Type MItDependencyGraph::currentFilter(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return filter_;
}

MStatus MItDependencyGraph::setCurrentFilter(MFn::Type filter) {
    filter_ = filter;
    // Matches are decided as the walk advances, so a new filter needs a fresh start from the root.
    return reset();
}

MItDependencyGraph::Direction MItDependencyGraph::currentDirection(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return direction_;
}

MItDependencyGraph::Traversal MItDependencyGraph::currentTraversal(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return traversal_;
}

MItDependencyGraph::Level MItDependencyGraph::currentLevel(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return level_;
}
