// The outline pass of whole frames on one core, through the plug-in's stages linked in and
// registered with the host as a plug-in: a frame of twenty shapes of 50,000
// triangles each, split into its gathering (discovery, visibility, clipping, buffers) and its
// edge detection with chaining, and the whole pass with its strokes; and the whole pass over
// the bunny refined to about 350,000 triangles, with its clipping map, with clean chains, with
// creases, with every line option on, and split at every edge. Each frame is rendered once first, so the depth
// buffer and the shader's records are those of a real frame.
#include "base/frameRecord.h"
#include "bench/refinedBunny.h"
#include "edges/edgeDetector.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"
#include "plugin/renderCallbacks.h"
#include "plugin/renderCamera.h"
#include "scene/dgQueries.h"
#include "scene/shadedShapes.h"

#include "core/object.h"
#include "dg/node.h"
#include "geometry/primitives.h"
#include "render/renderCamera.h"
#include "render/sceneGather.h"
#include "render/surfaceRenderer.h"
#include "shapes/shapeGeometry.h"

#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/renderCallbacks.h>
#include <host/renderFrame.h>
#include <host/renderState.h>
#include <host/scene.h>
#include <host/sceneMessages.h>

#include <maya/MDagPathArray.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using host::geometry::Mesh;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "framePassBench: %s\n", why.c_str());
    std::exit(1);
}

void mel(const std::string& text) {
    if (!MGlobal::executeCommand(text.c_str())) fail("failed: " + text);
}

void addMeshShape(const std::string& name, Mesh mesh) {
    MFnDagNode dag;
    MObject transform = dag.create("transform", name.c_str());
    MObject shape = dag.create("mesh", (name + "Shape").c_str(), transform);
    host::setMeshGeometry(*host::ObjectAccess::as<host::Node>(shape), std::move(mesh));
    mel("sets -e -forceElement inkSG " + name);
}

}  // namespace

// The plug-in's entry points, linked in with its stages.
MStatus initializePlugin(MObject obj);
MStatus uninitializePlugin(MObject obj);

namespace {

// The plug-in registered with the host once for the whole run; its render handlers' frame
// record is the one the passes below work on.
tFrameRecord& pluginFrame() {
    static const bool linked = [] {
        host::setDisplayEcho(false);
        std::string error;
        if (!host::linkPlugin("inklineShader", initializePlugin, uninitializePlugin, &error))
            fail(error);
        return true;
    }();
    (void)linked;
    return renderFrameRecord();
}

// A scene of outline-shaded meshes seen by the persp camera, in the middle of a batch render
// whose frame has been rendered: its buffers hold the frame, the shader has recorded itself.
class tRenderedFrame {
public:
    // `build` adds the meshes, each assigned to inkSG.
    tRenderedFrame(void (*build)(), const char* cameraPlacement) {
        tFrameRecord& record = pluginFrame();
        host::newScene();
        for (const char* line :
             {"createNode inklineShader -n ink",
              "sets -renderable true -noSurfaceShader true -empty -name inkSG",
              "connectAttr ink.outColor inkSG.surfaceShader", "createNode brush -n inkBrush",
              "connectAttr inkBrush.message ink.globalPen",
              "createNode inklineRenderGlobals -n inkGlobals"})
            mel(line);
        mel(cameraPlacement);
        build();
        host::setRenderState(MRenderUtil::kBatchRender);
        host::emitSceneMessage(MSceneMessage::kBeforeSoftwareRender);

        host::CameraDescription camera;
        std::string name, error;
        if (!host::renderer::findRenderCamera(host::RenderKind::Batch, camera, name, error))
            fail(error);
        frame_ = host::RenderFrame::create(camera, 960, 540, 1, &error);
        if (!frame_) fail(error);
        std::vector<std::string> warnings;
        host::renderer::renderSurfaces(host::renderer::gatherSurfaces(warnings), frame_->data(),
                                       host::renderer::SurfaceSampling(), [] { return false; });
        if (record.shaders.names().length() == 0) fail("the shader was not shaded");
        shaderNames_ = record.shaders.names();

        info_.renderData = &frame_->data();
        if (!getRenderCamera(info_)) fail("no render camera");
    }
    ~tRenderedFrame() {
        host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
        host::emitSceneMessage(MSceneMessage::kAfterSoftwareRender);
        host::setRenderState(MRenderUtil::kNotRendering);
        host::newScene();
    }

