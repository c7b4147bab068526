/*
 * Builds a synthetic frame, a camera and one set of buffers, and wires them into a detector so a
 * test can lay down a chain by hand. SetUp has to succeed before the helpers run, since they use
 * the frame and buffers unchecked. setChain writes into those buffers, chainPoint reads back
 * through the same position table, and the coordinate helpers convert through the frame's own
 * render data.
 */
#include "tests/strokes/strokesFixture.h"

#include "strokes/screenSamples.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

namespace {

tShapeBuffers* newBuffers(int faceCount, int edgeCount, int vertexCount) {
    tShapeBuffers* buffers = new (std::nothrow) tShapeBuffers;
    // Failure of the object or of its arrays both come back as null, so callers have one check to
    // make.
    if (buffers && !buffers->allocate(faceCount, edgeCount, vertexCount)) {
        delete buffers;
        return nullptr;
    }
    return buffers;
}

}  // namespace

void StrokesTest::SetUp() {
    EdgesTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it must be tested
    // for here.
    if (HasFatalFailure()) return;

    frame = makeFrame(frameWidth, frameHeight);
    ASSERT_TRUE(frame);
    camera.eyePoint = MPoint(0.0, 0.0, 10.0);
    camera.renderData = &frame->data();
    buffers = newBuffers(1, 100, 100);
    ASSERT_NE(buffers, nullptr);
    detector.buffers = buffers;
    detector.cameraInfo = &camera;
    detector.frame = &frameRecord;
}

void StrokesTest::TearDown() {
    // Still null when SetUp stopped early, because TearDown runs even then.
    if (buffers) deleteBuffers(buffers);
    EdgesTest::TearDown();
}

MPoint StrokesTest::worldAt(double x, double y, double depth) const {
    MFloatPoint world;
    frame->data().screenToWorld(
        MFloatPoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(depth)),
        world);
    return pointOf(world);
}

MFloatPoint StrokesTest::screenOf(const MPoint& world) const {
    MFloatPoint screen;
    frame->data().worldToScreen(floatPointOf(world), screen);
    return screen;
}

void StrokesTest::setChain(const std::vector<MPoint>& points, const std::vector<MVector>& normals,
                           const std::vector<int>& vertices) {
    // Non-empty normals and vertices must be at least as long as points, and the chain must fit
    // the sizes allocated in SetUp.
    for (size_t i = 0; i < points.size(); ++i) {
        buffers->strokePositions[i] = static_cast<int>(i);
        buffers->chains[i] = vertices.empty() ? static_cast<int>(i) : vertices[i];
        buffers->chainPoints[i] = points[i];
        buffers->chainNormals[i] = normals.empty() ? MVector(0.0, 0.0, 1.0) : normals[i];
    }
}

MPoint StrokesTest::chainPoint(int i) const {
    return buffers->chainPoints[buffers->strokePositions[i]];
}

void StrokesTest::fillDepth(float depth) {
    for (size_t i = 0; i < frame->depthSize(); ++i) frame->depth()[i] = depth;
}

float& StrokesTest::depthAt(int column, int row) {
    // Rows are stored one after another: with 64 pixels a row, column 3 of row 2 is element 2 * 64
    // + 3 = 131.
    return frame
        ->depth()[static_cast<size_t>(row) * frame->data().xsize + static_cast<size_t>(column)];
}

std::string describe(const std::vector<double>& values) {
    std::ostringstream text;
    text << "[";
    for (size_t i = 0; i < values.size(); ++i) text << (i ? ", " : "") << values[i];
    text << "]";
    return text.str();
}

std::vector<double> valuesOf(const tPressureMap& map) {
    std::vector<double> values;
    for (unsigned int i = 0; i < map.values.length(); ++i) values.push_back(map.values[i]);
    return values;
}
