#ifndef INKLINE_HOST_EXTRAS_SCENEFILE_H
#define INKLINE_HOST_EXTRAS_SCENEFILE_H

#include <string>

namespace host {

// Reads a scene file (.ma) into a new scene, as the host opens one: every statement runs, and a
// failing one is reported as "file:line: ..." (through the host's error display) without
// stopping the read. Nodes of types the host does not model are kept as unknown nodes, with a
// warning per type. Gives true when no statement failed; otherwise false, with every error
// line, one per line, in error (when given).
bool openScene(const std::string& path, std::string* error = nullptr);

// Reads a scene file into the current scene, as "file -import" does; otherwise as openScene.
bool importScene(const std::string& path, std::string* error = nullptr);

}  // namespace host

#endif
