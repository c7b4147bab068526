// Stroke construction on one core, through the plug-in's stages linked in and registered with
// the host as a plug-in, over a frame record of the benchmark's own: one chain's stroke (its
// pressure maps, its host calls, and both together) with 0 to 10,000 strokes already in the scene;
// and frames of 1,000 and 10,000 chains through the per-shading-group pass beside their edge
// detection and chaining alone; and deleting a frame's strokes (oldest first, as after a frame,
// or newest first, as with the scene), and making and deleting them, from 10 to 100,000.
#include "base/frameRecord.h"
#include "edges/edgeDetector.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"
#include "plugin/vectorOutlines.h"

#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/renderFrame.h>
#include <host/scene.h>

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "strokeBench: %s\n", why.c_str());
    std::exit(1);
}

void mel(const std::string& text) {
    if (!MGlobal::executeCommand(text.c_str())) fail("failed: " + text);
}

MObject nodeNamed(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MObject node;
    if (!list.getDependNode(0, node)) fail("no node " + name);
    return node;
}

MDagPath dagPathNamed(const std::string& name) {
    MSelectionList list;
    list.add(name.c_str());
    MDagPath path;
    if (!list.getDagPath(0, path)) fail("no DAG node " + name);
    return path;
}

}  // namespace

// The plug-in's entry points, linked in with its stages.
MStatus initializePlugin(MObject obj);
MStatus uninitializePlugin(MObject obj);

namespace {

// The frame record the stages work on, with the plug-in registered into a new scene once for
// the whole run.
tFrameRecord& benchRecord() {
    static tFrameRecord* const record = [] {
        host::setDisplayEcho(false);
        host::newScene();
        std::string error;
        if (!host::linkPlugin("inklineShader", initializePlugin, uninitializePlugin, &error))
            fail(error);
        return new tFrameRecord;
    }();
    return *record;
}

// Deletes the strokes recorded past the first `keep` and forgets them.
void removeStrokesFrom(unsigned int keep) {
    MDagPathArray& strokes = benchRecord().createdStrokes;
    for (unsigned int i = keep; i < strokes.length(); ++i) {
        MDagPath transform = strokes[i];
        transform.pop();
        MObject node = transform.node();
        MGlobal::deleteNode(node);
    }
    strokes.setLength(keep);
}

// A full-HD frame seen from `eye` on the z axis looking at the origin, with a rendered-pixel
// record for every pixel: shader 0 saw the origin there, with map value 0.8.
struct tFrame {
    std::unique_ptr<host::RenderFrame> frame;
    tCameraInfo camera;

