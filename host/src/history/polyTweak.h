#ifndef INKLINE_HOST_HISTORY_POLYTWEAK_H
#define INKLINE_HOST_HISTORY_POLYTWEAK_H

namespace host {
class Scene;
namespace history {

// polyTweak: moves the points of its input mesh by its tweaks (.tk), one offset per vertex.
void registerPolyTweak(Scene& scene);

}  // namespace history
}  // namespace host

#endif
