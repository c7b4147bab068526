/*
 * Starts shadow data as a light at the origin facing -z, without depth maps.
 */
#include <maya/MRenderShadowData.h>

MRenderShadowData::MRenderShadowData()
    : perspective(true),
      lightType(kInvalid),
      lightPosition(0.0f, 0.0f, 0.0f),
      lightDirection(0.0f, 0.0f, -1.0f),
      depthMaps(nullptr),
      shadowResX(0),
      shadowResY(0) {}
