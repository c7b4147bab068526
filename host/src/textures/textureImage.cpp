#include "textures/textureImage.h"

#include <OpenImageIO/imageio.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace host::textures {

namespace {

struct CachedImage {
    std::filesystem::file_time_type modified;
    std::shared_ptr<const TextureImage> image;  // null: the file could not be read
};

std::shared_ptr<const TextureImage> readImage(const std::string& path, std::string& error) {
    auto input = OIIO::ImageInput::open(path);
    if (!input) {
        error = OIIO::geterror();
        return nullptr;
    }
    const OIIO::ImageSpec& spec = input->spec();
    const int channels = spec.nchannels;
    if (spec.width <= 0 || spec.height <= 0 || channels <= 0) {
        error = "the image has no pixels";
        return nullptr;
    }
    std::vector<float> pixels(static_cast<size_t>(spec.width) * spec.height * channels);
    if (!input->read_image(0, 0, 0, channels, OIIO::TypeDesc::FLOAT, pixels.data())) {
        error = input->geterror();
        return nullptr;
    }
    auto image = std::make_shared<TextureImage>();
    image->width = spec.width;
    image->height = spec.height;
    const size_t count = static_cast<size_t>(spec.width) * spec.height;
    image->rgba.resize(count * 4);
    for (size_t p = 0; p < count; ++p) {
        const float* in = &pixels[p * static_cast<size_t>(channels)];
        float* out = &image->rgba[p * 4];
        // One channel is grey, two grey and alpha.
        const bool grey = channels < 3;
        out[0] = in[0];
        out[1] = grey ? in[0] : in[1];
        out[2] = grey ? in[0] : in[2];
        out[3] = channels == 2 ? in[1] : channels >= 4 ? in[3] : 1.0f;
    }
    return image;
}

int wrapIndex(int i, int size) {
    const int r = i % size;
    return r < 0 ? r + size : r;
}

}  // namespace

void TextureImage::sample(float u, float v, bool nearest, float out[4]) const {
    if (nearest) {
        const int column = wrapIndex(static_cast<int>(std::floor(u * width)), width);
        const int row = wrapIndex(static_cast<int>(std::floor((1.0f - v) * height)), height);
        const float* texel = &rgba[(static_cast<size_t>(row) * width + column) * 4];
        for (int c = 0; c < 4; ++c) out[c] = texel[c];
        return;
    }
    const float x = u * width - 0.5f;
    const float y = (1.0f - v) * height - 0.5f;
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const float fx = x - x0;
    const float fy = y - y0;
    const int columns[2] = {wrapIndex(static_cast<int>(x0), width),
                            wrapIndex(static_cast<int>(x0) + 1, width)};
    const int rows[2] = {wrapIndex(static_cast<int>(y0), height),
                         wrapIndex(static_cast<int>(y0) + 1, height)};
    const float weights[2][2] = {{(1 - fx) * (1 - fy), fx * (1 - fy)}, {(1 - fx) * fy, fx * fy}};
    for (int c = 0; c < 4; ++c) out[c] = 0.0f;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k) {
            const float* texel =
                &rgba[(static_cast<size_t>(rows[r]) * width + columns[k]) * 4];
            for (int c = 0; c < 4; ++c) out[c] += weights[r][k] * texel[c];
        }
}

std::shared_ptr<const TextureImage> loadTextureImage(const std::string& path, std::string& error,
                                                     bool& firstFailure) {
    static std::mutex mutex;
    static std::map<std::string, CachedImage> cache;
    firstFailure = false;
    std::error_code ignored;
    const auto modified = std::filesystem::last_write_time(path, ignored);
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(path);
    if (found != cache.end() && found->second.modified == modified) return found->second.image;
    CachedImage entry{modified, readImage(path, error)};
    firstFailure = !entry.image;
    cache[path] = entry;
    return entry.image;
}

}  // namespace host::textures
