#include "edges/edgeDetector.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "base/nodeTypeIds.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlugArray.h>
#include <maya/MTypeId.h>

namespace {

// True when the shading group's surface shader is an outline shader: its faces are that
// shader's to outline, not the default's.
bool shadedByOutlineShader(MObject group) {
    MPlugArray shaders;
    findPlugOf(MFnDependencyNode(group), "surfaceShader").connectedTo(shaders, true, false);
    if (shaders.length() == 0) return false;
    MObject shader = shaders[0].node();
    return MFnDependencyNode(shader).typeId() == MTypeId(inklineShaderTypeId);
}

}  // namespace

MStatus tEdgeDetector::processDefaultShading() {
    tShaderSettings settings;
    getShaderSettings(defaultShader, settings);
    logVerbose("Default shader ", settings.name, " on ", shapePath.fullPathName());
    // The default shader shades no sample, so it records no map values to read.
    settings.useMap = false;
    // A converted NURBS surface's hard and material edges are tessellation artefacts.
    if (shapeType == NurbsSurfaceShape) {
        settings.renderSmoothEdges = false;
        settings.renderMaterialEdges = false;
    }

    MFnMesh mesh(polyPath);
    MObjectArray groups;
    MIntArray faceGroups;
    mesh.getConnectedShaders(polyPath.instanceNumber(), groups, faceGroups);
    if (groups.length() == 0) {
        // A surface in no shading group still renders: all of it is one group.
        MIntArray wholeShape(static_cast<unsigned int>(mesh.numPolygons()), 0);
        if (polyEdgeDetect(settings, 0, &wholeShape)) createStrokes(settings);
        return MS::kSuccess;
    }
    for (unsigned int a = 0; a < groups.length(); ++a) {
        if (shadedByOutlineShader(groups[a])) continue;
        logVerbose("Processing shading group : ", MFnDependencyNode(groups[a]).name());
        if (polyEdgeDetect(settings, static_cast<int>(a), &faceGroups)) createStrokes(settings);
    }
    return MS::kSuccess;
}
