#ifndef INKLINE_APPS_MODELSCENE_H
#define INKLINE_APPS_MODELSCENE_H

#include <string>

namespace inkline {

// Whether the file's extension names a model format the host imports (OBJ, PLY, STL, glTF).
bool isModelFile(const std::string& path);

// Makes the default scene of a model file: the model imported into the current scene, and a
// camera that looks at all of it from a little above and to the side. With `outlineLook` (the
// plug-in is loaded) the model gets an outline shader whose global pen is a black brush drawing
// lines about two pixels wide at the default picture size; otherwise, or when the loaded
// plug-in has no outline shader (a warning then says so), the initial material. Gives the
// camera's shape name, or false with a one-line reason naming the file.
bool makeModelScene(const std::string& path, bool outlineLook, std::string& cameraName,
                    std::string& error);

}  // namespace inkline

#endif
