#ifndef INKLINE_HOST_TEXTURES_TEXTUREIMAGE_H
#define INKLINE_HOST_TEXTURES_TEXTUREIMAGE_H

#include <memory>
#include <string>
#include <vector>

namespace host::textures {

// A texture file's picture as RGBA floats, top row first, the values as the file holds them
// (no colour-space change), alpha 1 where the file has none.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;

    // The colour at (u, v) in [0, 1] (v = 0 the bottom row), bilinearly filtered or the
    // nearest pixel's, the picture repeating beyond its edges.
    void sample(float u, float v, bool nearest, float out[4]) const;
};

// The most pixels one texture may have, as for frames, and the memory all textures in use at
// once may take (their pictures as RGBA floats).
constexpr unsigned long long kMaxTexturePixels = 16384ull * 16384ull;
constexpr unsigned long long kTexturePixelBytes = 4 * sizeof(float);
constexpr unsigned long long kTextureBudgetBytes = 8ull << 30;

// Reads an image file (PNG, JPEG, TGA, TIFF, EXR and the other formats the image library
// reads), once for each path and modification time: later calls share the picture. Gives null
// and a one-line reason in error when the file cannot be read; that is remembered too, so
// reason is only given the first time (except after an interrupted read, which is tried again).
// Only regular files are read, a picture is refused by its declared size before any of it is
// allocated, and the interrupt request stops a read. Safe to call from several threads.
std::shared_ptr<const TextureImage> loadTextureImage(const std::string& path, std::string& error,
                                                     bool& firstFailure);

}  // namespace host::textures

#endif
