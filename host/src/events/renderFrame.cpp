/*
 * Builds the frame that render callbacks work on: an MRenderData with its camera matrices, plus
 * the colour and depth buffers it points to. RenderFrame::create checks the resolution, region and
 * channel size, then has setCamera derive the projection, and allocates the buffers last. A
 * refusal at any step gives null and, if the caller passed an error string, the reason. lookAt is
 * a helper for making a camera matrix.
 */
#include <host/renderFrame.h>

#include <cmath>
#include <limits>

namespace host {

namespace {

constexpr float kMillimetresPerInch = 25.4f;

// Fills the camera part of the render data: eye point, view direction and the two matrices.
// Gives false with a reason for a camera that cannot be used.
bool setCamera(MRenderData& data, const CameraDescription& camera, std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) *error = std::string("render frame: ") + reason;
        return false;
    };
    // Must come before inverse() below, which needs a matrix that can be inverted.
    if (camera.eyeToWorld.isSingular()) return fail("camera matrix cannot be inverted");
    // Vectors are rows here: row 3 is the eye's position and row 2 the camera's backward axis,
    // hence the minus signs in the view direction.
    const float(&e)[4][4] = camera.eyeToWorld.matrix;
    data.worldToEyeMatrix = camera.eyeToWorld.inverse();
    data.eyePoint = MFloatPoint(e[3][0], e[3][1], e[3][2]);
    data.viewDirection = MFloatVector(-e[2][0], -e[2][1], -e[2][2]).normal();
    data.perspective = camera.perspective;

    const float centreX = data.resX * 0.5f;
    const float centreY = data.resY * 0.5f;
    MFloatMatrix toScreen;          // identity, then the projection's elements
    toScreen.matrix[2][2] = -1.0f;  // screen depth is -z in eye space
    if (camera.perspective) {
        // Negated comparisons, so that NaN is refused too.
        if (!(camera.focalLength > 0.0f) || !(camera.horizontalFilmAperture > 0.0f))
            return fail("focal length and film aperture must be positive");
        const float apertureMillimetres = camera.horizontalFilmAperture * kMillimetresPerInch;
        // A 1 inch aperture is 25.4 mm; with a focal length of 50.8 and resX 640 this gives 50.8 /
        // 25.4 * 640 = 1280 pixels per unit at depth 1.
        const float pixelsPerUnit = camera.focalLength / apertureMillimetres * data.resX;
        // The full horizontal angle in radians, about 0.49 for the same numbers.
        data.fieldOfView = 2.0f * std::atan(apertureMillimetres * 0.5f / camera.focalLength);
        toScreen.matrix[0][0] = pixelsPerUnit;
        // The same scale as in x keeps pixels square, so the vertical field follows from resY.
        toScreen.matrix[1][1] = pixelsPerUnit;
        // This element is multiplied by z and then divided by w = -z, which leaves +centreX. With
        // the numbers above, the point x = 1, z = -4 lands at (1280 + 1280) / 4 = 640, the right
        // edge.
        toScreen.matrix[2][0] = -centreX;
        toScreen.matrix[2][1] = -centreY;
        toScreen.matrix[2][3] = -1.0f;  // w is the depth, for the perspective divide
        toScreen.matrix[3][3] = 0.0f;
    } else {
        if (!(camera.orthographicWidth > 0.0f)) return fail("orthographic width must be positive");
        // A width of 10 over 640 pixels gives 64 pixels per unit, so x = 5 lands at 5 * 64 + 320 =
        // 640.
        const float pixelsPerUnit = data.resX / camera.orthographicWidth;
        data.fieldOfView = 0.0f;
        toScreen.matrix[0][0] = pixelsPerUnit;
        toScreen.matrix[1][1] = pixelsPerUnit;
        // w stays 1 without perspective, so the centre is a plain translation in row 3.
        toScreen.matrix[3][0] = centreX;
        toScreen.matrix[3][1] = centreY;
    }
    data.eyeToScreenMatrix = toScreen;
    return true;
}

}  // namespace

// Gives an eye-to-world matrix, as CameraDescription::eyeToWorld expects. The eye must differ from
// the target and up must not lie along the line between them, or the axes have no direction. An
// eye at (0, 0, 5) looking at the origin with up (0, 1, 0) gets the unrotated x, y and z axes.
MFloatMatrix lookAt(const MFloatPoint& eye, const MFloatPoint& target, const MFloatVector& up) {
    const MFloatVector back = (eye - target).normal();
    const MFloatVector right = (up ^ back).normal();
    const MFloatVector trueUp = back ^ right;
    const float rows[4][4] = {{right.x, right.y, right.z, 0.0f},
                              {trueUp.x, trueUp.y, trueUp.z, 0.0f},
                              {back.x, back.y, back.z, 0.0f},
                              {eye.x, eye.y, eye.z, 1.0f}};
    return MFloatMatrix(rows);
}

std::unique_ptr<RenderFrame> RenderFrame::create(const CameraDescription& camera,
                                                 unsigned short resX, unsigned short resY,
                                                 const RenderRegion& region,
                                                 unsigned short bytesPerChannel,
                                                 std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = "render frame: " + reason;
        return nullptr;
    };
    if (resX == 0 || resY == 0) return fail("resolution must not be zero");
    // right and top are exclusive, so they may equal the resolution.
    if (region.left >= region.right || region.bottom >= region.top || region.right > resX ||
        region.top > resY)
        return fail("region " + std::to_string(region.left) + ".." + std::to_string(region.right) +
                    " x " + std::to_string(region.bottom) + ".." + std::to_string(region.top) +
                    " is empty or outside the " + std::to_string(resX) + " x " +
                    std::to_string(resY) + " image");
    if (bytesPerChannel != 1 && bytesPerChannel != 2)
        return fail("bytes per channel must be 1 or 2, not " + std::to_string(bytesPerChannel));

    std::unique_ptr<RenderFrame> frame(new RenderFrame);
    MRenderData& data = frame->data_;
    data.resX = resX;
    data.resY = resY;
    data.aspectRatio = static_cast<float>(resX) / resY;
    data.left = region.left;
    data.right = region.right;
    data.bottom = region.bottom;
    data.top = region.top;
    data.xsize = static_cast<unsigned short>(region.right - region.left);
    data.ysize = static_cast<unsigned short>(region.top - region.bottom);
    data.bytesPerChannel = bytesPerChannel;
    // setCamera scales by resX and resY, so they have to be filled in first. It has already
    // written the reason when it fails.
    if (!setCamera(data, camera, error)) return nullptr;

    // Widened before multiplying, since two large unsigned short sides can overflow an int.
    const size_t pixels = static_cast<size_t>(data.xsize) * data.ysize;
    frame->image_.assign(pixels * 4 * bytesPerChannel, 0);
    // Infinity means nothing has been drawn yet: any finite depth is nearer.
    frame->depth_.assign(pixels, std::numeric_limits<float>::infinity());
    // These point into the frame's own vectors, so they hold only while the frame lives and the
    // vectors are not resized.
    data.rgbaArr = frame->image_.data();
    data.depthArr = frame->depth_.data();
    return frame;
}

std::unique_ptr<RenderFrame> RenderFrame::create(const CameraDescription& camera,
                                                 unsigned short resX, unsigned short resY,
                                                 unsigned short bytesPerChannel,
                                                 std::string* error) {
    RenderRegion whole;
    // Only the upper limits are set; left and bottom keep RenderRegion's defaults.
    whole.right = resX;
    whole.top = resY;
    return create(camera, resX, resY, whole, bytesPerChannel, error);
}

}  // namespace host
