#ifndef INKLINE_HOST_HISTORY_POLYSOFTEDGE_H
#define INKLINE_HOST_HISTORY_POLYSOFTEDGE_H

namespace host {
class Scene;
namespace history {

// polySoftEdge: makes the listed edges (every edge when none are listed) smooth where the faces
// on either side meet at less than its angle (.a, degrees), hard elsewhere.
void registerPolySoftEdge(Scene& scene);

}  // namespace history
}  // namespace host

#endif
