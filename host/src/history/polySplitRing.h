#ifndef INKLINE_HOST_HISTORY_POLYSPLITRING_H
#define INKLINE_HOST_HISTORY_POLYSPLITRING_H

namespace host {
class Scene;
namespace history {

// polySplitRing: cuts a loop across the ring of listed edges: each face holding two of them
// splits between their points, each point its weight (.wt) of the way along its edge, from
// the ends that face each other across the ring, starting from the root edge (.re) and its
// end chosen by direction (.dr).
void registerPolySplitRing(Scene& scene);

}  // namespace history
}  // namespace host

#endif
