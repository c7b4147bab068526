#ifndef INKLINE_NODES_INKLINESHADER_H
#define INKLINE_NODES_INKLINESHADER_H

#include <maya/MDataBlock.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MTypeId.h>

// The outline shader: a flat, unlit surface shader whose attributes choose how the outlines of
// its shapes are drawn. While a batch or interactive render runs, its compute records which
// outline shaders were shaded and, where `useMap` is on, the world point and `map` value of
// each pixel, in the shader record that the frame's owner attaches (base/shaderRecord.h).
class tInklineShader : public MPxNode {
public:
    tInklineShader();
    ~tInklineShader() override;

    // Writes the outputs the plug asks for (always `outMatteOpacity` too) and records the
    // sample. Gives kUnknownParameter for a plug that is not one of the outputs.
    MStatus compute(const MPlug& plug, MDataBlock& block) override;

    // A new node, or null when memory is short.
    static void* creator();
    // Creates and adds every attribute and declares what affects the outputs; always succeeds.
    static MStatus initialize();

    static MTypeId id;

    // Surface inputs.
    static MObject color, colorR, colorG, colorB;
    static MObject transparency, transparencyR, transparencyG, transparencyB;
    static MObject matteOpacity, matteOpacityR, matteOpacityG, matteOpacityB;

    // Filled by the renderer for each sample: world point, pixel, and the pixel grid's size.
    static MObject pointWorld, pointWorldX, pointWorldY, pointWorldZ;
    static MObject pixelCenter, pixelCenterX, pixelCenterY;
    static MObject xHighRenderRegion, yHighRenderRegion;

    // Outputs.
    static MObject outColor, outColorR, outColorG, outColorB;
    static MObject outTransparency, outTransparencyR, outTransparencyG, outTransparencyB;
    static MObject outMatteOpacity, outMatteOpacityR, outMatteOpacityG, outMatteOpacityB;

    // Outline settings.
    static MObject renderSilhouetteEdges, renderSmoothEdges, renderBoundaryEdges,
        renderMaterialEdges;
    static MObject eccentricity2D, eccentricity3D, offsetX, offsetY, bias;
    static MObject quality, smoothing, autoOrientNormals, reverseNormals, variability;
    static MObject pressuredAttribute;
    static MObject usePressureClipping, pressureClippingSmooth;
    static MObject useAngleFeature3D, angleFeature3Dangle, angleFeature3Dmult, angleFeature3Dmin,
        angleFeature3Dmax, angleFeature3DSmooth;
    static MObject useMap, map, mapSmooth;
    static MObject widthInPixels;
    // Silhouettes as smooth contours, cleaned before strokes are built (edges/smoothContour.h).
    static MObject cleanChains;
    static MObject creaseAngle;

    // Pens: the brushes connected for each edge kind, and the fallback for all.
    static MObject globalPen, silhouettePen, smoothPen, boundaryPen, materialPen;

private:
    // Adds this shader to the rendered shaders and, with `useMap` on, records the sample's
    // pixel.
    void recordSample(MDataBlock& block);
};

#endif
