/*
 * Builds the cameras, frames, quads and shading groups that the render tests share, and reads back
 * their results. Geometry goes into a soup the caller owns, while shading nodes are created in the
 * one scene that host::scene() returns, so they are shared state between tests. Shading groups are
 * made by creating a shader, setting its colours and then connecting it to a new group.
 */
#include "renderFixtures.h"

#include "referencePicture.h"

#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "render/surfaceRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace rendertest {

namespace {

// Sets a compound attribute through its three child plugs. A missing attribute is a fatal failure,
// but it only returns from this helper; the caller carries on.
void setTriple(const std::shared_ptr<host::Node>& node, const char* name, float a, float b,
               float c) {
    auto attribute = node->findAttribute(name);
    ASSERT_TRUE(attribute) << name;
    const float values[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i)
        host::setPlugNumber(host::makePlugRef(node, attribute->children[i]), values[i]);
}

// Connects the material's outColor to a new group's surfaceShader. Checks use EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::shared_ptr<host::Node> groupFedBy(const std::shared_ptr<host::Node>& material) {
    auto group = host::scene().createNode("shadingEngine", "", nullptr, nullptr);
    EXPECT_TRUE(group);
    std::string error;
    EXPECT_TRUE(host::connectPlugs(host::makePlugRef(material, material->findAttribute("outColor")),
                                   host::makePlugRef(group, group->findAttribute("surfaceShader")),
                                   false, &error))
        << error;
    return group;
}

}  // namespace

host::CameraDescription unitCamera(const MFloatPoint& eye, const MFloatPoint& target) {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(eye, target);
    // The focal length is in millimetres and the aperture in inches, so 25.4 and 1.0 are the same
    // length. The view is then as wide as its depth: 4 units at depth 4.
    camera.focalLength = 25.4f;
    camera.horizontalFilmAperture = 1.0f;
    return camera;
}

host::CameraDescription orthoCamera(const MFloatPoint& eye, const MFloatPoint& target,
                                    float width) {
    host::CameraDescription camera;
    camera.eyeToWorld = host::lookAt(eye, target);
    // Width no longer depends on depth here: 32 units over 32 pixels is one unit per pixel
    // throughout.
    camera.perspective = false;
    camera.orthographicWidth = width;
    return camera;
}

std::unique_ptr<host::RenderFrame> makeFrame(const host::CameraDescription& camera, int width,
                                             int height, unsigned short bytesPerChannel) {
    std::string error;
    auto frame =
        host::RenderFrame::create(camera, static_cast<unsigned short>(width),
                                  static_cast<unsigned short>(height), bytesPerChannel, &error);
    // A failure is recorded but a null frame is still returned, so callers must check it before
    // use. Width and height have to fit an unsigned short.
    EXPECT_TRUE(frame) << error;
    return frame;
}

void addQuad(host::renderer::TriangleSoup& soup, const MFloatPoint& a, const MFloatPoint& b,
             const MFloatPoint& c, const MFloatPoint& d, int shadingGroup) {
    // The normal comes from a, b and c alone, so d must lie in their plane. Corners
    // counter-clockwise as seen by the viewer give a normal towards the viewer: (-3, -3), (3, -3),
    // (3, 3) gives +z.
    const MFloatVector normal = ((b - a) ^ (c - a)).normal();
    const float n[3] = {normal.x, normal.y, normal.z};
    int ids[4];
    const MFloatPoint* corners[4] = {&a, &b, &c, &d};
    for (int k = 0; k < 4; ++k) {
        const float p[3] = {corners[k]->x, corners[k]->y, corners[k]->z};
        ids[k] = soup.addVertex(p, n);
    }
    // Both triangles reuse the vertices a and c, so the quad adds four vertices, not six, and is
    // split along that diagonal.
    soup.addTriangle(ids[0], ids[1], ids[2], shadingGroup);
    soup.addTriangle(ids[0], ids[2], ids[3], shadingGroup);
}

std::shared_ptr<host::Node> flatGroup(float r, float g, float b, float transparency) {
    auto shader = host::scene().createNode("surfaceShader", "", nullptr, nullptr);
    setTriple(shader, "outColor", r, g, b);
    // One value for all three channels, so the surface dims what is behind it without tinting it.
    setTriple(shader, "outTransparency", transparency, transparency, transparency);
    return groupFedBy(shader);
}

std::shared_ptr<host::Node> lambertGroup(float r, float g, float b) {
    auto shader = host::scene().createNode("lambert", "", nullptr, nullptr);
    // Only the colour is set; the other attributes keep the new node's defaults.
    setTriple(shader, "color", r, g, b);
    return groupFedBy(shader);
}

void framePixel(const host::RenderFrame& frame, int column, int row, float value[4]) {
    const MRenderData& data = frame.data();
    // The stride is the region's width, not the image's: in a region 26 wide, column 3 of row 2 is
    // pixel 2 x 26 + 3 = 55.
    host::renderer::loadPixel(data.rgbaArr, data.bytesPerChannel,
                              static_cast<size_t>(row) * data.xsize + column, value);
}

::testing::AssertionResult matchesReference(const host::Image& image, const std::string& name,
                                            int tolerance) {
    // RENDER_REFERENCE_DIR is a macro that must be defined when this is compiled.
    return matchesReferencePicture(image, RENDER_REFERENCE_DIR, name, tolerance);
}

}  // namespace rendertest
