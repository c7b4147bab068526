#ifndef INKLINE_HOST_TEXTURES_IMAGEFILE_H
#define INKLINE_HOST_TEXTURES_IMAGEFILE_H

#include <string>
#include <vector>

namespace host::textures {

// An image file's pixels as floats, top row first, `channels` values a pixel.
struct ImageFile {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<float> pixels;
};

// The image library sits in a module of its own (libinklineImageFiles.so, beside the host's
// library) that the host loads when a texture file is first read: the library brings a few
// hundred shared libraries with it, which every program of the host would otherwise load at
// start. The module gives this function under the name kReadImageFileSymbol.
using ReadImageFile = bool (*)(const char* path, ImageFile* image, std::string* error);
constexpr const char* kReadImageFileSymbol = "inklineReadImageFile";
constexpr const char* kImageFileModule = "libinklineImageFiles.so";

}  // namespace host::textures

#endif
