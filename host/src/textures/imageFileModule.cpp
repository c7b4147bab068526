// The module that reads texture files through the image library; see imageFile.h.
#include "textures/imageFile.h"

#include <OpenImageIO/imageio.h>

#include <cstddef>

// Reads an image through OpenImageIO, converting its values to float. The host finds the function
// by name with dlsym, which checks no types, so the C linkage, the visibility and a signature
// matching ReadImageFile must all stay. Failure returns false with a reason in error, and image
// may then be partly filled.
extern "C" __attribute__((visibility("default"))) bool inklineReadImageFile(
    const char* path, host::textures::ImageFile* image, std::string* error) {
    auto input = OIIO::ImageInput::open(path);
    if (!input) {
        *error = OIIO::geterror();
        return false;
    }
    const OIIO::ImageSpec& format = input->spec();
    if (format.width <= 0 || format.height <= 0 || format.nchannels <= 0) {
        *error = "the image has no pixels";
        return false;
    }
    image->width = format.width;
    image->height = format.height;
    image->channels = format.nchannels;
    image->pixels.resize(static_cast<size_t>(format.width) * format.height * format.nchannels);
    if (!input->read_image(0, 0, 0, format.nchannels, OIIO::TypeDesc::FLOAT,
                           image->pixels.data())) {
        *error = input->geterror();
        return false;
    }
    return true;
}
