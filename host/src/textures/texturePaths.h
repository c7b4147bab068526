#ifndef INKLINE_HOST_TEXTURES_TEXTUREPATHS_H
#define INKLINE_HOST_TEXTURES_TEXTUREPATHS_H

#include <string>

namespace host::textures {

// Where a file texture's image is, from the name the scene gives (fileTextureName) and the
// scene file's path (empty for a scene not read from a file), as the host looks: the name as
// it is when that file exists; a relative name in the project (the folder above a "scenes"
// folder holding the scene, else the scene's folder); and the file's own name in the
// project's and the scene folder's sourceimages, and in the scene folder, so a scene moved
// from another machine still finds the images beside it. Windows separators count as
// separators. Gives the first existing candidate, or the name as given when none exists.
std::string resolveTexturePath(const std::string& textureName, const std::string& scenePath);

}  // namespace host::textures

#endif
