#ifndef INKLINE_BASE_VECTORSTROKE_H
#define INKLINE_BASE_VECTORSTROKE_H

#include <maya/MDoubleArray.h>
#include <maya/MObject.h>
#include <maya/MPointArray.h>
#include <maya/MString.h>

// What the vector output needs of one built stroke: its chain as it was drawn and the maps
// that shape it, all in chain order.
struct tVectorStroke {
    MString shader;              // the outline shader's name
    int pen = 0;                 // the chain's pen slot (its EdgeType)
    MObject brush;               // the pen's brush node
    int pressuredAttribute = 0;  // what the pressure drives, as the stroke's pressureMap1
    int quality = 1;             // clipping samples per chain segment
    MPointArray points;          // the chain's (moved) points, world space
    MDoubleArray pressure;       // the final pressure map: spread evenly over the chain; empty: 1
    MDoubleArray clipping;       // the clipping map, sample by sample; empty when clipping is off
};

#endif
