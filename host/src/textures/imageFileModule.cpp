// The module that reads texture files through the image library; see imageFile.h.
#include "textures/imageFile.h"

#include <OpenImageIO/imageio.h>

#include <cstddef>

extern "C" __attribute__((visibility("default"))) bool inklineReadImageFile(
    const char* path, host::textures::ImageFile* image, std::string* error) {
    auto input = OIIO::ImageInput::open(path);
    if (!input) {
        *error = OIIO::geterror();
        return false;
    }
    const OIIO::ImageSpec& spec = input->spec();
    if (spec.width <= 0 || spec.height <= 0 || spec.nchannels <= 0) {
        *error = "the image has no pixels";
        return false;
    }
    image->width = spec.width;
    image->height = spec.height;
    image->channels = spec.nchannels;
    image->pixels.resize(static_cast<size_t>(spec.width) * spec.height * spec.nchannels);
    if (!input->read_image(0, 0, 0, spec.nchannels, OIIO::TypeDesc::FLOAT,
                           image->pixels.data())) {
        *error = input->geterror();
        return false;
    }
    return true;
}
