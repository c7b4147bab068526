#ifndef INKLINE_HOST_EXTRAS_SCENE_H
#define INKLINE_HOST_EXTRAS_SCENE_H

#include <cstddef>
#include <string>

namespace host {

// Deletes every node and restores the state of a new scene (default nodes, empty selection).
// Nodes of plug-in types go too, so a plug-in can be unloaded afterwards.
void newScene();

// Number of live nodes of the named type.
size_t nodeCount(const std::string& typeName);

}  // namespace host

#endif
