#ifndef INKLINE_HOST_RENDER_SHADINGINPUTS_H
#define INKLINE_HOST_RENDER_SHADINGINPUTS_H

#include "render/surfaceRenderer.h"
#include "shading/shadingSample.h"

#include <maya/MRenderData.h>

namespace host::renderer {

// Fills the world-space parts of a sample's inputs that lights and textures use: the unit
// normal (the triangle's interpolated world normal, `sign` turning it towards the viewer), the
// direction to the eye (from toViewerEye, camera space) and the uv at the vertex weights,
// when the triangle's vertices have uvs.
void worldShadingInputs(const TriangleSoup& soup, const MRenderData& data, const int ids[3],
                        const float weights[3], const float normalWorld[3], float sign,
                        const float toViewerEye[3], ShadingInputs& inputs);

// The triangle's light-linking group; -1 (every light) when the scene lists none.
inline int linkGroupOf(const SurfaceScene& scene, int triangle) {
    return static_cast<size_t>(triangle) < scene.triangleLinkGroups.size()
               ? scene.triangleLinkGroups[static_cast<size_t>(triangle)]
               : -1;
}

}  // namespace host::renderer

#endif
