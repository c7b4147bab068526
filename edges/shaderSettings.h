#ifndef INKLINE_EDGES_SHADERSETTINGS_H
#define INKLINE_EDGES_SHADERSETTINGS_H

#include "edges/edgeChains.h"

#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MString.h>

// A plain copy of one outline shader's settings and pens, taken once per shading group so that
// edge detection and stroke building never read the node themselves. Copies are independent.
struct tShaderSettings {
    MString name;
    MObject node;
    bool renderSilhouetteEdges = false;
    bool renderSmoothEdges = false;
    bool renderBoundaryEdges = false;
    bool renderMaterialEdges = false;
    float eccentricity2D = 0.0f;
    float eccentricity3D = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float bias = 0.0f;
    bool autoOrientNormals = false;
    bool reverseNormals = false;
    int quality = 0;
    int variability = 0;
    float smoothing = 0.0f;
    short pressuredAttribute = 0;
    bool useAngleFeature3D = false;
    float angleFeature3Dangle = 0.0f;
    float angleFeature3Dmult = 0.0f;
    float angleFeature3Dmin = 0.0f;
    float angleFeature3Dmax = 0.0f;
    int angleFeature3DSmooth = 0;
    bool useMap = false;
    int mapSmooth = 0;
    bool usePressureClipping = false;
    int pressureClippingSmooth = 0;
    bool widthInPixels = false;  // the pens' brush width counts in pixels, not scene units
    // Silhouettes from the smooth contour instead of mesh edges, and strokes too short to be
    // seen steadily dropped.
    bool cleanChains = false;
    // Degrees by which the normals of an inner edge's faces must differ for the edge to be
    // drawn as a hard edge is; 0 leaves creases to the mesh's hard edges alone.
    float creaseAngle = 0.0f;
    // Pen (brush) node per slot: GlobalPenSlot, then one per EdgeType; null where none applies.
    MObjectArray pens;
};

// Reads every setting of the inklineShader `shaderNode` into `settings`, pens included, and
// turns off each edge class that has neither its own pen nor a global pen.
void getShaderSettings(MObject shaderNode, tShaderSettings& settings);

// The pen node of a slot (GlobalPenSlot or an EdgeType), or a null object for a slot out of
// range or without a pen.
inline MObject penNode(const tShaderSettings& settings, int slot) {
    if (slot < 0 || static_cast<unsigned int>(slot) >= settings.pens.length())
        return MObject::kNullObj;
    return settings.pens[static_cast<unsigned int>(slot)];
}

// Fills `pens` with exactly penSlotCount entries: the node feeding globalPen in every slot,
// then each class's own pen over it; null objects where nothing is connected.
void getPens(MObject shaderNode, MObjectArray& pens);

#endif
