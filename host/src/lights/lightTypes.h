#ifndef INKLINE_HOST_LIGHTS_LIGHTTYPES_H
#define INKLINE_HOST_LIGHTS_LIGHTTYPES_H

namespace host {

class Scene;

// The light shapes (ambientLight, and directionalLight, pointLight, spotLight and areaLight
// under an abstract nonAmbientLight, all under an abstract light type) and lightLinker, whose
// link and ignore pairs say which lights light which objects. Call after the DAG types.
void registerLightTypes(Scene& scene);

}  // namespace host

#endif
