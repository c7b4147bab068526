/*
 * Turns rendered frame data into picture files and reduces each attempt to written, interrupted or
 * failed. An interrupt is looked for before the work starts and again through a callback given to
 * the file writer, which can still turn the file down at that point. The format and the presence
 * of layers decide which host writer is used.
 */
#include "frameWriter.h"

#include "renderInterrupt.h"

#include <host/exrFile.h>
#include <host/render.h>

#include <vector>

namespace inkline {

namespace {

// The writers return false both for a real error and when the callback refuses the file; the
// interrupt flag tells these apart, so an interrupt that has arrived takes precedence over an
// error.
FrameWrite outcome(bool written) {
    if (written) return FrameWrite::Written;
    return interruptArrived() ? FrameWrite::Interrupted : FrameWrite::Failed;
}

}  // namespace

FrameWrite writeFramePicture(const std::string& path, const MRenderData& data,
                             const PictureOutput& output, double frame, std::string& error) {
    passInterruptPoint(InterruptPoint::FrameDone, frame);
    if (interruptArrived()) return FrameWrite::Interrupted;
    const host::Image image = host::frameImage(data);
    const auto keep = [frame] {
        passInterruptPoint(InterruptPoint::FileWritten, frame);
        return !interruptArrived();
    };
    const host::ExrChannelType type =
        output.exrFloat ? host::ExrChannelType::Float : host::ExrChannelType::Half;
    bool written = false;
    // PNG is tested first, so kept layers and the EXR channel type have no effect on it.
    if (output.format == PictureFormat::Png) {
        written = host::writePng(path, image, &error, keep);
    } else if (!output.layers) {
        written = host::writeExr(path, image, host::frameDepth(data), type, &error, keep);
    } else {
        std::vector<host::ExrLayer> layers(3);
        // The first layer keeps an empty name, which makes it the file's plain R, G, B, A. The
        // frame without lines and the composite are converted by channelFractions, while the lines
        // are handed over as they are.
        layers[0].rgba = host::channelFractions(output.layers->withoutLines);
        layers[1].name = "lines";
        layers[1].rgba = output.layers->lines;
        layers[2].name = "composite";
        layers[2].rgba = host::channelFractions(image);
        written = host::writeExrLayers(path, image.width, image.height, layers,
                                       host::frameDepth(data), type, &error, keep);
    }
    return outcome(written);
}

FrameWrite writeLinesPicture(const std::string& path, const host::FrameLayers& layers,
                             unsigned short bytesPerChannel, double frame, std::string& error) {
    // Catches an interrupt that came after the frame's picture was written, before the line image
    // is built.
    if (interruptArrived()) return FrameWrite::Interrupted;
    const auto keep = [frame] {
        passInterruptPoint(InterruptPoint::FileWritten, frame);
        return !interruptArrived();
    };
    return outcome(host::writePng(path, host::lineImage(layers, bytesPerChannel), &error, keep));
}

}  // namespace inkline
