#include "base/shaderRecord.h"

#include "base/log.h"

#include <cstdint>
#include <limits>
#include <new>

namespace {

std::atomic<tShaderRecord*> attachedRecord{nullptr};

// The grid cell a pixel coordinate truncates into (toward zero), or -1 outside 0..size-1.
// Compares before converting so that no float outside the int range is converted.
int gridCell(float coordinate, unsigned int size) {
    if (!(coordinate > -1.0f && static_cast<double>(coordinate) < static_cast<double>(size)))
        return -1;
    return static_cast<int>(coordinate);
}

}  // namespace

tShaderRecord::tShaderRecord() = default;

tShaderRecord::~tShaderRecord() { delete[] pixels_; }

int tShaderRecord::knownShader(const void* shader) const {
    const int count = slotCount_.load(std::memory_order_acquire);
    for (int s = 0; s < count; ++s)
        if (slots_[s].shader.load(std::memory_order_acquire) == shader) return slots_[s].index;
    return -1;
}

int tShaderRecord::addShader(const void* shader, const MString& name) {
    std::lock_guard<std::mutex> guard(lock_);
    // Another thread may have added it since this one looked.
    const int known = knownShader(shader);
    if (known >= 0) return known;
    for (const auto& [key, index] : moreShaders_)
        if (key == shader) return index;

    int index = findRenderedShader(name, names_);
    if (index < 0) {
        names_.append(name);
        index = static_cast<int>(names_.length()) - 1;
    }
    const int count = slotCount_.load(std::memory_order_relaxed);
    if (count < slotCapacity) {
        slots_[count].index = index;
        slots_[count].shader.store(shader, std::memory_order_release);
        slotCount_.store(count + 1, std::memory_order_release);
    } else {
        moreShaders_.emplace_back(shader, index);
    }
    return index;
}

void tShaderRecord::forgetShader(const void* shader) {
    std::lock_guard<std::mutex> guard(lock_);
    const int count = slotCount_.load(std::memory_order_relaxed);
    for (int s = 0; s < count; ++s)
        if (slots_[s].shader.load(std::memory_order_relaxed) == shader)
            slots_[s].shader.store(nullptr, std::memory_order_release);
    for (auto& entry : moreShaders_)
        if (entry.first == shader) entry.first = nullptr;
}

int tShaderRecord::find(const MString& name) const { return findRenderedShader(name, names_); }

void tShaderRecord::allocatePixels(int width, int height) {
    const std::uint64_t count =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The size in kilobytes, at 20 bytes per record.
    logLine("QUAREL INKLINE SHADER : Allocating ", count * 20 / 1024,
            "k for rendered pixels data.");
    // A grid whose record count does not fit the count's type counts as a failed allocation.
    if (count <= std::numeric_limits<unsigned int>::max())
        pixels_ = new (std::nothrow) tRenderedPixel[count];
    if (pixels_) {
        pixelCount_ = static_cast<unsigned int>(count);
        pixelWidth_ = static_cast<unsigned int>(width);
        pixelHeight_ = static_cast<unsigned int>(height);
    }
    pixelsNeeded_.store(false, std::memory_order_release);
}

tRenderedPixel* tShaderRecord::cellFor(int width, int height, float x, float y) {
    tRenderedPixel* grid = nullptr;
    unsigned int gridWidth = 0;
    unsigned int gridHeight = 0;
    if (!pixelsNeeded_.load(std::memory_order_acquire)) {
        // Made (or given up) for this frame: it stays as it is until the frame's end.
        grid = pixels_;
        gridWidth = pixelWidth_;
        gridHeight = pixelHeight_;
    } else {
        std::lock_guard<std::mutex> guard(lock_);
        // A grid without pixels makes nothing and leaves the making to a later sample.
        if (pixelsNeeded_.load(std::memory_order_relaxed) && width > 0 && height > 0)
            allocatePixels(width, height);
        grid = pixels_;
        gridWidth = pixelWidth_;
        gridHeight = pixelHeight_;
    }
    if (!grid) return nullptr;
    // Records go into the grid's own cells, the ones its readers index.
    const int column = gridCell(x, gridWidth);
    const int row = gridCell(y, gridHeight);
    if (column < 0 || row < 0) return nullptr;
    return &grid[static_cast<unsigned int>(row) * gridWidth + static_cast<unsigned int>(column)];
}

const tRenderedPixel* tShaderRecord::pixelAt(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0) return nullptr;
    const unsigned int column = static_cast<unsigned int>(x);
    const unsigned int row = static_cast<unsigned int>(y);
    if (column >= pixelWidth_ || row >= pixelHeight_) return nullptr;
    const unsigned long long record = static_cast<unsigned long long>(row) * pixelWidth_ + column;
    if (record >= pixelCount_) return nullptr;
    return &pixels_[record];
}

void tShaderRecord::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    names_.clear();
    const int count = slotCount_.load(std::memory_order_relaxed);
    for (int s = 0; s < count; ++s) slots_[s].shader.store(nullptr, std::memory_order_relaxed);
    slotCount_.store(0, std::memory_order_release);
    moreShaders_.clear();

    delete[] pixels_;
    pixels_ = nullptr;
    pixelCount_ = 0;
    pixelWidth_ = 0;
    pixelHeight_ = 0;
    pixelsNeeded_.store(true, std::memory_order_release);
}

int findRenderedShader(MString name, MStringArray list) {
    for (unsigned int i = 0; i < list.length(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

tShaderRecord* shaderRecording() { return attachedRecord.load(std::memory_order_acquire); }

void attachShaderRecording(tShaderRecord* record) {
    attachedRecord.store(record, std::memory_order_release);
}
