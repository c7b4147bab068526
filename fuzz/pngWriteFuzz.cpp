// Writing a picture and reading it back: the size and depth come from the first bytes, the
// pixels from the rest (repeated to fill the picture). What is read must be what was written.
#include "fuzz/fuzzInput.h"

#include <host/render.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    host::Image image;
    image.width = 1 + data[0] % 64;
    image.height = 1 + data[1] % 64;
    image.bytesPerChannel = data[2] % 2 ? 2 : 1;
    const uint16_t largest = image.bytesPerChannel == 2 ? 65535 : 255;
    image.channels.resize(size_t(image.width) * image.height * 4);
    for (size_t i = 0; i < image.channels.size(); ++i) {
        const uint8_t byte = size > 3 ? data[3 + i % (size - 3)] : 0;
        image.channels[i] = static_cast<uint16_t>(image.bytesPerChannel == 2 ? byte * 257 : byte);
        if (image.channels[i] > largest) std::abort();
    }
    const std::string path = writeFuzzInput(nullptr, 0, ".png");
    std::string error;
    if (!host::writePng(path, image, &error)) std::abort();
    host::Image back;
    if (!host::readPng(path, back, &error)) std::abort();
    if (back.width != image.width || back.height != image.height ||
        back.bytesPerChannel != image.bytesPerChannel || back.channels != image.channels)
        std::abort();
    return 0;
}
