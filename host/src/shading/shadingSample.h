#ifndef INKLINE_HOST_SHADING_SHADINGSAMPLE_H
#define INKLINE_HOST_SHADING_SHADINGSAMPLE_H

namespace host {

namespace lights {
struct FrameLight;
}

// What the renderer knows about one shading sample.
struct ShadingInputs {
    float pointWorld[3];    // the surface point, world space
    float pixelCenter[2];   // the sample's pixel position in the whole image
    float normalCamera[3];  // unit surface normal facing the camera, camera space
    // The same normal in world space, and the unit direction from the point towards the eye.
    float normalWorld[3] = {0.0f, 0.0f, 1.0f};
    float toEyeWorld[3] = {0.0f, 0.0f, 1.0f};
    // The surface's texture coordinates at the point, when it has any.
    float uv[2] = {0.0f, 0.0f};
    bool hasUv = false;
    // The lights that light this surface: lightCount pointers (none lights it).
    const lights::FrameLight* const* lights = nullptr;
    int lightCount = 0;
};

// What a material gives for one sample. The colour is already weighted by the surface's
// opacity, so layers composite as colour + transparency * what lies behind.
struct ShadingResult {
    float color[3];
    float transparency[3];
    float matteOpacity[3];
};

}  // namespace host

#endif
