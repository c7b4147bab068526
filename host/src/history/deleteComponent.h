#ifndef INKLINE_HOST_HISTORY_DELETECOMPONENT_H
#define INKLINE_HOST_HISTORY_DELETECOMPONENT_H

namespace host {
class Scene;
namespace history {

// deleteComponent: removes the faces, edges and vertices its list (.dc) names. A removed
// edge joins the two faces beside it into one; a removed vertex leaves the faces around it,
// which lose that corner. Points no face uses any more go too.
void registerDeleteComponent(Scene& scene);

}  // namespace history
}  // namespace host

#endif
