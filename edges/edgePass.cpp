/*
 * Takes one shape from mesh to strokes, one shading group at a time. Each group is first filtered
 * by its surface shader; then polyEdgeDetect leaves its chains in the shared buffers, and
 * createStrokes uses them up before the next group's detection. A group that fails a filter or
 * gives no chain is skipped without stopping the rest.
 */
#include "edges/edgeDetector.h"

#include "base/frameRecord.h"
#include "base/hostCalls.h"
#include "base/log.h"
#include "base/nodeTypeIds.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MTypeId.h>

void tEdgeDetector::processShadingGroups() {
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
        if (frame->shaders.find(shaderNode.name()) < 0) continue;

        tShaderSettings settings;
        getShaderSettings(shader, settings);
        // A converted NURBS surface's hard and material edges are tessellation artefacts.
        if (shapeType == NurbsSurfaceShape) {
            settings.renderSmoothEdges = false;
            settings.renderMaterialEdges = false;
        }
        // `a` has to stay the index in `groups`, since faceGroups holds those indices: when group
        // 1 of 0, 1 and 2 is skipped, faces marked 2 are still matched by 2.
        if (polyEdgeDetect(settings, static_cast<int>(a), &faceGroups)) createStrokes(settings);
    }
}
