/*
 * Builds small scenes by MEL and renders them for the shading tests. Each test begins and ends on
 * a new scene, so fixed node names such as "mat" and "matSG" can be used again. The helpers add
 * nodes to the current scene; renderScene then gathers its surfaces, draws them into a frame and
 * returns the picture with the warnings.
 */
#include "shadingFixture.h"

#include "../render/renderFixtures.h"
#include "render/sceneGather.h"

#include <host/messages.h>
#include <host/scene.h>

#include <maya/MGlobal.h>

#include <cmath>

namespace shadingtest {

void ShadingTest::SetUp() {
    host::setDisplayEcho(false);
    host::newScene();
}

void ShadingTest::TearDown() { host::newScene(); }

void run(const std::string& commands) {
    EXPECT_TRUE(MGlobal::executeCommand(commands.c_str())) << commands;
}

void materialSphere(const std::string& materialType) {
    run("polySphere -r 1 -sx 48 -sy 24 -n ball;"
        "shadingNode -asShader " + materialType + " -n mat;"
        "sets -renderable true -noSurfaceShader true -empty -name matSG;"
        "connectAttr -f mat.outColor matSG.surfaceShader;"
        "sets -e -forceElement matSG ball;");
}

void addLight(const std::string& type, const std::string& name, float x, float y, float z) {
    // Rotations that turn -z towards the origin: yaw about y, then pitch about x.
    const double yaw = std::atan2(x, z) * 180.0 / M_PI;
    // Negated because a positive turn about x lifts -z upwards: a light at (0, 1, 1) gets yaw 0
    // and pitch -45, and so looks down.
    const double pitch = -std::atan2(y, std::sqrt(x * x + z * z)) * 180.0 / M_PI;
    run("createNode transform -n " + name + ";" + "createNode " + type + " -n " + name +
        "Shape -p " + name + ";" + "setAttr " + name + ".translate " + std::to_string(x) + " " +
        std::to_string(y) + " " + std::to_string(z) + ";" + "setAttr " + name + ".rotate " +
        std::to_string(pitch) + " " + std::to_string(yaw) + " 0;");
}

void Rendered::pixel(int column, int row, float rgb[3]) const {
    // Four channels per pixel, rows from the top: in a picture 32 wide, pixel (22, 20) starts at
    // (20 * 32 + 22) * 4 = 2648.
    const size_t at = (static_cast<size_t>(row) * image.width + column) * 4;
    for (int i = 0; i < 3; ++i) rgb[i] = image.channels[at + i] / 255.0f;
}

Rendered renderScene(const MFloatPoint& eye, int width, int height) {
    Rendered rendered;
    rendered.scene = host::renderer::gatherSurfaces(rendered.warnings);
    auto frame =
        rendertest::makeFrame(rendertest::unitCamera(eye, MFloatPoint(0, 0, 0)), width, height);
    // Without a frame the caller still gets the gathered scene and warnings.
    if (!frame) return rendered;
    EXPECT_TRUE(host::renderer::renderSurfaces(rendered.scene, frame->data(), {}, nullptr));
    rendered.image = host::frameImage(frame->data());
    return rendered;
}

}  // namespace shadingtest