    const MRenderData& data() const { return frame_->data(); }
    const tCameraInfo& info() const { return info_; }

    // Ends the frame as the host does (its strokes removed, its records cleared) and puts the
    // shader's record back, so that the next pass sees the same frame again.
    void resetFrame() {
        host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
        for (unsigned int i = 0; i < shaderNames_.length(); ++i) {
            MObject shader;
            if (!getNodeByName(shaderNames_[i], shader)) fail("a shader went away");
            pluginFrame().shaders.addShader(MFnDependencyNode(shader).userNode(), shaderNames_[i]);
        }
    }

private:
    std::unique_ptr<host::RenderFrame> frame_;
    tCameraInfo info_;
    MStringArray shaderNames_;
};

// Twenty spheres of 50,000 triangles in a 5 x 4 grid.
void twentySpheres() {
    host::geometry::SphereOptions options;
    options.subdivisionsAxis = 250;
    options.subdivisionsHeight = 101;
    std::string error;
    auto sphere = host::geometry::polySphere(options, error);
    if (!sphere) fail(error);
    const Mesh triangles = inkline::bench::triangulated(*sphere);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "sphere" + std::to_string(i);
        addMeshShape(name, triangles);
        mel("setAttr " + name + ".translate " + std::to_string(2.5 * (i % 5) - 5.0) + " " +
            std::to_string(2.5 * (i / 5) - 3.75) + " 0");
    }
}
const char* const gridView = "setAttr persp.translate 0 0 16; setAttr persp.rotate 0 0 0";

void refinedBunny() {
    addMeshShape("bunny", inkline::bench::refinedBunnyMesh(INKLINE_TESTDATA_DIR));
}
const char* const bunnyView = "setAttr persp.translate 0 5 22; setAttr persp.rotate 0 0 0";

// The same bunny drawn with its pen's width in pixels.
void refinedBunnyInPixels() {
    refinedBunny();
    mel("setAttr ink.widthInPixels 1");
}

// The same bunny with the shader's clean chains on.
void refinedBunnyCleanChains() {
    refinedBunny();
    mel("setAttr ink.cleanChains 1");
}

// The same bunny as an exporter writes a flat-shaded mesh: three points of its own for every
// triangle, so that every edge is a seam that detection welds.
void splitBunny() {
    const Mesh triangles = inkline::bench::refinedBunnyMesh(INKLINE_TESTDATA_DIR);
    std::vector<host::geometry::Vec3> points;
    std::vector<int> counts, vertices;
    for (int f = 0; f < triangles.faceCount(); ++f) {
        counts.push_back(3);
        for (int v : triangles.faceVertices(f)) {
            vertices.push_back(static_cast<int>(points.size()));
            points.push_back(triangles.point(v));
        }
    }
    std::string error;
    auto split = Mesh::fromPolygons(std::move(points), counts, vertices, error);
    if (!split) fail(error);
    addMeshShape("bunny", std::move(*split));
}

// The same bunny with its strokes' clipping map on: every sample's depth tested against the
// frame's.
void refinedBunnyClipping() {
    refinedBunny();
    mel("setAttr ink.usePressureClipping 1");
}

// The same bunny with creases at 40 degrees drawn as hard edges.
void refinedBunnyWithCreases() {
    refinedBunny();
    mel("setAttr ink.renderSmoothEdges 1; setAttr ink.creaseAngle 40");
}

// The same bunny with every line option on: clean chains, creases at 40 degrees, widths in
// pixels.
void refinedBunnyAllOptions() {
    refinedBunnyWithCreases();
    mel("setAttr ink.cleanChains 1; setAttr ink.widthInPixels 1");
}

int triangleCount() {
    MDagPathArray shapes;
    getShadedShapes(shapes);
    int triangles = 0;
    for (unsigned int i = 0; i < shapes.length(); ++i)
        triangles += MFnMesh(shapes[i]).numPolygons();
    return triangles;
}

// Discovery, visibility, clipping and the frame's buffers, as the pass runs them before any
// detection.
void frameGathering(benchmark::State& state) {
    tRenderedFrame frame(twentySpheres, gridView);
    for (auto _ : state) {
        MDagPathArray shapes, polys;
        getShadedShapes(shapes);
        filterVisibleShapes(shapes, frame.info());
        tShapeBuffers* buffers = createBuffers(shapes, polys);
        benchmark::DoNotOptimize(buffers);
        deleteBuffers(buffers);
    }
    state.counters["triangles"] = triangleCount();
}

