#ifndef INKLINE_HOST_HISTORY_POLYTRIANGULATE_H
#define INKLINE_HOST_HISTORY_POLYTRIANGULATE_H

#include "geometry/mesh.h"

#include <array>
#include <vector>

namespace host {
class Scene;
namespace history {

// The corner triangles of a face by ear clipping in the plane of its normal, so concave faces
// stay inside their outline; a loop with no ear left is closed as a fan.
std::vector<std::array<int, 3>> faceTriangles(const geometry::Mesh& mesh, int face);

// polyTriangulate: splits each listed face (every face when none are listed) into triangles.
void registerPolyTriangulate(Scene& scene);

}  // namespace history
}  // namespace host

#endif
