#ifndef INKLINE_HOST_EXTRAS_RENDERFRAME_H
#define INKLINE_HOST_EXTRAS_RENDERFRAME_H

#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MRenderData.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The camera a frame is seen through. Eye space is the host's camera space: the camera sits at
// its origin looking down -z, with +y up and +x to the right.
struct CameraDescription {
    MFloatMatrix eyeToWorld;  // the camera's world matrix; must be invertible
    bool perspective = true;
    float focalLength = 35.0f;              // millimetres
    float horizontalFilmAperture = 1.417f;  // inches, as the host's cameras measure film
    float orthographicWidth = 30.0f;        // world units across the image
};

// A camera at `eye` looking at `target`, with `up` (not parallel to the view) pointing up on
// screen; everything in world space.
MFloatMatrix lookAt(const MFloatPoint& eye, const MFloatPoint& target,
                    const MFloatVector& up = MFloatVector(0.0f, 1.0f, 0.0f));

// The rendered region of an image: columns left to right and rows bottom to top, right and top
// excluded.
struct RenderRegion {
    unsigned short left = 0;
    unsigned short right = 0;
    unsigned short bottom = 0;
    unsigned short top = 0;
};

// One frame's image and depth buffers and the MRenderData that describes them, as the
// software renderer hands them to render callbacks. The frame owns the buffers; `data()`
// points into them while the frame lives. The image starts all zero, the depth buffer at
// +infinity (nothing rendered).
class RenderFrame {
public:
    // Gives null, with a one-line reason in `error`, for a zero resolution, a region that is
    // empty or outside the image, bytes per channel other than 1 or 2, or a camera matrix that
    // cannot be inverted.
    static std::unique_ptr<RenderFrame> create(const CameraDescription& camera, unsigned short resX,
                                               unsigned short resY, const RenderRegion& region,
                                               unsigned short bytesPerChannel, std::string* error);
    // The whole image as the region.
    static std::unique_ptr<RenderFrame> create(const CameraDescription& camera, unsigned short resX,
                                               unsigned short resY, unsigned short bytesPerChannel,
                                               std::string* error);

    RenderFrame(const RenderFrame&) = delete;
    RenderFrame& operator=(const RenderFrame&) = delete;

    const MRenderData& data() const { return data_; }
    // The image buffer, the same as data().rgbaArr: xsize * ysize * 4 * bytesPerChannel bytes.
    unsigned char* image() { return image_.data(); }
    size_t imageSize() const { return image_.size(); }
    // The depth buffer, the same as data().depthArr: one depth per pixel of the region.
    float* depth() { return depth_.data(); }
    size_t depthSize() const { return depth_.size(); }

private:
    RenderFrame() = default;

    MRenderData data_;
    std::vector<unsigned char> image_;
    std::vector<float> depth_;
};

}  // namespace host

#endif
