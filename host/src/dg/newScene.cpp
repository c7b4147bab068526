/*
 * Lets code outside the host reset the scene and count its nodes by type name.
 */
#include <host/scene.h>

#include "dg/scene.h"

namespace host {

void newScene() { scene().reset(); }

size_t nodeCount(const std::string& typeName) { return scene().nodeCountOfType(typeName); }

}  // namespace host
