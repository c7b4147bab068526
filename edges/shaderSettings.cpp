/*
 * Copies an outline shader node's attributes and pen connections into a tShaderSettings.
 * getShaderSettings calls getPens for the pen slots and reads each attribute by name into the
 * field that holds it. An edge class stays on only when its flag is set and its slot holds a pen,
 * so the flags and the pens must both be in place before that test.
 */
#include "edges/shaderSettings.h"

#include "base/hostCalls.h"
#include "base/log.h"

#include <maya/MDGContext.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

namespace {

// Attributes are found by the names scene files store, which the shader node's table gives
// them: the stages sit below the node types and know them only by those names.
template <class T>
void readAttribute(const MFnDependencyNode& node, const char* attribute, T& value) {
    // T comes from the settings field passed in, so changing a field's type also changes how its
    // attribute is read.
    readPlug(findPlugOf(node, attribute), value);
}

// The node feeding the attribute through its first connection, if any.
bool feedingNode(const MFnDependencyNode& node, const char* attribute, MObject& source) {
    MPlugArray sources;
    // The two flags ask for incoming connections only; nodes that the attribute itself feeds are
    // not listed.
    findPlugOf(node, attribute).connectedTo(sources, true, false);
    // With no connection `source` keeps its earlier value, so callers may use it only when this
    // gives true.
    if (sources.length() == 0) return false;
    source = sources[0].node();
    return true;
}

}  // namespace

void getPens(MObject shaderNode, MObjectArray& pens) {
    pens.clear();
    // The slots are filled with null objects first, so that the indexed writes below fall inside
    // the array and an unconnected slot reads as null.
    for (int slot = 0; slot < penSlotCount; ++slot) pens.append(MObject::kNullObj);

    const MFnDependencyNode node(shaderNode);
    MObject pen;
    if (feedingNode(node, "globalPen", pen)) {
        for (unsigned int slot = 0; slot < penSlotCount; ++slot) pens[slot] = pen;
    }
    // The names must follow the order of the EdgeType values, since type - firstEdgeType is the
    // index: the first name belongs to firstEdgeType. Reordering either one alone would give
    // classes each other's pens.
    const char* const classPens[] = {"boundaryPen", "smoothPen", "materialPen", "silhouettePen"};
    for (int type = firstEdgeType; type <= lastEdgeType; ++type) {
        if (feedingNode(node, classPens[type - firstEdgeType], pen)) {
            // This must come after the global fill. With globalPen and only smoothPen connected,
            // the Smooth slot gets its own pen and the others keep the global one.
            pens[static_cast<unsigned int>(type)] = pen;
        }
    }
}

void getShaderSettings(MObject shaderNode, tShaderSettings& settings) {
    logVerbose("QUAREL INKLINE SHADER : get shader attributes");
    const MFnDependencyNode node(shaderNode);
    settings.name = node.name();
    settings.node = shaderNode;
    getPens(shaderNode, settings.pens);

    // The four flags are read before the pen test, which only ever turns them off; a later read
    // could turn on again a class that has no pen.
    readAttribute(node, "renderSilhouetteEdges", settings.renderSilhouetteEdges);
    readAttribute(node, "renderSmoothEdges", settings.renderSmoothEdges);
    readAttribute(node, "renderBoundaryEdges", settings.renderBoundaryEdges);
    readAttribute(node, "renderMaterialEdges", settings.renderMaterialEdges);

    // Without a global pen to stand in, a class without its own pen cannot be drawn.
    if (settings.pens[GlobalPenSlot].isNull()) {
        if (settings.pens[Silhouette].isNull()) settings.renderSilhouetteEdges = false;
        if (settings.pens[Smooth].isNull()) settings.renderSmoothEdges = false;
        if (settings.pens[Boundary].isNull()) settings.renderBoundaryEdges = false;
        if (settings.pens[Material].isNull()) settings.renderMaterialEdges = false;
    }

    readAttribute(node, "eccentricity2D", settings.eccentricity2D);
    readAttribute(node, "eccentricity3D", settings.eccentricity3D);
    readAttribute(node, "offsetX", settings.offsetX);
    readAttribute(node, "offsetY", settings.offsetY);
    readAttribute(node, "bias", settings.bias);
    readAttribute(node, "quality", settings.quality);
    readAttribute(node, "smoothing", settings.smoothing);
    readAttribute(node, "autoOrientNormals", settings.autoOrientNormals);
    readAttribute(node, "reverseNormals", settings.reverseNormals);
    readAttribute(node, "variability", settings.variability);
    readAttribute(node, "pressuredAttribute", settings.pressuredAttribute);
    readAttribute(node, "useAngleFeature3D", settings.useAngleFeature3D);
    readAttribute(node, "angleFeature3Dangle", settings.angleFeature3Dangle);
    readAttribute(node, "angleFeature3Dmult", settings.angleFeature3Dmult);
    readAttribute(node, "angleFeature3Dmin", settings.angleFeature3Dmin);
    readAttribute(node, "angleFeature3Dmax", settings.angleFeature3Dmax);
    readAttribute(node, "angleFeature3DSmooth", settings.angleFeature3DSmooth);
    readAttribute(node, "usePressureClipping", settings.usePressureClipping);
    readAttribute(node, "pressureClippingSmooth", settings.pressureClippingSmooth);
    readAttribute(node, "useMap", settings.useMap);
    readAttribute(node, "mapSmooth", settings.mapSmooth);
    readAttribute(node, "widthInPixels", settings.widthInPixels);
    readAttribute(node, "cleanChains", settings.cleanChains);
    readAttribute(node, "creaseAngle", settings.creaseAngle);
}
