#ifndef INKLINE_HOST_HISTORY_POLYSPLIT_H
#define INKLINE_HOST_HISTORY_POLYSPLIT_H

namespace host {
class Scene;
namespace history {

// polySplit: cuts faces along a path of points on edges. Each point is an edge (a description,
// .d[i], of the edge id with the top bit set) and how far along it from its first vertex
// (.e[i]); each two points in a row split the face they share. New edges are smooth up to
// smoothingAngle.
void registerPolySplit(Scene& scene);

}  // namespace history
}  // namespace host

#endif
