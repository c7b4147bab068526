#ifndef INKLINE_TESTS_HOST_SHADING_SHADINGFIXTURE_H
#define INKLINE_TESTS_HOST_SHADING_SHADINGFIXTURE_H

#include "render/surfaceRenderer.h"

#include <host/render.h>

#include <maya/MFloatPoint.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shadingtest {

class ShadingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs MEL commands, failing the test when they fail.
void run(const std::string& commands);

// A sphere of radius 1 at the origin in a new material of the given type (named "mat", its
// group "matSG"); the commands that follow set it up further.
void materialSphere(const std::string& materialType);
// A point, directional, spot, area or ambient light (type name) named "<name>Shape" under a
// transform "<name>" at the given position, aimed (its -z axis) at the origin.
void addLight(const std::string& type, const std::string& name, float x, float y, float z);

// What one rendered frame of the scene gave.
struct Rendered {
    host::Image image;
    std::vector<std::string> warnings;
    host::renderer::SurfaceScene scene;
    // The colour of a pixel (column, row from the top left), in [0, 1].
    void pixel(int column, int row, float rgb[3]) const;
};
// Renders the scene from a perspective camera at `eye` looking at the origin.
Rendered renderScene(const MFloatPoint& eye, int width, int height);

}  // namespace shadingtest

#endif
