#include <maya/MRenderData.h>

#include <algorithm>

namespace {

// Below this w (the screen depth of a perspective camera) a point counts as at the eye.
constexpr float kNearestDivisor = 1e-6f;
// How far from the image a point at or behind the eye is put, in pixels.
constexpr float kBehindEyeLimit = 1e7f;

// The eye-to-world matrix of a world-to-eye matrix. A frame maps many points through the same
// camera, so the last inverse is kept, per thread so that concurrent frames need no lock.
const MFloatMatrix& eyeToWorldOf(const MFloatMatrix& worldToEye) {
    thread_local bool known = false;
    thread_local MFloatMatrix lastWorldToEye;
    thread_local MFloatMatrix lastEyeToWorld;
    if (!known || !(lastWorldToEye == worldToEye)) {
        lastWorldToEye = worldToEye;
        lastEyeToWorld = worldToEye.inverse();
        known = true;
    }
    return lastEyeToWorld;
}

}  // namespace

MRenderData::MRenderData()
    : resX(0),
      resY(0),
      left(0),
      right(0),
      bottom(0),
      top(0),
      xsize(0),
      ysize(0),
      bytesPerChannel(1),
      rgbaArr(nullptr),
      depthArr(nullptr),
      perspective(true),
      eyePoint(0.0f, 0.0f, 0.0f),
      viewDirection(0.0f, 0.0f, -1.0f),
      fieldOfView(0.0f),
      aspectRatio(1.0f) {}

void MRenderData::worldToScreen(const MFloatPoint& worldPoint, MFloatPoint& screenPoint) const {
    MFloatPoint world = worldPoint;
    world.cartesianize();
    const MFloatPoint homogeneous = world * worldToEyeMatrix * eyeToScreenMatrix;
    if (homogeneous.w > kNearestDivisor) {
        screenPoint = MFloatPoint(homogeneous.x / homogeneous.w, homogeneous.y / homogeneous.w,
                                  homogeneous.z, 1.0f);
        return;
    }
    // At or behind the eye the perspective divide has no meaning; the point still gets finite
    // coordinates so that callers taking a screen rectangle of several points stay finite.
    auto bounded = [](float numerator) {
        return std::clamp(numerator / kNearestDivisor, -kBehindEyeLimit, kBehindEyeLimit);
    };
    screenPoint = MFloatPoint(bounded(homogeneous.x), bounded(homogeneous.y), homogeneous.z, 1.0f);
}

void MRenderData::screenToWorld(const MFloatPoint& screenPoint, MFloatPoint& worldPoint) const {
    // The eye point e solves x(e) - sx * w(e) = 0, y(e) - sy * w(e) = 0, z(e) = sz, three
    // linear equations in its coordinates, whatever the projection.
    const auto& m = eyeToScreenMatrix.matrix;
    const double sx = screenPoint.x;
    const double sy = screenPoint.y;
    const double a[3][3] = {
        {m[0][0] - sx * m[0][3], m[1][0] - sx * m[1][3], m[2][0] - sx * m[2][3]},
        {m[0][1] - sy * m[0][3], m[1][1] - sy * m[1][3], m[2][1] - sy * m[2][3]},
        {m[0][2], m[1][2], m[2][2]}};
    const double b[3] = {sx * m[3][3] - m[3][0], sy * m[3][3] - m[3][1], screenPoint.z - m[3][2]};
    auto det = [](const double r0[3], const double r1[3], const double r2[3]) {
        return r0[0] * (r1[1] * r2[2] - r1[2] * r2[1]) - r0[1] * (r1[0] * r2[2] - r1[2] * r2[0]) +
               r0[2] * (r1[0] * r2[1] - r1[1] * r2[0]);
    };
    const double d = det(a[0], a[1], a[2]);
    if (d == 0.0) {
        // Only a matrix that is no camera projection gets here; the eye is the one sure answer.
        worldPoint = eyePoint;
        return;
    }
    double eye[3];
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3; ++c) replaced[row][c] = c == column ? b[row] : a[row][c];
        eye[column] = det(replaced[0], replaced[1], replaced[2]) / d;
    }
    MFloatPoint eyeSpace(static_cast<float>(eye[0]), static_cast<float>(eye[1]),
                         static_cast<float>(eye[2]));
    worldPoint = eyeSpace * eyeToWorldOf(worldToEyeMatrix);
    worldPoint.cartesianize();
}
