#ifndef INKLINE_HOST_HISTORY_POLYEXTRUDEFACE_H
#define INKLINE_HOST_HISTORY_POLYEXTRUDEFACE_H

namespace host {
class Scene;
namespace history {

// polyExtrudeFace: lifts the listed faces off the mesh, joined to it by a wall of new faces
// (divisions rows of them) along the outline of each piece (each face on its own without
// keepFacesTogether). The lifted faces move by the local settings (localTranslate, along the
// piece's normal, and localScale about its centre) and then by translate, rotate and scale
// about the pivot, in world space with worldSpace on. New edges are hard where their faces
// meet at more than smoothingAngle.
void registerPolyExtrudeFace(Scene& scene);

}  // namespace history
}  // namespace host

#endif
