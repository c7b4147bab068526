#ifndef INKLINE_HOST_LIGHTS_RENDERERLIGHTS_H
#define INKLINE_HOST_LIGHTS_RENDERERLIGHTS_H

#include "lights/frameLights.h"

#include <memory>

namespace host {

class Scene;

// The light shapes of the common renderer plug-in (aiAreaLight, aiSkyDomeLight,
// aiPhotometricLight, aiMeshLight), under the abstract light type so that light sets, light
// lists and light linking treat them as lights. Call after registerLightTypes.
void registerRendererLightTypes(Scene& scene);

namespace lights {

// Whether the node is one of those renderer lights.
bool isRendererLight(const Node& node);

// A renderer light as the closest built-in light the software renderer draws: an area light
// stays an area light, the sky dome lights every surface from the hemisphere it faces, and
// photometric and mesh lights shine from a point. Fills the kind, the colour (colour x
// intensity x 2^exposure, taken as radiance: a diffuse surface sends back its irradiance over
// pi, except under the dome, whose radiance a diffuse surface sends back whole) and the decay
// (these lights fall off with the square of the distance).
void readRendererLight(const std::shared_ptr<Node>& node, FrameLight& light);

// What an instance's colour is multiplied by, given the world area of its light's rectangle
// (the length of the cross product of its two half edges): 1 for a light that keeps its power
// whatever its size (the default), else the light's emitting area in world units.
double rendererLightAreaScale(const std::shared_ptr<Node>& node, double halfEdgeArea);

}  // namespace lights

}  // namespace host

#endif
