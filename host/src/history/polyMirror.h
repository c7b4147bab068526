#ifndef INKLINE_HOST_HISTORY_POLYMIRROR_H
#define INKLINE_HOST_HISTORY_POLYMIRROR_H

namespace host {
class Scene;
namespace history {

// polyMirror: adds a mirror image of the mesh across the plane through its mirror point (.sp)
// square to its axis (.ax: x, y, z), after the faces; with cutMesh, the faces beyond the
// plane go first. With a merge mode, points of the border that lie on the plane within the
// merge threshold join their images.
void registerPolyMirror(Scene& scene);

}  // namespace history
}  // namespace host

#endif
