#ifndef INKLINE_HOST_HISTORY_POLYNORMAL_H
#define INKLINE_HOST_HISTORY_POLYNORMAL_H

namespace host {
class Scene;
namespace history {

// polyNormal: turns the listed faces over (normalMode 0, 3, 4), or makes the faces of each
// connected piece face the same way as its first listed face (1, 2, 5; 5 turns that one first).
void registerPolyNormal(Scene& scene);

}  // namespace history
}  // namespace host

#endif
