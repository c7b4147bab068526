#ifndef INKLINE_BASE_SHADERRECORD_H
#define INKLINE_BASE_SHADERRECORD_H

#include "base/renderedPixel.h"

#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

// What the outline shader records while a frame renders: the names of the outline shaders
// shaded, in the order they were first shaded, and the rendered-pixel grid. The renderer may
// shade from several threads: a known shader is found and a pixel written without a lock, as
// each sample writes its own pixel's cell; only what the threads create (a shader's entry, the
// grid) is made under the lock. The readers run after the frame's shading.
class tShaderRecord {
public:
    tShaderRecord();
    ~tShaderRecord();
    tShaderRecord(const tShaderRecord&) = delete;
    tShaderRecord& operator=(const tShaderRecord&) = delete;

    // The position in names() of the shader node `shader` (its address, a key only), or -1
    // when it has not been recorded since the last clear.
    int knownShader(const void* shader) const;
    // Records the shader under its name, unless the name is listed already, and gives its
    // position in names().
    int addShader(const void* shader, const MString& name);
    // Forgets the key of a shader node that goes away: another node may take its address.
    void forgetShader(const void* shader);

    // The shaders recorded, and the position of a name among them, or -1.
    const MStringArray& names() const { return names_; }
    int find(const MString& name) const;

    // The cell of pixel column `x`, row `y` (truncated toward zero) of the frame's grid, or
    // null when there is no grid or the pixel lies outside it. The first call with a grid of
    // non-zero `width` and `height` makes the grid, writing the allocation line; a grid that
    // cannot be had stays absent until the next clear.
    tRenderedPixel* cellFor(int width, int height, float x, float y);

    // The frame's grid: pixelWidth() x pixelHeight() records, row after row.
    bool hasPixels() const { return pixels_ != nullptr; }
    unsigned int pixelCount() const { return pixelCount_; }
    unsigned int pixelWidth() const { return pixelWidth_; }
    unsigned int pixelHeight() const { return pixelHeight_; }
    // Whether the next sample with a non-zero grid makes the grid.
    bool pixelsNeeded() const { return pixelsNeeded_.load(std::memory_order_acquire); }
    // The record of column x, row y, or null when there is no grid or the pixel lies outside
    // it; no index passes the record count.
    const tRenderedPixel* pixelAt(int x, int y) const;

    // The frame's end: no names, no grid, and the next sample makes a new grid.
    void clear();

private:
    void allocatePixels(int width, int height);

    // Shaders found without the lock: slots are only added (under the lock) until clear, each
    // published by the count; a forgotten slot keeps its place with a null key.
    static constexpr int slotCapacity = 256;
    struct Slot {
        std::atomic<const void*> shader{nullptr};
        int index = -1;
    };
    Slot slots_[slotCapacity];
    std::atomic<int> slotCount_{0};
    // Shaders beyond the slots, found under the lock.
    std::vector<std::pair<const void*, int>> moreShaders_;

    std::mutex lock_;
    MStringArray names_;

    std::atomic<bool> pixelsNeeded_{true};
    tRenderedPixel* pixels_ = nullptr;
    unsigned int pixelCount_ = 0;
    unsigned int pixelWidth_ = 0;
    unsigned int pixelHeight_ = 0;
};

// Position of the first entry of `list` equal to `name`, or -1.
int findRenderedShader(MString name, MStringArray list);

// The record the outline shader's compute writes into. The host calls the compute with no
// context of ours, so the frame record's owner attaches its record here for as long as it
// lives; with none attached, the compute records nothing.
tShaderRecord* shaderRecording();
void attachShaderRecording(tShaderRecord* record);

#endif
