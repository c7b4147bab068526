#ifndef INKLINE_HOST_HISTORY_POLYSEWEDGE_H
#define INKLINE_HOST_HISTORY_POLYSEWEDGE_H

namespace host {
class Scene;
namespace history {

// polySewEdge: sews the listed border edges to one another: two border edges whose ends lie
// within the tolerance (.t, in world space with .ws through the input matrix) of each other's
// become one, their ends merged at their centres. Edges with no partner are left as they are.
void registerPolySewEdge(Scene& scene);

}  // namespace history
}  // namespace host

#endif
