#ifndef INKLINE_HOST_HISTORY_POLYEXTRUDEEDGE_H
#define INKLINE_HOST_HISTORY_POLYEXTRUDEEDGE_H

namespace host {
class Scene;
namespace history {

// polyExtrudeEdge: grows a strip of new faces (divisions rows of them) out of each listed
// edge. The new edge's ends move by localTranslate (z along the normal of the faces at the
// edges, x outwards from them) and then by translate, in world space with worldSpace on;
// listed edges that meet move together. New edges are hard where their faces meet at more
// than smoothingAngle.
void registerPolyExtrudeEdge(Scene& scene);

}  // namespace history
}  // namespace host

#endif
