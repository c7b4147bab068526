#ifndef INKLINE_SCENE_DGQUERIES_H
#define INKLINE_SCENE_DGQUERIES_H

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

// Stateless look-ups and walks over the dependency graph and the DAG.

// The first node the name names (a name, path or pattern); `out` is untouched on failure.
MStatus getNodeByName(MString name, MObject& out);

// Deletes a transform, or the first parent transform of a shape, with everything below it.
// Does nothing for an invalid path.
void deleteDagNode(const MDagPath& path);
// Deletes each path's node as deleteDagNode does, then empties the array.
void deleteDagNodes(MDagPathArray& paths);

// The shading engines downstream of a node, in depth-first order; the node itself counts.
MObjectArray getDownstreamShadingEngines(MObject root);
// The shapes directly upstream of a shading engine, each once, in order of discovery.
void getUpstreamShapes(MObject shadingEngine, MObjectArray& out);
// Every inklineShader node of the scene.
MObjectArray getShaderNodes();
// The last of the shape's paths with the given instance number, or an invalid path. The
// function set is taken by reference: a copy would share the host's own state with it.
MDagPath getInstancePath(MFnDagNode& shape, unsigned int instanceNumber);

#endif
