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

// The picture's channel values as fractions of their full value (255 or 65535).
std::vector<float> channelFractions(const Image& image);

// One set of colour and alpha channels of an OpenEXR file: "R", "G", "B" and "A", each after
// the layer's name and a dot when it has one ("lines.R"); four values a pixel, 0 to 1 as the
// file stores them, rows from the top down.
struct ExrLayer {
    std::string name;
    std::vector<float> rgba;
};

// Writes an OpenEXR file of several layers, each of `type`, and the depth as Z as writeExr
// does, and as safely. Every layer must hold width x height pixels, and no two may share a
// name.
bool writeExrLayers(const std::string& path, unsigned width, unsigned height,
                    const std::vector<ExrLayer>& layers, const std::vector<float>& depth,
                    ExrChannelType type, std::string* error,
                    const std::function<bool()>& keep = {});

// Whether `path` is a complete OpenEXR picture of `width` x `height` pixels with an alpha
// channel, as writeExr writes: every block present and decoded without an error.
bool isCompleteExr(const std::string& path, unsigned width, unsigned height);

}  // namespace host

#endif
