#ifndef INKLINE_HOST_SHAPES_SHAPETYPES_H
#define INKLINE_HOST_SHAPES_SHAPETYPES_H

namespace host {

class Scene;

// The geometry shape types.
void registerShapeTypes(Scene& scene);

}  // namespace host

#endif
