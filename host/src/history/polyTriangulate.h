#ifndef INKLINE_HOST_HISTORY_POLYTRIANGULATE_H
#define INKLINE_HOST_HISTORY_POLYTRIANGULATE_H

namespace host {
class Scene;
namespace history {

// polyTriangulate: splits each listed face (every face when none are listed) into triangles.
void registerPolyTriangulate(Scene& scene);

}  // namespace history
}  // namespace host

#endif