    explicit tFrame(double eye) {
        host::CameraDescription description;
        description.eyeToWorld = host::lookAt(MFloatPoint(0.0f, 0.0f, static_cast<float>(eye)),
                                              MFloatPoint(0.0f, 0.0f, 0.0f));
        std::string error;
        frame = host::RenderFrame::create(description, 1920, 1080, 1, &error);
        if (!frame) fail(error);
        camera.eyePoint = MPoint(0.0, 0.0, eye);
        camera.renderData = &frame->data();
        tShaderRecord& recorded = benchRecord().shaders;
        for (int y = 0; y < 1080; ++y)
            for (int x = 0; x < 1920; ++x) {
                tRenderedPixel* seen = recorded.cellFor(1920, 1080, x + 0.5f, y + 0.5f);
                if (!seen) fail("no rendered-pixel record");
                seen->mapValue = 0.8f;
                seen->shaderIndex = 0;
            }
    }
    ~tFrame() { benchRecord().shaders.clear(); }
};

// An outline shader `name` with group nameSG, a brush on its global pen, boundary edges on and,
// with `maps`, every pressure map with a smoothing of 2 pixels. Listed as rendered.
void outlineShader(const std::string& name, bool maps) {
    mel("createNode inklineShader -n " + name);
    mel("sets -renderable true -noSurfaceShader true -empty -name " + name + "SG");
    mel("connectAttr " + name + ".outColor " + name + "SG.surfaceShader");
    mel("createNode brush -n " + name + "Brush");
    mel("connectAttr " + name + "Brush.message " + name + ".globalPen");
    mel("setAttr " + name + ".renderBoundaryEdges 1");
    for (const char* map : {"useMap", "usePressureClipping", "useAngleFeature3D"})
        mel("setAttr " + name + "." + map + " " + (maps ? "1" : "0"));
    for (const char* smooth : {"mapSmooth", "pressureClippingSmooth", "angleFeature3DSmooth"})
        mel("setAttr " + name + "." + smooth + " 2");
    // As its compute lists it: the one shader of every scene here is shader 0.
    MObject shader = nodeNamed(name);
    benchRecord().shaders.addShader(MFnDependencyNode(shader).userNode(), name.c_str());
}

// A mesh `name` of `quads` separate unit quads, one apart in a square field in the plane z = 0
// centred on the origin, facing +z.
void quadField(const std::string& name, int quads) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads))));
    MFloatPointArray points;
    MIntArray counts, connects;
    for (int q = 0; q < quads; ++q) {
        const float x = static_cast<float>(q % side) * 1.5f - side * 0.75f;
        const float y = static_cast<float>(q / side) * 1.5f - side * 0.75f;
        const int first = static_cast<int>(points.length());
        points.append(x, y, 0.0f);
        points.append(x + 1.0f, y, 0.0f);
        points.append(x + 1.0f, y + 1.0f, 0.0f);
        points.append(x, y + 1.0f, 0.0f);
        counts.append(4);
        for (int k = 0; k < 4; ++k) connects.append(first + k);
    }
    MFnDagNode transform;
    MObject parent = transform.create("transform", name.c_str());
    MFnMesh mesh;
    MStatus status;
    MObject shape =
        mesh.create(static_cast<int>(points.length()), static_cast<int>(counts.length()), points,
                    counts, connects, parent, &status);
    if (!status) fail("quad field not made");
    MFnDagNode(shape).setName((name + "Shape").c_str());
}

// A detector over buffers of its own for one mesh shape, with the settings of the outline shader
// inkShader, seeing the frame through `camera`. Deletes the strokes it led to.
struct tShapeDetector {
    MDagPath shape;
    tShapeBuffers* buffers = nullptr;
    tEdgeDetector detector;
    tShaderSettings settings;

    tShapeDetector(const std::string& shapeName, const tCameraInfo& camera) {
        getShaderSettings(nodeNamed("inkShader"), settings);
        shape = dagPathNamed(shapeName);
        MDagPathArray shapes, polys;
        shapes.append(shape);
        buffers = createBuffers(shapes, polys);
        if (!buffers) fail("no buffers");
        MStatus status;
        detector.initialize(shape, shape, &status);
        if (!status) fail("the detector cannot take " + shapeName);
        detector.buffers = buffers;
        detector.cameraInfo = &camera;
        detector.frame = &benchRecord();
    }
    ~tShapeDetector() {
        removeStrokesFrom(0);
        deleteBuffers(buffers);
    }
};

// A grid of `sw` x 4 faces, 30 by 10 units, in the plane z = 0 facing +z, in the outline
// shader's group; with `maps`, every pressure map on.
const char* gridScene(int sw, bool maps) {
    host::newScene();
    mel("createNode transform -n grid");
    mel("createNode mesh -n gridShape -p grid");
    mel("createNode polyPlane -n gridMaker");
    mel("setAttr gridMaker.w 30");
    mel("setAttr gridMaker.h 10");
    mel("setAttr gridMaker.sw " + std::to_string(sw));
    mel("setAttr gridMaker.sh 4");
    mel("connectAttr gridMaker.output gridShape.inMesh");
    mel("setAttr grid.rotateX 90");
    outlineShader("inkShader", maps);
    return "gridShape";
}

// A chain of `count` vertices along the first row of a grid mesh facing the camera, all in the
// frame, with every pressure map on or off: what one call of the stroke builder is handed.
struct tOneChain {
    static constexpr int count = 16;
    tFrame frame{40.0};
    tShapeDetector shape;
    tEdgeDetector& detector = shape.detector;
    tShaderSettings& settings = shape.settings;

    explicit tOneChain(bool maps) : shape(gridScene(count - 1, maps), frame.camera) {
        tShapeBuffers& buffers = *shape.buffers;
        MFnMesh mesh(shape.shape);
        for (int i = 0; i < count; ++i) {
            buffers.strokePositions[i] = i;
            buffers.chains[i] = i;
            mesh.getPoint(i, buffers.chainPoints[i], MSpace::kWorld);
            mesh.getVertexNormal(i, buffers.chainNormals[i], MSpace::kWorld);
        }
    }
};

