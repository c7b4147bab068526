#ifndef INKLINE_HOST_HISTORY_HISTORYTYPES_H
#define INKLINE_HOST_HISTORY_HISTORYTYPES_H

namespace host {
class Scene;
namespace history {

// The modelling node types that build a mesh from the one before it in its history (after
// the polygon creators, whose base they share).
void registerHistoryTypes(Scene& scene);

}  // namespace history
}  // namespace host

#endif
