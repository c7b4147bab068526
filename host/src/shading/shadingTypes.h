#ifndef INKLINE_HOST_SHADING_SHADINGTYPES_H
#define INKLINE_HOST_SHADING_SHADINGTYPES_H

#include <memory>
#include <string>

namespace host {

class Attribute;
class Scene;

// Sets, shading groups, the built-in materials and the layers.
void registerShadingTypes(Scene& scene);
// The default shading group and material of a new scene.
void createDefaultShadingNodes(Scene& scene);

}  // namespace host

#endif
