#ifndef INKLINE_HOST_EXTRAS_RENDER_H
#define INKLINE_HOST_EXTRAS_RENDER_H

#include <maya/MRenderData.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// --- pictures

// An RGBA picture, rows from the top down as picture files store them; channel values run to
// 255 (1 byte per channel) or 65535 (2 bytes).
struct Image {
    unsigned width = 0;
    unsigned height = 0;
    unsigned short bytesPerChannel = 1;
    std::vector<uint16_t> channels;  // red, green, blue, alpha per pixel
};

// The picture of a rendered frame: the whole image resolution, the region's buffer in its place
// and clear black outside the region.
Image frameImage(const MRenderData& data);

// A frame's layers for compositing, beside the composite that the frame's render data holds:
// the picture before the Paint Effects pass and the strokes alone. Both cover the whole image,
// rows from the top down; outside the region they are clear.
struct FrameLayers {
    Image withoutLines;
    // Premultiplied red, green, blue and alpha, 0 to 1, four floats a pixel. Laid over
    // withoutLines it gives the composite.
    std::vector<float> lines;
};

// The straight-alpha picture of a line layer (the lines alone on a transparent background) at
// the given bytes per channel, for picture files that store colour unpremultiplied.
Image lineImage(const FrameLayers& layers, unsigned short bytesPerChannel);

// Writes a PNG file of the picture's bit depth, tagged as sRGB. The picture goes to a new
// temporary file in the same folder, made exclusively, that is then renamed into place, so
// `path` never holds half a picture and no other file is written; a `path` that exists and is
// not a regular file is refused. `keep`, when given, is asked once the picture is complete,
// just before the rename: false leaves `path` as it was. Gives false with a one-line reason
// naming the file.
bool writePng(const std::string& path, const Image& image, std::string* error,
              const std::function<bool()>& keep = {});
// Reads a PNG file as RGBA of its own bit depth (8 or 16).
bool readPng(const std::string& path, Image& image, std::string* error);

// --- the render view window

// Opens (or closes) the host's render view window, showing the named camera. The script
// command renderWindowEditor answers its -exists and -currentCamera queries from here.
void setRenderViewWindow(bool open, const std::string& camera = "");
bool renderViewWindowExists();
std::string renderViewCamera();

// The camera shapes whose renderable is on, in node order, each by its shortest unique name:
// a batch render looks through the first.
std::vector<std::string> renderableCameras();

// --- software render

enum class RenderKind {
    Batch,        // a frame range, render state kBatchRender
    Interactive,  // one frame (the current time unless a range is given), kInteractiveRender
};

struct RenderSettings {
    RenderKind kind = RenderKind::Batch;
    // The camera is found as the host's plug-ins find it: a batch render looks through the
    // first camera whose renderable is on, in node order; an interactive render through the
    // render view window's camera when the window is open, otherwise the active view's.
    // A camera shape or its transform named here is made that camera for the length of the
    // render (in a batch render the only renderable one, in an interactive render the render
    // view window's), and every flag and the window are put back afterwards, also after a
    // failure or an interrupt.
    std::string camera;
    // Image size; 0 takes defaultResolution's width and height.
    int width = 0;
    int height = 0;
    // Frame range; unset takes defaultRenderGlobals' startFrame, endFrame and byFrameStep
    // (an interactive render: time1's current frame alone).
    bool hasFrameRange = false;
    double start = 1.0;
    double end = 1.0;
    double by = 1.0;
    unsigned short bytesPerChannel = 1;  // 1 or 2
    // Shading samples per pixel, 1 to 64, in every pixel; 0 takes defaultRenderQuality's
    // anti-aliasing (shadingSamples, and at the highest edge anti-aliasing up to
    // maxShadingSamples where the picture needs them).
    int shadingSamples = 0;
    // Shading threads; 0 uses every core. The picture is the same with any number.
    int threads = 0;

    // Called with each completed frame, after message 22: the frame number and the render
    // data. A false return (with a reason in `error`) stops the render as failed.
    std::function<bool(double frame, const MRenderData& data, std::string* error)> frameDone;
    // When set, called with each completed frame's layers just before frameDone, which still
    // gets the composite; the strokes are painted once either way. A false return (with a
    // reason in `error`) stops the render as failed.
    std::function<bool(double frame, const FrameLayers& layers, std::string* error)> layersDone;
    // Called now and then with the frame's position in the range, the number of frames and
    // how much of the frame is done (0 to 1).
    std::function<void(int frameIndex, int frameCount, double frameDone)> progress;
    // Called often while a frame renders, from the rendering thread: the place to turn an
    // outside request (Ctrl-C) into the host's interrupt request.
    std::function<void()> poll;
};

struct RenderOutcome {
    enum class Status { Completed, Interrupted, Failed };
    Status status = Status::Completed;
    std::string error;   // one line, for Failed
    int framesDone = 0;  // frames that reached message 22
    // Failed because a render callback gave false for a frame (which is then not handed on).
    bool stoppedByCallback = false;
};

// The frames of a range: start, start + by, ... up to end (a little slack keeps the end frame
// when the step does not add up exactly). Empty when by is not positive, end < start, or the
// range holds more than kMaxRenderFrames frames.
constexpr double kMaxRenderFrames = 1e6;
std::vector<double> frameList(double start, double end, double by);

// Renders as the host's software renderer does: scene message 19; for each frame the scene's
// time set to it, the surfaces rasterised and shaded, the render callbacks run with the frame's
// MRenderData, the Paint Effects pass, then message 22, or 23 when an interrupt was requested
// (the frame is then not handed on and the render stops); message 20 at the end, also after an
// interrupt. A render callback that gives false fails the render at that frame, after message
// 23. A scene that cannot be rendered (no camera, bad settings) fails before message 19.
// The render state is kBatchRender or kInteractiveRender while it runs, kNotRendering after.
RenderOutcome render(const RenderSettings& settings);

}  // namespace host

#endif
