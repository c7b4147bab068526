#ifndef INKLINE_HOST_RIG_TWEAK_H
#define INKLINE_HOST_RIG_TWEAK_H

namespace host {

class Scene;

// tweak: adds the per-vertex offsets of vlist[i].vertex (or plist[i].controlPoints) to the
// points of geometry i, before the skinning after it.
void registerTweakType(Scene& scene);

}  // namespace host

#endif
