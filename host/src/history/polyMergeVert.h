#ifndef INKLINE_HOST_HISTORY_POLYMERGEVERT_H
#define INKLINE_HOST_HISTORY_POLYMERGEVERT_H

namespace host {
class Scene;
namespace history {

// polyMergeVert: merges the listed vertices that lie within its distance (.d) of each other
// into one at their centre; with alwaysMergeTwoVertices, two listed vertices always merge.
void registerPolyMergeVert(Scene& scene);

}  // namespace history
}  // namespace host

#endif
