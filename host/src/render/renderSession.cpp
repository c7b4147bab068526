/*
 * Renders a run of frames of the scene in software, from checking the request to handing finished
 * pixels to the caller. render() first settles the image size, frames, region and camera; then,
 * frame by frame, it sets the scene's time, shades the gathered surfaces, runs the render
 * callbacks, paints the strokes and calls layersDone and frameDone. Stack objects put the time
 * values and camera choice back on return, while the render state and the computation are closed
 * by hand after the loop. The render view window's state is one process-wide record behind the set
 * and query functions. The picture helpers turn bottom-up frame data into top-down images.
 */
#include <host/render.h>

#include "dag/dagPathAccess.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "paint/paintEffectsPass.h"
#include "render/nodeValues.h"
#include "render/renderCamera.h"
#include "render/sceneGather.h"
#include "render/surfaceRenderer.h"

#include <host/computation.h>
#include <host/renderCallbacks.h>
#include <host/renderFrame.h>
#include <host/renderState.h>
#include <host/sceneMessages.h>

#include <maya/MComputation.h>
#include <maya/MGlobal.h>
#include <maya/MSceneMessage.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

namespace host {

namespace {

// A frame's line layer over the whole image, rows from the top down as pictures store them.
std::vector<float> lineLayerImage(const paint::LineLayer& lines, const MRenderData& data) {
    // Starts as transparent black, so pixels outside the render region stay empty. The line layer
    // covers just the region, xsize by ysize, while the image is resX by resY.
    std::vector<float> image(static_cast<size_t>(data.resX) * data.resY * 4, 0.0f);
    for (int row = 0; row < data.ysize; ++row) {
        // Row 0 of the layer is the region's bottom row: with resY 480 and bottom 10 it lands on
        // picture row 480 - 1 - 10 = 469, the next one on 468.
        const size_t pictureRow = static_cast<size_t>(data.resY - 1 - (data.bottom + row));
        std::copy_n(&lines.rgba[static_cast<size_t>(row) * data.xsize * 4],
                    static_cast<size_t>(data.xsize) * 4,
                    &image[(pictureRow * data.resX + data.left) * 4]);
    }
    return image;
}

// The Paint Effects pass over the frame's image, with the frame's layers kept when asked. False
// when memory is short for the strokes' layer: the image is then as the renderer left it.
bool paintFrame(const MRenderData& data, FrameLayers* layers) {
    // Catching the shortage here lets render() report it and still reach its closing steps; an
    // exception passing through would skip endComputation and the reset of the render state.
    try {
        if (!layers) {
            paint::paintEffectsPass(data);
            return true;
        }
        // The picture without lines has to be copied before compositeLines writes into the frame's
        // buffer. Both layers are complete before that write, so a shortage while building them
        // leaves the frame's pixels alone, though `layers` may then be partly filled.
        layers->withoutLines = frameImage(data);
        const paint::LineLayer lines = paint::paintStrokes(data);
        layers->lines = lineLayerImage(lines, data);
        paint::compositeLines(lines, data);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

using renderer::liveNodeNamed;
using renderer::numberOf;
using renderer::setNumber;

// A closed window has an empty camera name: it starts that way and setRenderViewWindow keeps it
// so.
struct RenderViewWindow {
    bool open = false;
    std::string camera;
};

RenderViewWindow& renderViewWindow() {
    static RenderViewWindow window;
    return window;
}

// The scene's time values, which follow the frame being rendered and are put back afterwards.
class SceneTime {
public:
    // Must be built before the first set(), since what the attributes hold now is what the
    // destructor writes back. Holding the nodes by shared pointer makes the write-back reach the
    // same nodes that were read.
    SceneTime() : globals_(liveNodeNamed("defaultRenderGlobals")), time_(liveNodeNamed("time1")) {
        saved_[0] = numberOf(time_, "outTime", 1.0);
        saved_[1] = numberOf(globals_, "startFrame", 1.0);
        saved_[2] = numberOf(globals_, "endFrame", 1.0);
        saved_[3] = numberOf(globals_, "byFrameStep", 1.0);
    }
    // Runs as render() returns, after kAfterSoftwareRender has gone out, so handlers of that
    // message still see the time and range last set.
    ~SceneTime() { set(saved_[0], saved_[1], saved_[2], saved_[3]); }
    // A copy would write the saved values back a second time, at the end of its own life.
    SceneTime(const SceneTime&) = delete;
    SceneTime& operator=(const SceneTime&) = delete;

    // The range is written along with the time, so a render given its own frame range shows that
    // range in defaultRenderGlobals while it runs.
    void set(double current, double start, double end, double by) {
        setNumber(time_, "outTime", current);
        setNumber(globals_, "startFrame", start);
        setNumber(globals_, "endFrame", end);
        setNumber(globals_, "byFrameStep", by);
    }

private:
    std::shared_ptr<Node> globals_;
    std::shared_ptr<Node> time_;
    double saved_[4];
};

// Gives a fresh outcome, so assigning it over an existing one replaces the other fields as well; a
// field such as stoppedByCallback has to be set after the assignment.
RenderOutcome failed(const std::string& error) {
    RenderOutcome outcome;
    outcome.status = RenderOutcome::Status::Failed;
    outcome.error = error;
    return outcome;
}

// The render region of the render globals, within the image; the whole image when the region
// is off. Gives false with a reason naming the node for a region that is empty or outside.
bool renderRegion(int width, int height, RenderRegion& region, std::string& error) {
    // In a RenderRegion right and top are one past the last pixel, so a 640x480 image gives 640
    // and 480. These values stand when the region is off. The casts lose nothing because render()
    // has already held both sizes to 65535.
    region.right = static_cast<unsigned short>(width);
    region.top = static_cast<unsigned short>(height);
    const auto globals = liveNodeNamed("defaultRenderGlobals");
    if (!globals || numberOf(globals, "useRenderRegion", 0.0) == 0.0) return true;
    const int left = static_cast<int>(numberOf(globals, "leftRegion", 0.0));
    const int right = static_cast<int>(numberOf(globals, "rightRegion", 0.0));
    const int bottom = static_cast<int>(numberOf(globals, "bottomRegion", 0.0));
    const int top = static_cast<int>(numberOf(globals, "topRegion", 0.0));
    // The region's right and top are the last pixels inside it.
    if (left < 0 || bottom < 0 || right < left || top < bottom || right >= width || top >= height) {
        error = "defaultRenderGlobals: render region " + std::to_string(left) + ".." +
                std::to_string(right) + " x " + std::to_string(bottom) + ".." +
                std::to_string(top) + " is empty or outside the " + std::to_string(width) + "x" +
                std::to_string(height) + " image";
        return false;
    }
    region.left = static_cast<unsigned short>(left);
    // Attributes 100 and 199 become left 100 and right 200, a region 100 pixels wide. The check
    // above keeps right + 1 within the image width, so it fits an unsigned short.
    region.right = static_cast<unsigned short>(right + 1);
    region.bottom = static_cast<unsigned short>(bottom);
    region.top = static_cast<unsigned short>(top + 1);
    return true;
}

// Sample counts beyond this add nothing a picture shows, only time.
constexpr int kMaxShadingSamples = 64;

// How the frame's pixels are sampled: the command's sample count or defaultRenderQuality's
// anti-aliasing, the camera's background colour, the command's thread count (0: all cores).
// The camera's clipping planes as screen depths; a far plane nearer than the near one (an
// error reported once per render) is left out, so that the picture keeps what the near plane
// lets through, as the outlines do.
renderer::DepthRange clipDepths(const std::shared_ptr<Node>& camera) {
    renderer::DepthRange range;
    range.nearDepth = numberOf(camera, "nearClipPlane", 0.0);
    const double farDepth = numberOf(camera, "farClipPlane", range.farDepth);
    // Near 0.1 and far 1000 are both taken; near 10 and far 5 give near 10 with the far depth as
    // DepthRange starts it. The comparison is strict, so a far plane equal to the near one is left
    // out too.
    if (farDepth > range.nearDepth) range.farDepth = farDepth;
    return range;
}

// A positive count in the settings fixes all three sample counts; otherwise the quality node
// decides them. Either way minSamples <= maxSamples <= visibilitySamples holds on return.
renderer::SurfaceSampling surfaceSampling(const RenderSettings& settings,
                                          const renderer::NodePath& cameraPath) {
    renderer::SurfaceSampling sampling;
    const auto quality = liveNodeNamed("defaultRenderQuality");
    auto samples = [&](const char* attribute) {
        // Clamped while still a double, because converting a double beyond int's range is
        // undefined.
        const double value = numberOf(quality, attribute, 1.0);
        return static_cast<int>(std::clamp(value, 1.0, static_cast<double>(kMaxShadingSamples)));
    };
    if (settings.shadingSamples > 0) {
        sampling.minSamples = sampling.maxSamples = sampling.visibilitySamples =
            settings.shadingSamples;
    } else {
        // Edge anti-aliasing takes its visibility points by the level: low quality 2, medium
        // 8, high 32, and highest as high with more shading where colours contrast. Shading
        // samples are taken among them, as many as the scene says.
        const int level = static_cast<int>(numberOf(quality, "edgeAntiAliasing", 3.0));
        // With shadingSamples 4 and maxShadingSamples 16, level 0 gives 32 visibility points, 4
        // samples at least and 16 at most; level 3 gives 2 for all three, as the 4 is cut to the
        // points there are.
        sampling.visibilitySamples = level >= 3 ? 2 : level == 2 ? 8 : 32;
        // This cap also keeps the clamp below valid: std::clamp needs its lower bound to be no
        // greater than its upper one.
        sampling.minSamples = std::min(samples("shadingSamples"), sampling.visibilitySamples);
        // Only the highest quality adapts the count to the picture.
        sampling.maxSamples =
            level == 0 ? std::clamp(samples("maxShadingSamples"), sampling.minSamples,
                                    sampling.visibilitySamples)
                       : sampling.minSamples;
    }
    const char* thresholds[3] = {"redThreshold", "greenThreshold", "blueThreshold"};
    for (int c = 0; c < 3; ++c)
        sampling.colorContrast[c] =
            static_cast<float>(numberOf(quality, thresholds[c], sampling.colorContrast[c]));
    sampling.coverageContrast =
        static_cast<float>(numberOf(quality, "coverageThreshold", sampling.coverageContrast));
    const char* background[3] = {"backgroundColorR", "backgroundColorG", "backgroundColorB"};
    // The last node of the path is the camera shape, which carries the background colour and the
    // clipping planes.
    const std::shared_ptr<Node> camera = cameraPath.empty() ? nullptr : cameraPath.back();
    for (int c = 0; c < 3; ++c)
        sampling.background[c] = static_cast<float>(numberOf(camera, background[c], 0.0));
    sampling.depthRange = clipDepths(camera);
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of
    // one thread.
    sampling.threads = settings.threads > 0
                           ? settings.threads
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return sampling;
}

}  // namespace

// Closing drops the camera name whatever the caller passes, so a stale name cannot be read from a
// closed window.
void setRenderViewWindow(bool open, const std::string& camera) {
    renderViewWindow().open = open;
    renderViewWindow().camera = open ? camera : std::string();
}

bool renderViewWindowExists() { return renderViewWindow().open; }

std::string renderViewCamera() { return renderViewWindow().camera; }

// Gives one name per shape, so an instanced camera is listed by its first path alone. The partial
// path tells apart shapes that share a short name; a shape with no path gives its node name.
std::vector<std::string> renderableCameras() {
    std::vector<std::string> names;
    for (const auto& shape : renderer::renderableCameraShapes()) {
        const auto paths = allPathsTo(shape);
        names.push_back(paths.empty()
                            ? shape->name
                            : DagPathAccess::make(paths.front()).partialPathName().asChar());
    }
    return names;
}

Image frameImage(const MRenderData& data) {
    Image image;
    image.width = data.resX;
    image.height = data.resY;
    image.bytesPerChannel = data.bytesPerChannel;
    image.channels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    // A frame without a colour buffer gives a blank picture of the full size, not a failure.
    if (!data.rgbaArr) return image;
    const int maximum = data.bytesPerChannel == 2 ? 65535 : 255;
    for (int row = 0; row < data.ysize; ++row) {
        // The buffer runs from the bottom row up, the picture from the top down.
        const size_t pictureRow = static_cast<size_t>(data.resY - 1 - (data.bottom + row));
        for (int column = 0; column < data.xsize; ++column) {
            float value[4];
            renderer::loadPixel(data.rgbaArr, data.bytesPerChannel,
                                static_cast<size_t>(row) * data.xsize + column, value);
            // The buffer is indexed within the region, the picture over the whole image: at width
            // 640 and left 100, the first pixel of picture row 469 is 469 * 640 + 100 = 300260.
            const size_t pixel = pictureRow * image.width + data.left + column;
            for (int c = 0; c < 4; ++c)
                image.channels[pixel * 4 + c] =
                    static_cast<uint16_t>(std::lround(value[c] * maximum));
        }
    }
    return image;
}

// The line layer's colours are multiplied by alpha and the picture's are not, so they are divided
// here: red 0.25 at alpha 0.5 becomes 0.5, stored as 128 of 255, beside an alpha of 128.
Image lineImage(const FrameLayers& layers, unsigned short bytesPerChannel) {
    Image image;
    image.width = layers.withoutLines.width;
    image.height = layers.withoutLines.height;
    image.bytesPerChannel = bytesPerChannel;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    image.channels.assign(pixels * 4, 0);
    // Layers whose lines were not filled, or do not match the picture's size, give a transparent
    // picture; indexing them would run past their end.
    if (layers.lines.size() != pixels * 4) return image;
    const float maximum = bytesPerChannel == 2 ? 65535.0f : 255.0f;
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        const float* line = &layers.lines[pixel * 4];
        const float alpha = std::clamp(line[3], 0.0f, 1.0f);
        // Avoids dividing by zero; the pixel stays transparent black.
        if (alpha <= 0.0f) continue;
        for (int c = 0; c < 3; ++c)
            image.channels[pixel * 4 + c] = static_cast<uint16_t>(
                std::lround(std::clamp(line[c] / alpha, 0.0f, 1.0f) * maximum));
        image.channels[pixel * 4 + 3] = static_cast<uint16_t>(std::lround(alpha * maximum));
    }
    return image;
}

std::vector<double> frameList(double start, double end, double by) {
    std::vector<double> frames;
    // The negated comparisons also turn away NaN. The quotient is tested before the loop, so
    // neither the int counter nor the list can run away on a huge range or a tiny step.
    if (!(by > 0.0) || !(end >= start) || (end - start) / by >= kMaxRenderFrames) return frames;
    // Frames are computed from the index, so rounding does not build up. The slack of a millionth
    // of a step keeps the last frame: for 0 to 0.3 by 0.1, 3 * 0.1 comes out just above 0.3 and
    // would otherwise be lost. 1 to 10 by 4 gives 1, 5 and 9.
    for (int i = 0; start + i * by <= end + by * 1e-6; ++i) frames.push_back(start + i * by);
    return frames;
}

RenderOutcome render(const RenderSettings& settings) {
    if (settings.bytesPerChannel != 1 && settings.bytesPerChannel != 2)
        return failed("render: bytes per channel must be 1 or 2, not " +
                      std::to_string(settings.bytesPerChannel));
    const auto resolution = liveNodeNamed("defaultResolution");
    const int width =
        settings.width > 0 ? settings.width : static_cast<int>(numberOf(resolution, "width", 640));
    const int height = settings.height > 0 ? settings.height
                                           : static_cast<int>(numberOf(resolution, "height", 480));
    if (settings.shadingSamples < 0 || settings.shadingSamples > kMaxShadingSamples)
        return failed("render: shading samples must be 0 (the scene's quality settings) to " +
                      std::to_string(kMaxShadingSamples) + ", not " +
                      std::to_string(settings.shadingSamples));
    if (settings.threads < 0)
        return failed("render: the thread count must be 0 (all cores) or more, not " +
                      std::to_string(settings.threads));
    // The region and the frame take their sizes as unsigned short, so a larger side would wrap in
    // the casts further down.
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        return failed("render: image size " + std::to_string(width) + "x" + std::to_string(height) +
                      " is outside 1..65535");
    // Checked before anything is allocated: a frame takes some 56 bytes a pixel.
    constexpr double maxFramePixels = 16384.0 * 16384.0;
    // Multiplied as doubles because 65535 * 65535 overflows an int. The limit is on area, not
    // sides: 65535x4096 passes, 16385x16384 does not.
    if (double(width) * height > maxFramePixels)
        return failed("render: image size " + std::to_string(width) + "x" + std::to_string(height) +
                      " is more than the " +
                      std::to_string(static_cast<long long>(maxFramePixels)) +
                      " pixels a frame may have");

    const auto globals = liveNodeNamed("defaultRenderGlobals");
    double start = settings.start;
    double end = settings.end;
    double by = settings.by;
    if (!settings.hasFrameRange) {
        if (settings.kind == RenderKind::Interactive) {
            // An interactive render without a range is the current frame alone: start equals end,
            // so frameList gives one entry.
            start = end = numberOf(liveNodeNamed("time1"), "outTime", 1.0);
            by = 1.0;
        } else {
            start = numberOf(globals, "startFrame", 1.0);
            end = numberOf(globals, "endFrame", 1.0);
            by = numberOf(globals, "byFrameStep", 1.0);
        }
    }
    if (!(by > 0.0))
        return failed("render: the frame step must be positive, not " + std::to_string(by));
    if (end < start)
        return failed("render: the end frame " + std::to_string(end) +
                      " comes before the start frame " + std::to_string(start));
    const std::vector<double> frames = frameList(start, end, by);
    // The step and the order of the ends have been checked by now, so an empty list is reported as
    // a range with too many frames.
    if (frames.empty())
        return failed("render: the frame range " + std::to_string(start) + ".." +
                      std::to_string(end) + " by " + std::to_string(by) + " holds more than " +
                      std::to_string(static_cast<long>(kMaxRenderFrames)) + " frames");

    RenderRegion region;
    std::string error;
    if (!renderRegion(width, height, region, error)) return failed(error);
    // The camera asked for is made the one the render callbacks find, so that what they add
    // to the frame is seen through the camera the frame was rendered with.
    std::optional<renderer::RenderCameraChoice> cameraChoice;
    if (!settings.camera.empty()) {
        // Built in place since the class cannot be copied, and held outside this block because its
        // destructor puts the cameras back: the choice must last through the whole frame loop.
        cameraChoice.emplace(settings.kind, settings.camera);
        if (!cameraChoice->ok()) return failed(cameraChoice->error());
    }
    CameraDescription camera;
    std::string cameraName;
    renderer::NodePath firstCameraPath;
    // This first lookup makes a missing camera fail before the scene's time is touched or a
    // message goes out. It also lets the clip planes be reported here once, not again for each
    // frame.
    if (!renderer::findRenderCamera(settings.kind, camera, cameraName, error, &firstCameraPath))
        return failed(error);
    if (!firstCameraPath.empty()) {
        const double nearPlane = numberOf(firstCameraPath.back(), "nearClipPlane", 0.0);
        const double farPlane = numberOf(firstCameraPath.back(), "farClipPlane", 0.0);
        if (nearPlane > farPlane) {
            std::ostringstream message;
            message << "render: camera '" << cameraName << "': its near clip plane ("
                    << nearPlane << ") is beyond its far clip plane (" << farPlane
                    << "); only the near plane clips";
            MGlobal::displayError(message.str().c_str());
        }
    }

    // From here to the closing steps errors leave the loop by break, not return: a return would
    // leave the computation open, the render state set and kAfterSoftwareRender unsent.
    RenderOutcome outcome;
    SceneTime sceneTime;
    setRenderState(settings.kind == RenderKind::Batch ? MRenderUtil::kBatchRender
                                                      : MRenderUtil::kInteractiveRender);
    MComputation computation;
#if MAYA_API_VERSION >= 20220000
    computation.beginComputation(true, true, false);
#else
    computation.beginComputation();
#endif
    // The caller's poll runs before the flag is read, so a request it lets in counts in the same
    // check.
    auto interrupted = [&]() {
        if (settings.poll) settings.poll();
        return computation.isInterruptRequested();
    };
    emitSceneMessage(MSceneMessage::kBeforeSoftwareRender);

    const int frameCount = static_cast<int>(frames.size());
    for (int index = 0; index < frameCount; ++index) {
        const double frame = frames[static_cast<size_t>(index)];
        if (settings.progress) settings.progress(index, frameCount, 0.0);
        // Has to come before the camera lookup and the gathering, which read the scene at this
        // frame's time.
        sceneTime.set(frame, start, end, by);
        // The camera may move with time; it is looked up again for every frame.
        renderer::NodePath cameraPath;
        if (!renderer::findRenderCamera(settings.kind, camera, cameraName, error, &cameraPath)) {
            outcome = failed(error);
            break;
        }
        auto renderFrame = RenderFrame::create(camera, static_cast<unsigned short>(width),
                                               static_cast<unsigned short>(height), region,
                                               settings.bytesPerChannel, &error);
        if (!renderFrame) {
            outcome = failed(cameraName + ": " + error);
            break;
        }
        const MRenderData& data = renderFrame->data();
        std::vector<std::string> warnings;
        const renderer::SurfaceSampling sampling = surfaceSampling(settings, cameraPath);
        const renderer::SurfaceScene surfaces =
            renderer::gatherSurfaces(warnings, sampling.threads);
        for (const auto& warning : warnings) std::cerr << "Warning: " << warning << std::endl;

        // Shading is most of a frame; the callbacks and strokes get the rest of the bar.
        auto shaded = [&](double done) {
            if (settings.progress) settings.progress(index, frameCount, 0.8 * done);
        };
        // renderSurfaces gives false when the interrupt check stopped it. Its own progress runs
        // from 0 to 1 and fills four fifths of the frame's bar: half shaded shows as 0.4.
        bool stopped = !renderer::renderSurfaces(surfaces, data, sampling, interrupted, shaded);
        if (settings.progress && !stopped) settings.progress(index, frameCount, 0.8);
        // A render callback that gives false aborts the render.
        const bool callbacksAgreed = stopped || runRenderCallbacks(RenderStage::Render, data);
        stopped = stopped || interrupted();
        FrameLayers layers;
        if (!stopped && callbacksAgreed &&
            !paintFrame(data, settings.layersDone ? &layers : nullptr)) {
            // The plug-in's strokes of the frame go as after an interrupted frame.
            emitSceneMessage(MSceneMessage::kSoftwareRenderInterrupted);
            outcome = failed(cameraName + ": not enough memory to paint the frame's strokes");
            break;
        }
        // Checked again after painting, so an interrupt during the strokes drops the frame before
        // it is counted or handed over.
        stopped = stopped || interrupted();
        if (stopped || !callbacksAgreed) {
            emitSceneMessage(MSceneMessage::kSoftwareRenderInterrupted);
            // An interrupt takes precedence: if a callback refused and the user interrupted as
            // well, the outcome is Interrupted.
            if (stopped) {
                outcome.status = RenderOutcome::Status::Interrupted;
            } else {
                std::ostringstream text;
                text << "render: frame " << frame << ": a render callback stopped the render";
                outcome = failed(text.str());
                outcome.stoppedByCallback = true;
            }
            break;
        }
        emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
        // Counted before the pictures are handed over, so a frame whose layersDone or frameDone
        // fails is still in framesDone.
        ++outcome.framesDone;
        if (settings.progress) settings.progress(index, frameCount, 1.0);
        // The layers go first; if the caller fails on them, frameDone is not called for this
        // frame.
        if (settings.layersDone && !settings.layersDone(frame, layers, &error)) {
            outcome.status = RenderOutcome::Status::Failed;
            outcome.error = error;
            break;
        }
        if (settings.frameDone && !settings.frameDone(frame, data, &error)) {
            outcome.status = RenderOutcome::Status::Failed;
            outcome.error = error;
            break;
        }
    }

    // Sent however the loop ended, to pair with kBeforeSoftwareRender, and while the render state
    // and the frame's time are still in place for its handlers.
    emitSceneMessage(MSceneMessage::kAfterSoftwareRender);
    computation.endComputation();
    setRenderState(MRenderUtil::kNotRendering);
    // The request was for this render; it has been answered.
    if (outcome.status == RenderOutcome::Status::Interrupted) clearInterruptRequest();
    return outcome;
}

}  // namespace host
