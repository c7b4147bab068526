#ifndef INKLINE_HOST_HISTORY_POLYMERGEVERT_H
#define INKLINE_HOST_HISTORY_POLYMERGEVERT_H

#include "geometry/meshEdit.h"

#include <functional>
#include <optional>
#include <string>

namespace host {
class Scene;
namespace history {

// polyMergeVert: merges the listed vertices that lie within its distance (.d) of each other
// into one at their centre; with alwaysMergeTwoVertices, two listed vertices always merge.
void registerPolyMergeVert(Scene& scene);

// The mesh with every vertex merged into its cluster, named by the cluster's lowest vertex id
// (root(v)), at the centre of the cluster's points; hard edges stay hard.
std::optional<geometry::EditedMesh> mergeClusters(const geometry::Mesh& input,
                                                  const std::function<int(int)>& root,
                                                  std::string& error);

}  // namespace history
}  // namespace host

#endif
