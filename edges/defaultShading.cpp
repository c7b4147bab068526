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

#include <vector>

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

void tEdgeDetector::processDefaultShading() {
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
    // The surface is outlined as one, whatever materials its faces have: its silhouette is
    // not cut, nor drawn twice, where two materials meet. Faces an outline shader shades are
    // its own.
    const unsigned int faceCount = static_cast<unsigned int>(mesh.numPolygons());
    std::vector<bool> outlineShaded(groups.length());
    for (unsigned int a = 0; a < groups.length(); ++a)
        outlineShaded[a] = shadedByOutlineShader(groups[a]);
    MIntArray wholeSurface(faceCount, 0);
    for (unsigned int f = 0; f < faceCount && f < faceGroups.length(); ++f) {
        const int group = faceGroups[f];
        if (group >= 0 && static_cast<unsigned int>(group) < groups.length() &&
            outlineShaded[static_cast<unsigned int>(group)])
            wholeSurface[f] = -1;
    }
    tShaderSettings surface = settings;
    surface.renderMaterialEdges = false;
    if (polyEdgeDetect(surface, 0, &wholeSurface)) createStrokes(surface);
    if (!settings.renderMaterialEdges || faceGroups.length() < faceCount) return;

    // Material edges lie between the groups: each group's edges to the others.
    tShaderSettings materials = settings;
    materials.renderSilhouetteEdges = false;
    materials.renderSmoothEdges = false;
    materials.renderBoundaryEdges = false;
    for (unsigned int a = 0; a < groups.length(); ++a) {
        if (outlineShaded[a]) continue;
        logVerbose("Processing shading group : ", MFnDependencyNode(groups[a]).name());
        if (polyEdgeDetect(materials, static_cast<int>(a), &faceGroups)) createStrokes(materials);
    }
}
