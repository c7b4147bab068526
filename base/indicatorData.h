#ifndef INKLINE_BASE_INDICATORDATA_H
#define INKLINE_BASE_INDICATORDATA_H

#include <maya/MDagPathArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>

// Decay profiles of an indicator's effect from the centre of its sphere to the edge.
enum IndicatorDecay {
    kDecayNone = 0,
    kDecayLinear = 1,
    kDecaySmooth = 2,
    kDecaySquare = 3,
    kDecaySquareRoot = 4
};

// One indicator as gathered before a frame's strokes are built.
struct tIndicatorData {
    float multiplier = 1.0f;
    MMatrix
        worldInverse;  // world space to the space where the indicator's region is the unit sphere
    int decay = kDecaySmooth;
    bool affectsAllShaders = false;
    MObjectArray shaders;  // the outline shader nodes connected into its `shaders` elements
};

// The indicators of the frame: `count` records, or none, and their shapes' paths.
struct tFrameIndicators {
    tFrameIndicators() = default;
    ~tFrameIndicators() { release(); }
    tFrameIndicators(const tFrameIndicators&) = delete;
    tFrameIndicators& operator=(const tFrameIndicators&) = delete;

    // Frees the records; count becomes 0.
    void release() {
        delete[] data;
        data = nullptr;
        count = 0;
    }

    tIndicatorData* data = nullptr;
    int count = 0;
    MDagPathArray paths;
};

// Whether indicator `index` applies to the outline shader node `shadingNode`: it affects all
// shaders, or the shader is connected into one of its `shaders` elements. False for an index
// without a record.
bool indicatorAffectsShader(const tFrameIndicators& indicators, int index, MObject shadingNode);

#endif
