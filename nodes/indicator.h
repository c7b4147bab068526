#ifndef INKLINE_NODES_INDICATOR_H
#define INKLINE_NODES_INDICATOR_H

#include "base/indicatorData.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPxLocatorNode.h>
#include <maya/MStatus.h>
#include <maya/MTypeId.h>

// A locator whose unit sphere (in its transform's space) raises or lowers the pressure of
// outline strokes locally, for every outline shader or for those connected into `shaders`.
// Drawn as three dashed unit circles.
class tIndicator : public MPxLocatorNode {
public:
    tIndicator();
    ~tIndicator() override;

    // Draws the three circles, the same for every display style and status.
    void draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
              M3dView::DisplayStatus status) override;
    bool isBounded() const override;

    // A new node, or null when memory is short.
    static void* creator();
    // Creates and adds the attributes; always succeeds.
    static MStatus initialize();

    static MTypeId id;

    static MObject multiplier;
    static MObject decay;  // an IndicatorDecay
    static MObject affectsAllShaders;
    static MObject shaders;  // message array: the outline shaders affected
};

// Gathers every indicator of the scene into the frame's indicators, freeing the previous
// records first. With too little memory there are no records.
void getIndicatorsData(tFrameIndicators& indicators);

// Frees the gathered records; their count becomes 0.
void deleteIndicatorsData(tFrameIndicators& indicators);

#endif
