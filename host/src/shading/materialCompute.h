#ifndef INKLINE_HOST_SHADING_MATERIALCOMPUTE_H
#define INKLINE_HOST_SHADING_MATERIALCOMPUTE_H

namespace host {

class Scene;

// Gives the built-in lambert its shading compute: the sample's camera-space normal
// (normalCamera, which the renderer sets) lit by the default light, a directional light shining
// from the camera along its view. Call after the material types are registered. surfaceShader
// needs no compute: its outputs are plain values the renderer reads.
void registerMaterialComputes(Scene& scene);

}  // namespace host

#endif
