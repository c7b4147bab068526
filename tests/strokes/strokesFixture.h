#ifndef INKLINE_TESTS_STROKES_STROKESFIXTURE_H
#define INKLINE_TESTS_STROKES_STROKESFIXTURE_H

#include "tests/edges/edgesFixture.h"

#include "nodes/indicator.h"

#include <maya/MFloatPoint.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <host/renderFrame.h>

#include <memory>
#include <string>
#include <vector>

// The stages linked in with a new scene, a detector over buffers of its own, and a 64 x 48
// frame seen by the front camera (eye at z = 10 looking down -z) with nothing rendered yet.
class StrokesTest : public EdgesTest {
protected:
    static constexpr int frameWidth = 64;
    static constexpr int frameHeight = 48;

    void SetUp() override;
    void TearDown() override;

    // The world point seen at screen (x, y) in pixels at screen depth `depth`.
    MPoint worldAt(double x, double y, double depth) const;
    // The screen point of a world point.
    MFloatPoint screenOf(const MPoint& world) const;

    // Makes the detector's current chain: one position per point, in order, with the given
    // normals (world space; +z toward the eye when none) and mesh vertex ids (0, 1, ... when
    // none).
    void setChain(const std::vector<MPoint>& points, const std::vector<MVector>& normals = {},
                  const std::vector<int>& vertices = {});
    // Chain point i as the detector sees it now.
    MPoint chainPoint(int i) const;

    // Every depth of the frame's buffer, and one pixel's (region column and row).
    void fillDepth(float depth);
    float& depthAt(int column, int row);

    std::unique_ptr<host::RenderFrame> frame;
    tCameraInfo camera;
    tShapeBuffers* buffers = nullptr;
    tEdgeDetector detector;
};

// "[a, b, c]" for messages.
std::string describe(const std::vector<double>& values);
std::vector<double> valuesOf(const tPressureMap& map);

#endif
