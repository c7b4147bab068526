#ifndef INKLINE_HOST_EXTRAS_MODELFILES_H
#define INKLINE_HOST_EXTRAS_MODELFILES_H

#include <string>

namespace host {

// Whether "file -import" reads the file as a model: its extension (in any case) is one the
// model import library reads (OBJ, PLY, STL, glTF, Collada, FBX, 3DS, ...).
bool isModelFile(const std::string& path);

}  // namespace host

#endif
