#ifndef INKLINE_HOST_TEXTURES_TEXTUREPATHS_H
#define INKLINE_HOST_TEXTURES_TEXTUREPATHS_H

#include <string>

namespace host::textures {

// Where a file texture's image is, from the name the scene gives (fileTextureName) and the
// scene file's path (empty for a scene not read from a file), as the host looks: the name as
// it is when that file exists; a name with the project-root marker ("C:/u/proj//sourceimages/
// a.png") from the marker on in the project; a relative name in the project and the scene's
// folder; and the file's own name in the project's image folder (its workspace.mel's
// "sourceImages" rule, else sourceimages), in sourceimages beside the scene, and in the scene
// folder, so a scene moved from another machine still finds the images beside it. The project
// is the nearest folder above the scene with a workspace.mel, else the folder above a "scenes"
// folder holding the scene, else the scene's folder. Windows separators count as separators.
// Gives the first existing candidate, or the name as given when none exists.
std::string resolveTexturePath(const std::string& textureName, const std::string& scenePath);

}  // namespace host::textures

#endif
