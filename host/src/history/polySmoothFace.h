#ifndef INKLINE_HOST_HISTORY_POLYSMOOTHFACE_H
#define INKLINE_HOST_HISTORY_POLYSMOOTHFACE_H

namespace host {
class Scene;
namespace history {

// polySmoothFace (the node of polySmooth): Catmull-Clark subdivision of the whole mesh,
// divisions (.dv) times.
void registerPolySmoothFace(Scene& scene);

}  // namespace history
}  // namespace host

#endif
