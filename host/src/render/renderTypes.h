#ifndef INKLINE_HOST_RENDER_RENDERTYPES_H
#define INKLINE_HOST_RENDER_RENDERTYPES_H

namespace host {

class Scene;

// The render settings types: renderGlobals (frame range, render region), resolution (image
// size), renderQuality (anti-aliasing) and time (the scene's current time).
void registerRenderTypes(Scene& scene);
// The settings nodes every new scene has: defaultRenderGlobals, defaultResolution,
// defaultRenderQuality and time1.
void createDefaultRenderNodes(Scene& scene);

}  // namespace host

#endif
