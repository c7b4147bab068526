/*
 * Turns a rendered frame into a PNG or EXR file, looking for Ctrl-C before the picture is made and
 * again through a callback handed to the host's writer.
 */
#include "frameWriter.h"

#include "renderInterrupt.h"

#include <host/exrFile.h>
#include <host/render.h>

namespace inkline {

FrameWrite writeFramePicture(const std::string& path, const MRenderData& data,
                             const PictureOutput& output, double frame, std::string& error) {
    passInterruptPoint(InterruptPoint::FrameDone, frame);
    if (interruptArrived()) return FrameWrite::Interrupted;
    const host::Image image = host::frameImage(data);
    // Called while the picture is still in its temporary file; returning false stops the rename,
    // so `path` keeps its old contents.
    const auto keep = [frame] {
        passInterruptPoint(InterruptPoint::FileWritten, frame);
        return !interruptArrived();
    };
    const bool written = output.format == PictureFormat::Exr
                             ? host::writeExr(path, image, host::frameDepth(data),
                                              output.exrFloat ? host::ExrChannelType::Float
                                                              : host::ExrChannelType::Half,
                                              &error, keep)
                             : host::writePng(path, image, &error, keep);
    if (written) return FrameWrite::Written;
    // A refusal by `keep` and a real write error both give false, so the interrupt flag tells them
    // apart; an error after Ctrl-C counts as Interrupted.
    return interruptArrived() ? FrameWrite::Interrupted : FrameWrite::Failed;
}

}  // namespace inkline
