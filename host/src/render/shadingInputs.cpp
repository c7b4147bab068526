/*
 * Turns a triangle's interpolated normal, the camera-space view direction and the vertex weights
 * into unit world-space directions and a uv; both directions are written first, so an early return
 * in the uv part still leaves them filled.
 */
#include "render/shadingInputs.h"

#include <cmath>

namespace host::renderer {

namespace {

// A camera-space direction in world space: the world-to-eye rotation's transpose is its
// inverse (row vectors).
void eyeToWorld(const MFloatMatrix& worldToEye, const float eye[3], float world[3]) {
    const auto& m = worldToEye.matrix;
    for (int i = 0; i < 3; ++i) world[i] = eye[0] * m[i][0] + eye[1] * m[i][1] + eye[2] * m[i][2];
    // The direction may come in at any length; for a perspective camera it is the whole offset
    // from point to eye.
    const float length = std::sqrt(world[0] * world[0] + world[1] * world[1] + world[2] * world[2]);
    if (length > 0.0f)
        for (int i = 0; i < 3; ++i) world[i] /= length;
}

}  // namespace

void worldShadingInputs(const TriangleSoup& soup, const MRenderData& data, const int ids[3],
                        const float weights[3], const float normalWorld[3], float sign,
                        const float toViewerEye[3], ShadingInputs& inputs) {
    const float length = std::sqrt(normalWorld[0] * normalWorld[0] +
                                   normalWorld[1] * normalWorld[1] +
                                   normalWorld[2] * normalWorld[2]);
    if (length > 0.0f) {
        for (int i = 0; i < 3; ++i) inputs.normalWorld[i] = sign * normalWorld[i] / length;
    } else {
        // No normal to speak of: face the viewer, as the camera-space normal does.
        eyeToWorld(data.worldToEyeMatrix, toViewerEye, inputs.normalWorld);
    }
    eyeToWorld(data.worldToEyeMatrix, toViewerEye, inputs.toEyeWorld);

    // Cleared first, so that each early return below reports no uv.
    inputs.hasUv = false;
    if (soup.uvs.empty()) return;
    float uv[2] = {0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        const size_t at = static_cast<size_t>(ids[k]) * 2;
        // Vertex 5 needs entries 10 and 11, so an array of 11 floats gives no uv.
        if (at + 1 >= soup.uvs.size()) return;
        const float* corner = &soup.uvs[at];
        // One NaN corner drops the uv for the whole triangle, as even a zero weight times NaN is
        // NaN.
        if (std::isnan(corner[0])) return;
        uv[0] += weights[k] * corner[0];
        uv[1] += weights[k] * corner[1];
    }
    inputs.uv[0] = uv[0];
    inputs.uv[1] = uv[1];
    inputs.hasUv = true;
}

}  // namespace host::renderer
