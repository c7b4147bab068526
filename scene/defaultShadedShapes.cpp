/*
 * Lists the surface instances that no shader in `shaded` covers, by walking the whole scene and
 * keeping paths whose full name is new.
 */
#include "scene/defaultShadedShapes.h"

#include "base/hostCalls.h"

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MObject.h>
#include <maya/MString.h>

#include <string>
#include <unordered_set>

void getDefaultShadedShapes(const MDagPathArray& shaded, MDagPathArray& out) {
    // By full path, so that a large scene is not compared path by path.
    std::unordered_set<std::string> taken;
    for (unsigned int i = 0; i < shaded.length(); ++i)
        taken.insert(shaded[i].fullPathName().asChar());
    // kInvalid filters nothing out, so the three surface types are tested in the loop body.
    for (MItDependencyNodes it(MFn::kInvalid); !it.isDone(); it.next()) {
        MObject node = currentNode(it);
        if (!node.hasFn(MFn::kMesh) && !node.hasFn(MFn::kNurbsSurface) && !node.hasFn(MFn::kSubdiv))
            continue;
        MFnDagNode shape(node);
        MDagPathArray instances;
        shape.getAllPaths(instances);
        // A path from `shaded` is already in `taken`, so its insert fails and it is skipped.
        for (unsigned int i = 0; i < instances.length(); ++i)
            if (taken.insert(instances[i].fullPathName().asChar()).second) out.append(instances[i]);
    }
}
