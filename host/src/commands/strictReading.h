#ifndef INKLINE_HOST_COMMANDS_STRICTREADING_H
#define INKLINE_HOST_COMMANDS_STRICTREADING_H

#include <cstddef>
#include <string>
#include <vector>

namespace host::commands {

// Builds every mesh of the scene from its history or stored data, so that what is wrong in
// its topology is reported while the scene is read rather than when it is first drawn.
void buildEveryMesh();

// The errors shown since the display record held `shownBefore` messages, whoever showed them.
std::vector<std::string> errorsShownSince(size_t shownBefore);

}  // namespace host::commands

#endif
