#ifndef INKLINE_BASE_PRESSUREMAP_H
#define INKLINE_BASE_PRESSUREMAP_H

#include <maya/MDoubleArray.h>
#include <maya/MPointArray.h>

// One pressure value per sample along an edge chain, in sample order. A map built from a chain
// has one point per value: the sample's screen position (screen x, screen y, 0, 1). A product
// of two maps has values only. Values are not clamped.
struct tPressureMap {
    MDoubleArray values;
    MPointArray points;
};

// The values of pressuredAttribute (a stroke's pressureMap1) whose pressure scales the width.
constexpr int pressureDrivesScale = 1;
constexpr int pressureDrivesWidth = 2;

#endif
