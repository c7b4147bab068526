/*
 * Loads texture pictures through a separately loaded image module, keeps them in a process-wide
 * cache and samples them. loadTextureImage looks a path up under one mutex, makes room within the
 * memory budget, then has readImage call the module's reader and spread the result to four floats
 * a pixel. Pictures are constant once built, so TextureImage::sample needs no lock. The cache
 * holds one reference to a picture and the callers hold the others, which is how unused pictures
 * are found.
 */
#include "textures/textureImage.h"

#include "textures/imageFile.h"

#include <host/computation.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The image module's reader, loaded the first time; null with the reason in error when the
// module cannot be loaded.
ReadImageFile imageFileReader(std::string& error) {
    static ReadImageFile reader = nullptr;
    static std::string loadError;
    static std::once_flag loaded;
    // The lambda returns normally on a failure too, so the load is tried once per process and
    // loadError keeps the reason for later calls.
    std::call_once(loaded, [] {
        // The module is beside the library this code is in.
        static const char anchor = 0;
        Dl_info info;
        std::string path = kImageFileModule;
        if (dladdr(&anchor, &info) && info.dli_fname)
            path =
                (std::filesystem::path(info.dli_fname).parent_path() / kImageFileModule).string();
        // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, rather than at
        // the first call; RTLD_LOCAL keeps the module's symbols out of the lookups of other
        // libraries.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            loadError = reason ? reason : path;
            return;
        }
        void* symbol = dlsym(module, kReadImageFileSymbol);
        if (!symbol) {
            loadError = path + " has no " + kReadImageFileSymbol;
            return;
        }
        // Copying the bytes avoids a cast from an object pointer to a function pointer, which C++
        // supports only conditionally.
        std::memcpy(&reader, &symbol, sizeof reader);
    });
    if (!reader) error = "the image library cannot be loaded: " + loadError;
    return reader;
}

bool interruptRequestedNow() { return interruptRequested(); }

// Reads the file's picture within the pixels left; interrupted tells whether the interrupt
// stopped it (a failure not to be remembered).
std::shared_ptr<const TextureImage> readImage(const std::string& path, unsigned long long maxPixels,
                                              std::string& error, bool& interrupted) {
    const ReadImageFile read = imageFileReader(error);
    if (!read) return nullptr;
    ImageFile file;
    ImageReadLimits limits;
    limits.maxPixels = maxPixels;
    limits.interrupted = interruptRequestedNow;
    const bool ok = read(path.c_str(), &limits, &file, &error);
    // Taken before the test of ok, as an interrupted read also returns false.
    interrupted = file.interrupted;
    if (!ok) return nullptr;
    const int channels = file.channels;
    const std::vector<float>& pixels = file.pixels;
    auto image = std::make_shared<TextureImage>();
    image->width = file.width;
    image->height = file.height;
    const size_t count = static_cast<size_t>(file.width) * file.height;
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
    // The remainder keeps the sign of i: -1 % 4 is -1, which becomes 3, the last index.
    const int r = i % size;
    return r < 0 ? r + size : r;
}

}  // namespace

void TextureImage::sample(float u, float v, bool nearest, float out[4]) const {
    // The picture repeats: only the fraction matters, and it keeps the indices in range.
    u = std::isfinite(u) ? u - std::floor(u) : 0.0f;
    v = std::isfinite(v) ? v - std::floor(v) : 0.0f;
    if (nearest) {
        const int column = wrapIndex(static_cast<int>(std::floor(u * width)), width);
        // A v of 0 gives height here, one past the last row; the wrap keeps it inside the picture.
        const int row = wrapIndex(static_cast<int>(std::floor((1.0f - v) * height)), height);
        const float* texel = &rgba[(static_cast<size_t>(row) * width + column) * 4];
        for (int c = 0; c < 4; ++c) out[c] = texel[c];
        return;
    }
    // Pixel centres lie at half steps, hence the shift. At width 4, u = 0.5 gives x = 1.5, an
    // equal mix of columns 1 and 2; u = 0 gives -0.5, a mix of columns 3 and 0 across the seam.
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
            const float* texel = &rgba[(static_cast<size_t>(rows[r]) * width + columns[k]) * 4];
            for (int c = 0; c < 4; ++c) out[c] += weights[r][k] * texel[c];
        }
}

std::shared_ptr<const TextureImage> loadTextureImage(const std::string& path, std::string& error,
                                                     bool& firstFailure) {
    static std::mutex mutex;
    static std::map<std::string, CachedImage> cache;
    firstFailure = false;
    std::error_code ignored;
    // Taken before the read, so a file rewritten meanwhile shows another time at the next call and
    // is read again. A missing file gives the minimum time, so its failure is remembered until it
    // appears.
    const auto modified = std::filesystem::last_write_time(path, ignored);
    // Held through the read as well: a second thread wanting the same file waits, then finds it in
    // the cache.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(path);
    if (found != cache.end() && found->second.modified == modified) return found->second.image;
    if (found != cache.end()) cache.erase(found);
    // Pictures no frame holds any more make room before a new one is refused for want of it.
    unsigned long long heldPixels = 0;
    for (auto entry = cache.begin(); entry != cache.end();) {
        const auto& image = entry->second.image;
        // A count of 1 means that only the cache holds the picture, and new references are handed
        // out under the mutex.
        if (image && image.use_count() == 1) {
            entry = cache.erase(entry);
            continue;
        }
        if (image) heldPixels += static_cast<unsigned long long>(image->width) * image->height;
        ++entry;
    }
    // 8 GB at 16 bytes a pixel is 536870912 pixels, two pictures of the largest size.
    const unsigned long long budgetPixels = kTextureBudgetBytes / kTexturePixelBytes;
    // Past this test the unsigned subtraction below cannot wrap round. This refusal is not cached,
    // so the file is tried again once other pictures are released.
    if (heldPixels >= budgetPixels) {
        error = "the textures in use already take the " +
                std::to_string(kTextureBudgetBytes >> 30) + " GB textures may have";
        firstFailure = true;
        return nullptr;
    }
    bool interrupted = false;
    CachedImage entry{modified,
                      readImage(path, std::min(kMaxTexturePixels, budgetPixels - heldPixels), error,
                                interrupted)};
    firstFailure = !entry.image;
    // An interrupted read is tried again next time.
    if (!interrupted) cache[path] = entry;
    return entry.image;
}

}  // namespace host::textures
