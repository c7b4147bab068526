/*
 * Finds nodes by name, type or connection, and deletes DAG nodes. Listing the shaded instances
 * chains four of these functions: getShaderNodes gives the roots, getDownstreamShadingEngines
 * follows each to its engines, getUpstreamShapes goes back from an engine to its shapes, and
 * getInstancePath turns a shape and an instance number into a path. They share no state, so each
 * call sees the scene as it is then.
 */
#include "scene/dgQueries.h"

#include "base/hostCalls.h"
#include "base/nodeTypeIds.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyGraph.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MSelectionList.h>
#include <maya/MTypeId.h>

#include <string>
#include <unordered_set>

MStatus getNodeByName(MString name, MObject& out) {
    MSelectionList list;
    // A name that matches nothing leaves the list empty, which the length test below turns into a
    // failure.
    list.add(name);
    if (list.length() == 0) return MStatus::kFailure;
    list.getDependNode(0, out);
    return MStatus::kSuccess;
}

void deleteDagNode(const MDagPath& path) {
    if (!path.isValid()) return;
    MStatus status;
    MObject shape = path.node();
    MFnDagNode node(shape, &status);
    if (!status) return;
    // A shape is replaced by its first parent, so that no empty transform is left behind; a
    // transform is deleted as it is.
    if (node.typeName() != "transform") status = node.setObject(node.parent(0));
    if (!status) return;
    MObject target = node.object();
    MGlobal::deleteNode(target);
}

void deleteDagNodes(MDagPathArray& paths) {
    for (unsigned int i = 0; i < paths.length(); ++i) deleteDagNode(paths[i]);
    paths.clear();
}

MObjectArray getDownstreamShadingEngines(MObject root) {
    MObjectArray engines;
    MStatus status;
    MItDependencyGraph it(root, MFn::kShadingEngine, MItDependencyGraph::kDownstream,
                          MItDependencyGraph::kDepthFirst, MItDependencyGraph::kNodeLevel, &status);
    if (!status) return engines;
    // The walk passes through nodes of other types, so an engine is found however many nodes lie
    // between it and the root.
    it.disablePruningOnFilter();
    for (; !it.isDone(); it.next()) engines.append(currentNode(it));
    return engines;
}

void getUpstreamShapes(MObject shadingEngine, MObjectArray& out) {
    MObjectArray found;
    MItDependencyGraph it(shadingEngine, MFn::kShape, MItDependencyGraph::kUpstream,
                          MItDependencyGraph::kBreadthFirst, MItDependencyGraph::kNodeLevel);
    // Here a node that is not a shape ends its branch, which keeps the result to shapes connected
    // directly to the engine.
    it.enablePruningOnFilter();
    for (; !it.isDone(); it.next()) {
        found.append(currentNode(it));
        // Never upstream of a shape, into its construction history.
        it.prune();
    }
    // Listed once each, looked up by name: comparing every pair made a group of thousands of
    // shapes cost the square of their number.
    out.clear();
    std::unordered_set<std::string> listed;
    for (unsigned int i = 0; i < found.length(); ++i) {
        MObject node = found[i];
        MStatus isDag;
        MFnDagNode dagNode(node, &isDag);
        // Shapes under different parents may share a short name, so DAG nodes are told apart by
        // full path.
        const MString key = isDag ? dagNode.fullPathName() : MFnDependencyNode(node).name();
        if (listed.insert(key.asChar()).second) out.append(node);
    }
}

MObjectArray getShaderNodes() {
    MObjectArray shaders;
    for (MItDependencyNodes it(MFn::kPluginDependNode); !it.isDone(); it.next()) {
        MObject node = currentNode(it);
        // The iterator gives the nodes of every plug-in; the type id picks out this one's.
        if (MFnDependencyNode(node).typeId() == MTypeId(inklineShaderTypeId)) shaders.append(node);
    }
    return shaders;
}

MDagPath getInstancePath(MFnDagNode& shape, unsigned int instanceNumber) {
    MDagPathArray paths;
    shape.getAllPaths(paths);
    MDagPath found;
    for (unsigned int i = 0; i < paths.length(); ++i)
        if (paths[i].instanceNumber() == instanceNumber) found = paths[i];
    return found;
}
