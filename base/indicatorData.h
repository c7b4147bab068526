#ifndef INKLINE_BASE_INDICATORDATA_H
#define INKLINE_BASE_INDICATORDATA_H

#include <maya/MMatrix.h>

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
};

#endif
