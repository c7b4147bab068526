#ifndef INKLINE_HOST_HISTORY_UVONLY_H
#define INKLINE_HOST_HISTORY_UVONLY_H

namespace host {
class Scene;
namespace history {

// The nodes that change only a mesh's uvs, which this host does not keep: they hand the
// geometry on as it is.
void registerUvOnlyTypes(Scene& scene);

}  // namespace history
}  // namespace host

#endif
