#ifndef INKLINE_HOST_HISTORY_POLYSEPARATE_H
#define INKLINE_HOST_HISTORY_POLYSEPARATE_H

namespace host {
class Scene;
namespace history {

// polySeparate: one output (.out[i]) per piece of its input mesh whose faces share vertices,
// pieces in the order of their first face.
void registerPolySeparate(Scene& scene);

}  // namespace history
}  // namespace host

#endif
