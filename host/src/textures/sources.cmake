# Sources of the stand-in host: 2D textures (file, checker, ramp) and their UV placement.
set(INKLINE_HOST_TEXTURES_SOURCES
    textures/textureImage.cpp
    textures/textureNetwork.cpp
    textures/texturePaths.cpp
    textures/textureTypes.cpp
)
