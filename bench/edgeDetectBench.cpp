// Outline edge detection on one core: polyEdgeDetect through the host API beside the same work
// over plain arrays, on tori of 10k to 3M edges seen from a fixed eye, smooth and fully hard;
// and the frame buffers' memory per edge.
#include "edges/edgeClassification.h"
#include "edges/edgeDetector.h"

#include "core/object.h"
#include "dg/node.h"
#include "geometry/primitives.h"
#include "shapes/shapeGeometry.h"

#include <host/messages.h>
#include <host/scene.h>

#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

using host::geometry::Mesh;
using host::geometry::Vec3;

// A torus of axis x tube steps; its edge count is exactly 2 x axis x tube.
Mesh torus(int edgeCount, bool hard) {
    static const std::map<int, std::pair<int, int>> steps{
        {10000, {100, 50}}, {100000, {250, 200}}, {1000000, {1000, 500}}, {3000000, {1500, 1000}}};
    host::geometry::TorusOptions options;
    options.subdivisionsAxis = steps.at(edgeCount).first;
    options.subdivisionsHeight = steps.at(edgeCount).second;
    std::string error;
    auto mesh = host::geometry::polyTorus(options, error);
    if (!mesh || mesh->edgeCount() != edgeCount) {
        std::fprintf(stderr, "torus of %d edges not made: %s\n", edgeCount, error.c_str());
        std::exit(1);
    }
    if (hard)
        for (int e = 0; e < mesh->edgeCount(); ++e) mesh->setEdgeSmooth(e, false);
    return std::move(*mesh);
}

// The torus is seen from above and to the side, so that it has inner and outer silhouettes.
const MPoint eye(0.0, 2.0, 4.0);

tShaderSettings allEdgeClasses() {
    tShaderSettings settings;
    settings.renderSilhouetteEdges = true;
    settings.renderSmoothEdges = true;
    settings.renderBoundaryEdges = true;
    settings.renderMaterialEdges = true;
    return settings;
}

void reportPerEdge(benchmark::State& state, int edgeCount, const tShapeBuffers& buffers) {
    state.counters["perEdge"] = benchmark::Counter(
        edgeCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["chained"] = buffers.edgeVertexCount / 2;
}

// The torus as a mesh shape in a new scene, with buffers sized for it.
struct tSceneMesh {
    MDagPath path;
    tShapeBuffers buffers;

    tSceneMesh(int edgeCount, bool hard) {
        host::setDisplayEcho(false);
        host::newScene();
        Mesh mesh = torus(edgeCount, hard);
        MFnDagNode dag;
        MObject transform = dag.create("transform", "torus");
        MObject shape = dag.create("mesh", "torusShape", transform);
        host::setMeshGeometry(*host::ObjectAccess::as<host::Node>(shape), std::move(mesh));
        MDagPath::getAPathTo(shape, path);
        const auto data = host::meshDataOf(host::ObjectAccess::get(shape));
        buffers.allocate(data->mesh->faceCount(), edgeCount, data->mesh->vertexCount());
    }
};

// A whole detection per iteration, as a frame pays it: facing cache, classification, chaining
// and the vertex points and normals.
void polyEdgeDetectThroughHostApi(benchmark::State& state) {
    const int edgeCount = static_cast<int>(state.range(0));
    tSceneMesh scene(edgeCount, state.range(1) != 0);
    tCameraInfo camera;
    camera.eyePoint = eye;
    tEdgeDetector detector;
    MStatus status;
    detector.initialize(scene.path, scene.path, &status);
    detector.buffers = &scene.buffers;
    detector.cameraInfo = &camera;
    MIntArray faceGroups(static_cast<unsigned int>(scene.buffers.maxFaces), 0);
    const tShaderSettings settings = allEdgeClasses();
    for (auto _ : state) {
        scene.buffers.cachePath = MDagPath();
        benchmark::DoNotOptimize(detector.polyEdgeDetect(settings, 0, &faceGroups));
    }
    reportPerEdge(state, edgeCount, scene.buffers);
}

// The mesh as flat arrays, world space, with stored vertex normals: what a detector reading
// the host's memory directly would see.
struct tPlainMesh {
    std::vector<double> points;  // x y z per vertex
    std::vector<double> vertexNormals;
    std::vector<int> faceOffsets;
    std::vector<int> faceVertices;
    std::vector<int> edgeVertices;  // v0 v1 per edge
    std::vector<unsigned char> edgeSmooth;
    std::vector<int> edgeFaceOffsets;
    std::vector<int> edgeFaces;

    explicit tPlainMesh(const Mesh& mesh) {
        for (int v = 0; v < mesh.vertexCount(); ++v) {
            const Vec3 p = mesh.point(v);
            const Vec3 n = mesh.vertexNormal(v);
            points.insert(points.end(), {p.x, p.y, p.z});
            vertexNormals.insert(vertexNormals.end(), {n.x, n.y, n.z});
        }
        faceOffsets.push_back(0);
        for (int f = 0; f < mesh.faceCount(); ++f) {
            for (int v : mesh.faceVertices(f)) faceVertices.push_back(v);
            faceOffsets.push_back(static_cast<int>(faceVertices.size()));
        }
        edgeFaceOffsets.push_back(0);
        for (int e = 0; e < mesh.edgeCount(); ++e) {
            edgeVertices.push_back(mesh.edge(e).v0);
            edgeVertices.push_back(mesh.edge(e).v1);
            edgeSmooth.push_back(mesh.edge(e).smooth ? 1 : 0);
            for (int f : mesh.edgeFaces(e)) edgeFaces.push_back(f);
            edgeFaceOffsets.push_back(static_cast<int>(edgeFaces.size()));
        }
    }
    int faceCount() const { return static_cast<int>(faceOffsets.size()) - 1; }
    int edgeCount() const { return static_cast<int>(edgeSmooth.size()); }
};

// The same detection over the plain arrays: Newell normal and centre per face, the same
// classification rule, the same chaining, and the chain vertices' points and normals.
void detectOverPlainArrays(const tPlainMesh& mesh, const tShaderSettings& settings,
                           tEdgeDetector& detector, const int* faceGroups, int group) {
    tShapeBuffers& b = *detector.buffers;
    const double* p = mesh.points.data();
    for (int f = 0; f < mesh.faceCount(); ++f) {
        double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
        const int first = mesh.faceOffsets[f];
        const int end = mesh.faceOffsets[f + 1];
        for (int i = first; i < end; ++i) {
            const double* a = p + 3 * mesh.faceVertices[i];
            const double* c = p + 3 * mesh.faceVertices[i + 1 < end ? i + 1 : first];
            nx += (a[1] - c[1]) * (a[2] + c[2]);
            ny += (a[2] - c[2]) * (a[0] + c[0]);
            nz += (a[0] - c[0]) * (a[1] + c[1]);
            cx += a[0];
            cy += a[1];
            cz += a[2];
        }
        const double count = end - first;
        const double dot =
            nx * (cx / count - eye.x) + ny * (cy / count - eye.y) + nz * (cz / count - eye.z);
        b.frontFacing[f] = dot < 0.0 ? 1 : 0;
    }
    b.edgeVertexCount = 0;
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        const int first = mesh.edgeFaceOffsets[e];
        const int faceTotal = mesh.edgeFaceOffsets[e + 1] - first;
        if (faceTotal < 1) continue;
        int inGroup = 0;
        int facingEye = 0;
        for (int k = first; k < first + faceTotal; ++k) {
            inGroup += faceGroups[mesh.edgeFaces[k]] == group;
            facingEye += b.frontFacing[mesh.edgeFaces[k]];
        }
        if (inGroup == 0) continue;
        const int type = outlineEdgeClass(settings, faceTotal, inGroup, facingEye,
                                          [&] { return mesh.edgeSmooth[e] == 0; });
        if (type == 0) continue;
        const int n = b.edgeVertexCount;
        b.edgeTypes[n] = static_cast<unsigned char>(type);
        b.edgeTypes[n + 1] = static_cast<unsigned char>(type);
        b.edgeVertices[n] = mesh.edgeVertices[2 * e];
        b.edgeVertices[n + 1] = mesh.edgeVertices[2 * e + 1];
        b.edgeVertexCount = n + 2;
    }
    detector.sortVertices();
    b.reserveChainGeometry(b.chainLength);
    for (int i = 0; i < b.chainLength; ++i) {
        const int vertex = b.chains[i];
        if (vertex < 0) continue;
        const double* point = p + 3 * vertex;
        const double* normal = mesh.vertexNormals.data() + 3 * vertex;
        b.chainPoints[i] = MPoint(point[0], point[1], point[2]);
        b.chainNormals[i] = MVector(normal[0], normal[1], normal[2]);
    }
}

