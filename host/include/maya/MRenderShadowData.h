#ifndef INKLINE_HOST_MAYA_MRENDERSHADOWDATA_H
#define INKLINE_HOST_MAYA_MRENDERSHADOWDATA_H

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// What the software renderer hands its shadow-cast callbacks for one light's depth map.
class OPENMAYA_EXPORT MRenderShadowData {
public:
    enum LightType { kInvalid, kAmbient, kDirectional, kPoint, kSpot };

    MRenderShadowData();

    bool perspective;
    MFloatMatrix perspectiveMatrix;  // world space to the depth map's homogeneous pixels
    LightType lightType;
    MFloatPoint lightPosition;    // world space
    MFloatVector lightDirection;  // world space, unit length
    float* depthMaps;             // shadowResX by shadowResY depths, row after row
    unsigned short shadowResX;
    unsigned short shadowResY;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
