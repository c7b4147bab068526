#ifndef INKLINE_HOST_HISTORY_POLYUNITE_H
#define INKLINE_HOST_HISTORY_POLYUNITE_H

namespace host {
class Scene;
namespace history {

// polyUnite: one mesh of all its input meshes (.ip[i]), each moved by its matrix (.im[i]).
void registerPolyUnite(Scene& scene);

}  // namespace history
}  // namespace host

#endif
