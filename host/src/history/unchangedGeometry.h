#ifndef INKLINE_HOST_HISTORY_UNCHANGEDGEOMETRY_H
#define INKLINE_HOST_HISTORY_UNCHANGEDGEOMETRY_H

namespace host {
class Scene;
namespace history {

// The modelling nodes that change only what this host's meshes do not keep (uvs, uv sets,
// per-vertex normals): they hand the geometry on as it is.
void registerUnchangedGeometryTypes(Scene& scene);

}  // namespace history
}  // namespace host

#endif
