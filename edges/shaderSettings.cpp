#include "edges/shaderSettings.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "nodes/inklineShader.h"

#include <maya/MDGContext.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

namespace {

template <class T>
void readAttribute(const MObject& node, const MObject& attribute, T& value) {
    readPlug(MPlug(node, attribute), value);
}

// The node feeding the attribute through its first connection, if any.
bool feedingNode(const MObject& node, const MObject& attribute, MObject& source) {
    MPlugArray sources;
    MPlug(node, attribute).connectedTo(sources, true, false);
    if (sources.length() == 0) return false;
    source = sources[0].node();
    return true;
}

}  // namespace

void getPens(MObject shaderNode, MObjectArray& pens) {
    pens.clear();
    for (int slot = 0; slot < penSlotCount; ++slot) pens.append(MObject::kNullObj);

    MObject pen;
    if (feedingNode(shaderNode, tInklineShader::globalPen, pen)) {
        for (unsigned int slot = 0; slot < penSlotCount; ++slot) pens[slot] = pen;
    }
    const MObject* classPens[] = {&tInklineShader::boundaryPen, &tInklineShader::smoothPen,
                                  &tInklineShader::materialPen, &tInklineShader::silhouettePen};
    for (int type = firstEdgeType; type <= lastEdgeType; ++type) {
        if (feedingNode(shaderNode, *classPens[type - firstEdgeType], pen)) {
            pens[static_cast<unsigned int>(type)] = pen;
        }
    }
}

MStatus getShaderSettings(MObject shaderNode, tShaderSettings& settings) {
    logVerbose("QUAREL INKLINE SHADER : get shader attributes");
    settings.name = MFnDependencyNode(shaderNode).name();
    settings.node = shaderNode;
    getPens(shaderNode, settings.pens);

    const MObject& node = shaderNode;
    readAttribute(node, tInklineShader::renderSilhouetteEdges, settings.renderSilhouetteEdges);
    readAttribute(node, tInklineShader::renderSmoothEdges, settings.renderSmoothEdges);
    readAttribute(node, tInklineShader::renderBoundaryEdges, settings.renderBoundaryEdges);
    readAttribute(node, tInklineShader::renderMaterialEdges, settings.renderMaterialEdges);

    // Without a global pen to stand in, a class without its own pen cannot be drawn.
    if (settings.pens[GlobalPenSlot].isNull()) {
        if (settings.pens[Silhouette].isNull()) settings.renderSilhouetteEdges = false;
        if (settings.pens[Smooth].isNull()) settings.renderSmoothEdges = false;
        if (settings.pens[Boundary].isNull()) settings.renderBoundaryEdges = false;
        if (settings.pens[Material].isNull()) settings.renderMaterialEdges = false;
    }

    readAttribute(node, tInklineShader::eccentricity2D, settings.eccentricity2D);
    readAttribute(node, tInklineShader::eccentricity3D, settings.eccentricity3D);
    readAttribute(node, tInklineShader::offsetX, settings.offsetX);
    readAttribute(node, tInklineShader::offsetY, settings.offsetY);
    readAttribute(node, tInklineShader::bias, settings.bias);
    readAttribute(node, tInklineShader::quality, settings.quality);
    readAttribute(node, tInklineShader::smoothing, settings.smoothing);
    readAttribute(node, tInklineShader::autoOrientNormals, settings.autoOrientNormals);
    readAttribute(node, tInklineShader::reverseNormals, settings.reverseNormals);
    readAttribute(node, tInklineShader::variability, settings.variability);
    readAttribute(node, tInklineShader::pressuredAttribute, settings.pressuredAttribute);
    readAttribute(node, tInklineShader::useAngleFeature3D, settings.useAngleFeature3D);
    readAttribute(node, tInklineShader::angleFeature3Dangle, settings.angleFeature3Dangle);
    readAttribute(node, tInklineShader::angleFeature3Dmult, settings.angleFeature3Dmult);
    readAttribute(node, tInklineShader::angleFeature3Dmin, settings.angleFeature3Dmin);
    readAttribute(node, tInklineShader::angleFeature3Dmax, settings.angleFeature3Dmax);
    readAttribute(node, tInklineShader::angleFeature3DSmooth, settings.angleFeature3DSmooth);
    readAttribute(node, tInklineShader::usePressureClipping, settings.usePressureClipping);
    readAttribute(node, tInklineShader::pressureClippingSmooth, settings.pressureClippingSmooth);
    readAttribute(node, tInklineShader::useMap, settings.useMap);
    readAttribute(node, tInklineShader::mapSmooth, settings.mapSmooth);
    readAttribute(node, tInklineShader::widthInPixels, settings.widthInPixels);
    readAttribute(node, tInklineShader::cleanChains, settings.cleanChains);
    readAttribute(node, tInklineShader::creaseAngle, settings.creaseAngle);
    return MS::kSuccess;
}
