#include "edges/edgeDetector.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "base/nodeTypeIds.h"
#include "base/renderState.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MTypeId.h>

MStatus tEdgeDetector::processShadingGroups() {
    logVerbose("QUAREL INKLINE SHADER : edge detector");
    if (!defaultShader.isNull()) return processDefaultShading();
    MFnMesh mesh(polyPath);
    MObjectArray groups;
    MIntArray faceGroups;
    mesh.getConnectedShaders(polyPath.instanceNumber(), groups, faceGroups);

    for (unsigned int a = 0; a < groups.length(); ++a) {
        MFnDependencyNode group(groups[a]);
        logVerbose("Processing shading group : ", group.name());
        MPlugArray shaders;
        findPlugOf(group, "surfaceShader").connectedTo(shaders, true, false);
        if (shaders.length() == 0) continue;
        MObject shader = shaders[0].node();
        MFnDependencyNode shaderNode(shader);
        if (shaderNode.typeId() != MTypeId(inklineShaderTypeId)) continue;
        if (findRenderedShader(shaderNode.name(), renderedShaderNames) < 0) continue;

        tShaderSettings settings;
        if (!getShaderSettings(shader, settings)) continue;
        // A converted NURBS surface's hard and material edges are tessellation artefacts.
        if (shapeType == NurbsSurfaceShape) {
            settings.renderSmoothEdges = false;
            settings.renderMaterialEdges = false;
        }
        if (polyEdgeDetect(settings, static_cast<int>(a), &faceGroups)) createStrokes(settings);
    }
    return MS::kSuccess;
}