// Builds strokes past `existing`, deleting the new ones every so often (untimed) so that the
// scene keeps about `existing` strokes; `build` makes one stroke.
template <class Build>
void buildAmongExisting(benchmark::State& state, unsigned int existing, Build build) {
    const MDagPathArray& strokes = benchRecord().createdStrokes;
    while (strokes.length() < existing) {
        const unsigned int before = strokes.length();
        build();
        if (strokes.length() == before) fail("the chain gave no stroke");
    }
    unsigned int built = 0;
    for (auto _ : state) {
        build();
        if (++built % 32 == 0) {
            state.PauseTiming();
            removeStrokesFrom(existing);
            state.ResumeTiming();
        }
    }
    state.counters["sceneStrokes"] = existing;
}

// buildStroke as createStrokes calls it: maps, offsets, curve, stroke node and its plugs.
void buildStrokePerChain(benchmark::State& state) {
    tOneChain chain(state.range(1) != 0);
    buildAmongExisting(state, static_cast<unsigned int>(state.range(0)), [&] {
        chain.detector.buildStroke(tOneChain::count, false, Boundary, chain.settings);
    });
}

// The maps alone, as buildStroke makes and combines them, with no stroke node.
void pressureMapsPerChain(benchmark::State& state) {
    tOneChain chain(true);
    tEdgeDetector& d = chain.detector;
    const tShaderSettings& settings = chain.settings;
    const int n = tOneChain::count;
    for (auto _ : state) {
        tPressureMap mapping, clipping, angle, indicators, product1, product2, product;
        d.makeMappingPressureMap(settings.name, n, settings.quality, false, mapping);
        d.smoothPressureMap(&mapping, settings.mapSmooth, false);
        d.makeClippingPressureMap(n, settings.quality, false, clipping);
        d.smoothPressureMap(&clipping, settings.pressureClippingSmooth, false);
        d.make3DAnglePressureMap(n, settings, angle);
        d.smoothPressureMap(&angle, settings.angleFeature3DSmooth, false);
        d.makeIndicatorsPressureMap(n, settings, indicators);
        d.multiplyPressureMaps(mapping, clipping, product1);
        d.multiplyPressureMaps(indicators, product1, product2);
        d.multiplyPressureMaps(product2, angle, product);
        benchmark::DoNotOptimize(product.values.length());
    }
}

