#ifndef INKLINE_HOST_HISTORY_TRANSFORMGEOMETRY_H
#define INKLINE_HOST_HISTORY_TRANSFORMGEOMETRY_H

namespace host {
class Scene;
namespace history {

// transformGeometry: moves its input geometry's points by its matrix (.txf), or by its
// inverse with invertTransform.
void registerTransformGeometry(Scene& scene);

}  // namespace history
}  // namespace host

#endif
