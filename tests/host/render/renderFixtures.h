#ifndef INKLINE_TESTS_HOST_RENDER_RENDERFIXTURES_H
#define INKLINE_TESTS_HOST_RENDER_RENDERFIXTURES_H

#include "dg/node.h"
#include "render/rasterizer.h"

#include <host/render.h>
#include <host/renderFrame.h>

#include <maya/MFloatPoint.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rendertest {

// A perspective camera at `eye` looking at `target` whose image is one world unit wide at
// depth 1 (focal length equal to the film aperture).
host::CameraDescription unitCamera(const MFloatPoint& eye, const MFloatPoint& target);
// An orthographic camera `width` world units across.
host::CameraDescription orthoCamera(const MFloatPoint& eye, const MFloatPoint& target, float width);

// A frame of the whole image, asserting that it can be made.
std::unique_ptr<host::RenderFrame> makeFrame(const host::CameraDescription& camera, int width,
                                             int height, unsigned short bytesPerChannel = 1);

// Appends a flat quad with corners a, b, c, d (in order around it) as two triangles.
void addQuad(host::renderer::TriangleSoup& soup, const MFloatPoint& a, const MFloatPoint& b,
             const MFloatPoint& c, const MFloatPoint& d, int shadingGroup);

// A shading group fed by a new surfaceShader of the given colour and transparency.
std::shared_ptr<host::Node> flatGroup(float r, float g, float b, float transparency = 0.0f);
// A shading group fed by a new lambert of the given colour (diffuse 0.8, as the host's default).
std::shared_ptr<host::Node> lambertGroup(float r, float g, float b);

// An RGBA pixel of the frame's region buffer (column and row inside the region), in [0, 1].
void framePixel(const host::RenderFrame& frame, int column, int row, float value[4]);

// Compares a picture with the reference PNG `name` in the render tests' references folder, as
// matchesReferencePicture does.
::testing::AssertionResult matchesReference(const host::Image& image, const std::string& name,
                                            int tolerance);

}  // namespace rendertest

#endif
