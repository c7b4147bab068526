#ifndef INKLINE_BASE_FRAMERECORD_H
#define INKLINE_BASE_FRAMERECORD_H

#include "base/indicatorData.h"
#include "base/shaderRecord.h"
#include "base/vectorStroke.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MObject.h>
#include <maya/MString.h>

#include <vector>

// Time values of the frame being rendered.
struct tFrameTimes {
    double currentTime = 0.0;
    double byFrame = 0.0;
    double startFrame = 0.0;
    double endFrame = 0.0;
};

// The temporary stroke and brush that stay in the scene for the whole render.
struct tTemporaryStroke {
    MDagPath strokePath;
    MString brushName;
    // The brush itself: it is looked up by name at the end of the render, and a node that
    // merely took over that name (the brush having been deleted meanwhile) is the user's.
    MObject brushNode;

    // Forgets both nodes, without touching the scene.
    void forget() {
        strokePath = MDagPath();
        brushName = MString();
        brushNode = MObject::kNullObj;
    }
};

// Everything the outline pass keeps about the frame being rendered, owned by the render
// handlers and handed down to the driver and every stage: what a stage reads and writes shows
// in what it is given.
struct tFrameRecord {
    tFrameTimes times;
    // Written by the outline shader while the frame renders, read by the pass.
    tShaderRecord shaders;
    tFrameIndicators indicators;
    // Every stroke the outline pass created and has not deleted yet; with strokes kept, the
    // strokes of several frames.
    MDagPathArray createdStrokes;
    // While vectorStrokesWanted is on, every stroke built gets its record in vectorStrokes, for
    // the frame's vector output.
    bool vectorStrokesWanted = false;
    std::vector<tVectorStroke> vectorStrokes;
    tTemporaryStroke temporary;
};

#endif