// Edge detection and chaining of every shape of the same frame, with the shader's settings.
void frameDetectionAndChaining(benchmark::State& state) {
    tRenderedFrame frame(twentySpheres, gridView);
    MDagPathArray shapes, polys;
    getShadedShapes(shapes);
    tShapeBuffers* buffers = createBuffers(shapes, polys);
    MSelectionList list;
    list.add("ink");
    MObject shader;
    list.getDependNode(0, shader);
    tShaderSettings settings;
    getShaderSettings(shader, settings);
    std::vector<MIntArray> faceGroups(polys.length());
    for (unsigned int i = 0; i < polys.length(); ++i) {
        MObjectArray groups;
        MFnMesh(polys[i]).getConnectedShaders(0, groups, faceGroups[i]);
    }
    long long chainPositions = 0;
    for (auto _ : state) {
        chainPositions = 0;
        for (unsigned int i = 0; i < polys.length(); ++i) {
            tEdgeDetector detector;
            MStatus status;
            detector.initialize(polys[i], shapes[i], &status);
            detector.buffers = buffers;
            detector.cameraInfo = &frame.info();
            detector.frame = &pluginFrame();
            detector.polyEdgeDetect(settings, 0, &faceGroups[i]);
            chainPositions += buffers->chainLength;
        }
    }
    state.counters["chainPositions"] = static_cast<double>(chainPositions);
    deleteBuffers(buffers);
}

// The plug-in's render callback on the frame: camera, indicators and the whole outline pass,
// strokes included. The frame's end (removing the strokes) is not timed.
void wholePass(benchmark::State& state, void (*build)(), const char* view) {
    tRenderedFrame frame(build, view);
    size_t strokes = 0;
    for (auto _ : state) {
        host::runRenderCallbacks(host::RenderStage::Render, frame.data());
        state.PauseTiming();
        strokes = host::nodeCount("stroke") - 1;  // less the render's temporary stroke
        frame.resetFrame();
        state.ResumeTiming();
    }
    state.counters["strokes"] = static_cast<double>(strokes);
    state.counters["triangles"] = triangleCount();
}

void frameWholePass(benchmark::State& state) { wholePass(state, twentySpheres, gridView); }
void bunnyWholePass(benchmark::State& state) { wholePass(state, refinedBunny, bunnyView); }
void bunnyWholePassInPixels(benchmark::State& state) {
    wholePass(state, refinedBunnyInPixels, bunnyView);
}

void bunnyWholePassClipping(benchmark::State& state) {
    wholePass(state, refinedBunnyClipping, bunnyView);
}
void bunnyWholePassCleanChains(benchmark::State& state) {
    wholePass(state, refinedBunnyCleanChains, bunnyView);
}
void bunnyWholePassWithCreases(benchmark::State& state) {
    wholePass(state, refinedBunnyWithCreases, bunnyView);
}
void bunnyWholePassAllOptions(benchmark::State& state) {
    wholePass(state, refinedBunnyAllOptions, bunnyView);
}
void splitBunnyWholePass(benchmark::State& state) { wholePass(state, splitBunny, bunnyView); }

}  // namespace

BENCHMARK(frameGathering)->Unit(benchmark::kMillisecond);
BENCHMARK(frameDetectionAndChaining)->Unit(benchmark::kMillisecond);
BENCHMARK(frameWholePass)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePass)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePassInPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePassClipping)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePassCleanChains)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePassWithCreases)->Unit(benchmark::kMillisecond);
BENCHMARK(bunnyWholePassAllOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(splitBunnyWholePass)->Unit(benchmark::kMillisecond);

// The pass writes its banner and timing lines to standard output on every frame; they are not
// the measurement, so they go nowhere and the report goes to standard error.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::ofstream nowhere("/dev/null");
    std::streambuf* const log = std::cout.rdbuf(nowhere.rdbuf());
    benchmark::ConsoleReporter report;
    report.SetOutputStream(&std::cerr);
    report.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&report);
    std::cout.rdbuf(log);
    benchmark::Shutdown();
    return 0;
}
