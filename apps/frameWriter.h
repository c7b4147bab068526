#ifndef INKLINE_APPS_FRAMEWRITER_H
#define INKLINE_APPS_FRAMEWRITER_H

#include "outputPaths.h"

#include <host/render.h>

#include <maya/MRenderData.h>

#include <string>

namespace inkline {

// How a frame's picture file is written.
struct PictureOutput {
    PictureFormat format = PictureFormat::Png;
    bool exrFloat = false;  // EXR colour channels as float rather than half
    // The frame's layers when the render kept them (not owned). An EXR picture then holds the
    // frame without its lines as R, G, B, A, the lines as lines.R/G/B/A and the picture with
    // them as composite.R/G/B/A; a PNG picture is the composite either way.
    const host::FrameLayers* layers = nullptr;
};

enum class FrameWrite { Written, Interrupted, Failed };

// Writes a rendered frame's picture to `path`, in the output's format (an EXR file with the
// depth as its Z channel). A Ctrl-C that has arrived by the time the picture would be renamed
// into place leaves `path` as it was and gives Interrupted; Failed comes with a one-line
// reason naming the file.
FrameWrite writeFramePicture(const std::string& path, const MRenderData& data,
                             const PictureOutput& output, double frame, std::string& error);

// Writes a frame's lines alone on a transparent background to the PNG file `path`, at the
// given bytes per channel, as writeFramePicture writes a picture.
FrameWrite writeLinesPicture(const std::string& path, const host::FrameLayers& layers,
                             unsigned short bytesPerChannel, double frame, std::string& error);

}  // namespace inkline

#endif
