#ifndef INKLINE_HOST_HISTORY_POLYREDUCE_H
#define INKLINE_HOST_HISTORY_POLYREDUCE_H

namespace host {
class Scene;
namespace history {

// polyReduce: triangulates the mesh and collapses its edges, cheapest change of shape first,
// until the triangles left are the percentage (.p) fewer, or down to the vertex (.vct) or
// triangle (.tct) count its termination (.trm) names. With keepBorder (.kb) the border
// vertices stay where they are.
void registerPolyReduce(Scene& scene);

}  // namespace history
}  // namespace host

#endif
