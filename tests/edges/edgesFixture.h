#ifndef INKLINE_TESTS_EDGES_EDGESFIXTURE_H
#define INKLINE_TESTS_EDGES_EDGESFIXTURE_H

#include "base/frameRecord.h"
#include "base/log.h"
#include "edges/edgeDetector.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"
#include "tests/plugin/pluginFixture.h"

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <deque>
#include <string>
#include <vector>

// Which edge classes an outline shader asks for.
struct tEdgeSwitches {
    bool silhouette = true;
    bool smooth = false;
    bool boundary = false;
    bool material = false;
};

// What the edge pass handed over for one shape, with each chain's vertices and vertex normals
// in world space.
struct tPassResult {
    std::vector<tChainHandoff> chains;
    std::vector<std::vector<MPoint>> points;
    std::vector<std::vector<MVector>> normals;
};

// The plug-in's stages linked into the test, its node types registered in a new scene, and a
// frame record of the test's own for the stages to read and write.
class EdgesTest : public PluginTest {
protected:
    void TearDown() override;

    // Initializes the detector on the mesh and shape, giving its status.
    static MStatus initializeDetector(tEdgeDetector& detector, MDagPath polyPath,
                                      MDagPath shapePath);
    // Lists the shader node `name` as rendered in this frame, as its compute does.
    void listRendered(const std::string& name);

    // A transform `name` with the mesh shape nameShape made by a creation node of `creator`
    // type, whose attributes `settings` sets ("w 2 h 2 ...").
    static void makeMesh(const std::string& name, const std::string& creator,
                         const std::string& settings);
    // A mesh from explicit points (x y z triples) and polygons (vertex lists).
    static void makeMesh(const std::string& name, const std::vector<double>& points,
                         const std::vector<std::vector<int>>& polygons);

    // An outline shader `name` with its shading group nameSG and a brush in its global pen,
    // listed as rendered this frame unless told otherwise.
    void outlineShader(const std::string& name, tEdgeSwitches switches, bool rendered = true);
    // A lambert shading group `name` (material nameMaterial).
    static void plainShadingGroup(const std::string& name);

    // Runs the frame's edge stage on one shape as seen from `eye`: buffers, detector, the
    // per-shading-group pass, and the buffers' deletion.
    tPassResult runPass(const std::string& shape, const MPoint& eye);
    // The same for several shapes of one frame, in order.
    tPassResult runPass(const std::vector<std::string>& shapes, const MPoint& eye);

    tFrameRecord frameRecord;

private:
    std::deque<std::string> unnamedKeys;
};

// "(x, y, z)" for messages.
std::string describe(const MPoint& point);

#endif
