#ifndef INKLINE_HOST_SHADING_MATERIALTYPES_H
#define INKLINE_HOST_SHADING_MATERIALTYPES_H

namespace host {

class Scene;

// The materials beyond lambert and surfaceShader: the specular family (blinn, phong, phongE,
// anisotropic, under an abstract reflect type that derives from lambert), rampShader, and
// standardSurface, aiStandardSurface and openPBRSurface. Call after registerShadingTypes.
void registerMaterialTypes(Scene& scene);

}  // namespace host

#endif
