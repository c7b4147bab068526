#ifndef INKLINE_APPS_MODELSCENE_H
#define INKLINE_APPS_MODELSCENE_H

#include <string>

namespace inkline {

// Whether the file's extension names a model format the host imports (OBJ, PLY, STL, glTF).
bool isModelFile(const std::string& path);

// How a model file's default scene looks.
enum class ModelLook {
    OwnMaterials,       // its own materials; outlineEveryObject (outlineLook.h) outlines it
    FlatOutlineShader,  // flat in an outline shader of the default look, for measuring the ink
};

// Makes the default scene of a model file: the model imported into the current scene, and a
// camera that looks at all of it from a little above and to the side, in the look asked for.
// When the flat look is asked for and the loaded plug-in has no outline shader, a warning says
// so and the model renders in its own materials. Gives the camera's shape name, or false with a
// one-line reason naming the file.
bool makeModelScene(const std::string& path, ModelLook look, std::string& cameraName,
                    std::string& error);

}  // namespace inkline

#endif
