#ifndef INKLINE_HOST_TEXTURES_IMAGEFILE_H
#define INKLINE_HOST_TEXTURES_IMAGEFILE_H

#include <string>
#include <vector>

namespace host::textures {

// An image file's pixels as floats, top row first, `channels` values a pixel (at most four:
// further channels are not read).
struct ImageFile {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<float> pixels;
    bool interrupted = false;  // the read was stopped by the interrupt check
};

// What a read may take: a picture declaring more pixels is refused before any of it is
// allocated; the check, called while the pixels are read, stops the read when it gives true.
struct ImageReadLimits {
    unsigned long long maxPixels = 0;
    bool (*interrupted)() = nullptr;
};

// The image library sits in a module of its own (libinklineImageFiles.so, beside the host's
// library) that the host loads when a texture file is first read: the library brings a few
// hundred shared libraries with it, which every program of the host would otherwise load at
// start. The module gives this function under the name kReadImageFileSymbol. Only a regular
// file is read, by the one reader its first bytes (or, for formats without a signature, its
// extension) name.
using ReadImageFile = bool (*)(const char* path, const ImageReadLimits* limits, ImageFile* image,
                               std::string* error);
constexpr const char* kReadImageFileSymbol = "inklineReadImageFile";
constexpr const char* kImageFileModule = "libinklineImageFiles.so";

}  // namespace host::textures

#endif