void sceneStrokeCounts(benchmark::internal::Benchmark* bench) {
    for (int maps : {0, 1})
        for (int existing : {0, 1000, 3000, 10000}) bench->Args({existing, maps});
    bench->ArgNames({"existing", "maps"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(buildStrokePerChain)->Apply(sceneStrokeCounts);
BENCHMARK(pressureMapsPerChain)->Unit(benchmark::kMicrosecond);

// A frame of one quad field of `quads` quads, each a closed boundary chain, seen whole.
const char* quadFieldScene(int quads, bool maps) {
    host::newScene();
    quadField("field", quads);
    outlineShader("inkShader", maps);
    mel("sets -e -forceElement inkShaderSG field");
    return "fieldShape";
}

struct tChainFrame {
    tFrame frame;
    tShapeDetector shape;
    MIntArray faceGroups;

    // Seen from far enough for the whole field to fit the frame's height.
    tChainFrame(int quads, bool maps)
        : frame(2.7 * std::sqrt(static_cast<double>(quads)) + 2.0),
          shape(quadFieldScene(quads, maps), frame.camera),
          faceGroups(static_cast<unsigned int>(quads), 0) {}
};

void reportPerChain(benchmark::State& state, const tShapeBuffers& buffers, int chains) {
    state.counters["chains"] = chains;
    state.counters["chainPositions"] = buffers.chainLength;
    state.counters["perChain"] = benchmark::Counter(
        chains, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The time per stroke of a pass over `strokes` strokes.
void reportPerStroke(benchmark::State& state, int strokes) {
    state.counters["perStroke"] = benchmark::Counter(
        strokes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Edge detection and chaining of the frame's field, without strokes.
void detectAndChainFrame(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, false);
    for (auto _ : state) {
        chainFrame.shape.buffers->cachePath = MDagPath();
        benchmark::DoNotOptimize(chainFrame.shape.detector.polyEdgeDetect(
            chainFrame.shape.settings, 0, &chainFrame.faceGroups));
    }
    reportPerChain(state, *chainFrame.shape.buffers, quads);
}

// The whole per-shading-group pass: detection, chaining and a stroke per chain. The frame's
// strokes are deleted after each pass, untimed.
void shadingGroupPassFrame(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, state.range(1) != 0);
    unsigned int strokes = 0;
    for (auto _ : state) {
        chainFrame.shape.buffers->cachePath = MDagPath();
        chainFrame.shape.detector.processShadingGroups();
        state.PauseTiming();
        strokes = benchRecord().createdStrokes.length();
        removeStrokesFrom(0);
        state.ResumeTiming();
    }
    if (strokes != static_cast<unsigned int>(quads))
        fail("the pass made a stroke count other than the chains'");
    reportPerChain(state, *chainFrame.shape.buffers, quads);
}

// Writing the SVG file of a frame whose strokes were built with their vector records (the
// building untimed), beside building them in shadingGroupPassFrame.
void vectorOutlinesFrame(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, false);
    tFrameRecord& record = benchRecord();
    const std::string path =
        (std::filesystem::temp_directory_path() / "strokeBenchOutlines.svg").string();
    record.vectorStrokesWanted = true;
    record.vectorStrokes.clear();
    chainFrame.shape.buffers->cachePath = MDagPath();
    chainFrame.shape.detector.processShadingGroups();
    record.vectorStrokesWanted = false;
    if (record.vectorStrokes.size() != static_cast<size_t>(quads))
        fail("the pass recorded a stroke count other than the chains'");
    std::string error;
    for (auto _ : state)
        if (!writeVectorOutlines(record.vectorStrokes, chainFrame.frame.camera, path, error))
            fail(error);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    reportPerStroke(state, quads);
    std::filesystem::remove(path);
    record.vectorStrokes.clear();
    removeStrokesFrom(0);
}

// Deleting a frame's strokes after it, as the after-frame handler does, each through the host's
// node deletion.
void removeFrameStrokes(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, false);
    for (auto _ : state) {
        state.PauseTiming();
        chainFrame.shape.buffers->cachePath = MDagPath();
        chainFrame.shape.detector.processShadingGroups();
        state.ResumeTiming();
        removeStrokesFrom(0);
    }
    reportPerStroke(state, quads);
}

// A frame's kept strokes deleted with the scene, the newest first, as a new scene or the
// end of a render that keeps its strokes deletes them.
void removeKeptStrokes(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, false);
    for (auto _ : state) {
        state.PauseTiming();
        chainFrame.shape.buffers->cachePath = MDagPath();
        chainFrame.shape.detector.processShadingGroups();
        MDagPathArray& strokes = benchRecord().createdStrokes;
        std::vector<MObject> transforms;
        for (unsigned int i = 0; i < strokes.length(); ++i) {
            MDagPath transform = strokes[i];
            transform.pop();
            transforms.push_back(transform.node());
        }
        strokes.setLength(0);
        state.ResumeTiming();
        for (auto it = transforms.rbegin(); it != transforms.rend(); ++it)
            MGlobal::deleteNode(*it);
    }
    reportPerStroke(state, quads);
}

// A frame's strokes made and deleted again, each chain its own stroke, from a handful to a
// hundred thousand: the cost per stroke should not grow with their number.
void makeAndRemoveFrameStrokes(benchmark::State& state) {
    const int quads = static_cast<int>(state.range(0));
    tChainFrame chainFrame(quads, false);
    for (auto _ : state) {
        chainFrame.shape.buffers->cachePath = MDagPath();
        chainFrame.shape.detector.processShadingGroups();
        removeStrokesFrom(0);
    }
    reportPerStroke(state, quads);
}

BENCHMARK(detectAndChainFrame)
    ->ArgName("chains")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(shadingGroupPassFrame)
    ->ArgNames({"chains", "maps"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(vectorOutlinesFrame)
    ->ArgName("strokes")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(removeFrameStrokes)
    ->ArgName("strokes")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(removeKeptStrokes)
    ->ArgName("strokes")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(makeAndRemoveFrameStrokes)
    ->ArgName("strokes")
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
