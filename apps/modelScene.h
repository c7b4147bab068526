#ifndef INKLINE_APPS_MODELSCENE_H
#define INKLINE_APPS_MODELSCENE_H

#include <string>

namespace inkline {

// Whether the file's extension names a model format the host imports (OBJ, PLY, STL, glTF).
bool isModelFile(const std::string& path);

// Makes the default scene of a model file: the model imported into the current scene (with the
// initial material), and a renderable camera that looks at all of it from a little above and
// to the side. Gives the camera's shape name, or false with a one-line reason naming the file.
bool makeModelScene(const std::string& path, std::string& cameraName, std::string& error);

}  // namespace inkline

#endif
