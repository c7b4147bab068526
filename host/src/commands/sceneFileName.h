#ifndef INKLINE_HOST_COMMANDS_SCENEFILENAME_H
#define INKLINE_HOST_COMMANDS_SCENEFILENAME_H

#include <string>

namespace host {

// The path of the scene file last opened or named (file -rename), as given; empty for a scene
// that has none.
std::string currentSceneFileName();

}  // namespace host

#endif
