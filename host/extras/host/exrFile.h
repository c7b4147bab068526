#ifndef INKLINE_HOST_EXTRAS_EXRFILE_H
#define INKLINE_HOST_EXTRAS_EXRFILE_H

#include <host/render.h>

#include <maya/MRenderData.h>

#include <functional>
#include <string>
#include <vector>

namespace host {

// How an OpenEXR file stores the picture's colour and alpha; the depth is always 32-bit float.
enum class ExrChannelType { Half, Float };

// The screen depth of a rendered frame over the whole image, rows from the top down as
// pictures store them: the nearest surface's depth, +infinity where there is none and outside
// the rendered region.
std::vector<float> frameDepth(const MRenderData& data);

// Writes an OpenEXR file with the channels R, G, B and A (the picture's values scaled to 0..1,
// of `type`) and, when `depth` holds one value per pixel, Z; lossless ZIP compression. Written
// as writePng writes: through a new temporary file renamed into place after `keep` agrees, and
// never over a path that is not a regular file. Gives false with a one-line reason naming the
// file.
bool writeExr(const std::string& path, const Image& image, const std::vector<float>& depth,
              ExrChannelType type, std::string* error, const std::function<bool()>& keep = {});

// Whether `path` is a complete OpenEXR picture of `width` x `height` pixels with an alpha
// channel, as writeExr writes: every block present and decoded without an error.
bool isCompleteExr(const std::string& path, unsigned width, unsigned height);

}  // namespace host

#endif
