#ifndef INKLINE_HOST_HISTORY_POLYCLOSEBORDER_H
#define INKLINE_HOST_HISTORY_POLYCLOSEBORDER_H

namespace host {
class Scene;
namespace history {

// polyCloseBorder: fills each hole of the mesh that one of its listed edges (every border edge
// when none are listed, or none of those listed is on a border) lies on with one face, wound
// like the faces around it.
void registerPolyCloseBorder(Scene& scene);

}  // namespace history
}  // namespace host

#endif