void polyEdgeDetectOverPlainArrays(benchmark::State& state) {
    const int edgeCount = static_cast<int>(state.range(0));
    const tPlainMesh mesh(torus(edgeCount, state.range(1) != 0));
    tShapeBuffers buffers;
    buffers.allocate(mesh.faceCount(), edgeCount, static_cast<int>(mesh.points.size() / 3));
    tEdgeDetector detector;
    detector.buffers = &buffers;
    const std::vector<int> faceGroups(static_cast<size_t>(mesh.faceCount()), 0);
    const tShaderSettings settings = allEdgeClasses();
    for (auto _ : state) {
        detectOverPlainArrays(mesh, settings, detector, faceGroups.data(), 0);
        benchmark::DoNotOptimize(buffers.chainLength);
    }
    reportPerEdge(state, edgeCount, buffers);
}

// Edge counts, then 0 for the smooth torus or 1 for the fully hard one.
void torusSizes(benchmark::internal::Benchmark* bench) {
    for (int hard : {0, 1})
        for (int edges : {10000, 100000, 1000000, 3000000}) bench->Args({edges, hard});
    bench->ArgNames({"edges", "hard"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(polyEdgeDetectThroughHostApi)->Apply(torusSizes);
BENCHMARK(polyEdgeDetectOverPlainArrays)->Apply(torusSizes);

// The frame buffers for one torus: the arrays of the edge and chain lists, and the part of
// them that the linear chaining adds, per mesh edge. Nothing is timed.
void bufferMemory(benchmark::State& state) {
    const int edgeCount = static_cast<int>(state.range(0));
    const Mesh mesh = torus(edgeCount, false);
    tShapeBuffers buffers;
    buffers.allocate(mesh.faceCount(), edgeCount, mesh.vertexCount());
    for (auto _ : state) benchmark::DoNotOptimize(buffers.arrayBytes());
    const double perEdge = static_cast<double>(buffers.arrayBytes()) / edgeCount;
    state.counters["bytesPerEdge"] = perEdge;
    state.counters["chainingBytesPerEdge"] =
        static_cast<double>(buffers.chainingBytes()) / edgeCount;
    state.counters["MiB"] = static_cast<double>(buffers.arrayBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(bufferMemory)->ArgName("edges")->Arg(10000)->Arg(3000000)->Iterations(1);

}  // namespace
