#ifndef INKLINE_HOST_HISTORY_POLYCUT_H
#define INKLINE_HOST_HISTORY_POLYCUT_H

namespace host {
class Scene;
namespace history {

// polyCut: cuts the listed faces (every face when none are listed) along a plane: through its
// cut-plane centre (.pc, world space), square to +z turned by its rotation (.ro). With
// deleteFaces, the pieces on the side the plane faces away from go.
void registerPolyCut(Scene& scene);

}  // namespace history
}  // namespace host

#endif
