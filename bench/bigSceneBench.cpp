// Scenes with many nodes. Opening them through the host's scene-file reading: 20,000 transforms
// each parented under the one before, and 100,000 transforms whose translateX feeds the next
// one's; every command names its nodes, so what naming costs grows with the scene shows here.
// Then the life of N nodes, per node: brush strokes made and deleted as the outline pass does
// it, and transforms made, renamed, put in a set and deleted by commands. A figure that grows
// with N shows a cost that is not linear.
#include <host/messages.h>
#include <host/scene.h>
#include <host/sceneFile.h>

#include <maya/MDGModifier.h>
#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MFnNurbsCurveData.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string writeScene(const std::string& name, const std::string& text) {
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string& nestedScene() {
    static const std::string path = [] {
        std::string text = "createNode transform -n n0;\n";
        for (int i = 1; i < 20000; ++i)
            text += "createNode transform -n n" + std::to_string(i) + " -p n" +
                    std::to_string(i - 1) + ";\n";
        return writeScene("inklineNestedBench.ma", text);
    }();
    return path;
}

const std::string& chainScene() {
    static const std::string path = [] {
        constexpr int nodes = 100000;
        std::string text;
        for (int i = 0; i < nodes; ++i)
            text += "createNode transform -n t" + std::to_string(i) + ";\n";
        for (int i = 0; i + 1 < nodes; ++i)
            text +=
                "connectAttr t" + std::to_string(i) + ".tx t" + std::to_string(i + 1) + ".tx;\n";
        return writeScene("inklineChainBench.ma", text);
    }();
    return path;
}

void open(benchmark::State& state, const std::string& path) {
    host::setDisplayEcho(false);
    for (auto _ : state) {
        std::string error;
        if (!host::openScene(path, &error)) state.SkipWithError(error.c_str());
    }
}

void BM_OpenTwentyThousandNestedTransforms(benchmark::State& state) { open(state, nestedScene()); }
BENCHMARK(BM_OpenTwentyThousandNestedTransforms)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenHundredThousandChainedConnections(benchmark::State& state) {
    open(state, chainScene());
}
BENCHMARK(BM_OpenHundredThousandChainedConnections)->Unit(benchmark::kMillisecond)->Iterations(1);

void run(const std::string& command) {
    if (!MGlobal::executeCommand(command.c_str())) {
        std::fprintf(stderr, "benchmark set-up failed: %s\n", command.c_str());
        std::exit(1);
    }
}

MObject nodeNamed(const char* name) {
    MSelectionList list;
    list.add(name);
    MObject node;
    list.getDependNode(0, node);
    return node;
}

// One stroke as the outline pass makes it: a linear path curve through four points, a stroke
// node holding it with its samples, seed and pressure set, fed by the brush.
MDagPath makeStroke(MObject& brush, int number) {
    MPointArray points;
    MDoubleArray knots;
    for (int i = 0; i < 4; ++i) {
        points.append(MPoint(number, i, 0.0));
        knots.append(i + 1.0);
    }
    MFnNurbsCurveData curveData;
    MObject curveObject = curveData.create();
    MFnNurbsCurve curve;
    curve.create(points, knots, 1, MFnNurbsCurve::kOpen, false, true, curveObject);
    MFnDagNode stroke;
    stroke.create("stroke");
    stroke.setObject(stroke.child(0));
    MDagPath path;
    stroke.getPath(path);
    MPlug pathCurve = stroke.findPlug("curve");
    pathCurve.selectAncestorLogicalIndex(0, stroke.attribute("pathCurve"));
    pathCurve.setValue(curveObject);
    stroke.findPlug("seed").setValue(number);
    MPlug pressure = stroke.findPlug("pressure");
    for (unsigned int i = 0; i < 4; ++i) pressure.elementByLogicalIndex(i).setValue(0.5f);
    MDGModifier modifier;
    modifier.connect(MFnDependencyNode(brush).findPlug("outBrush"), stroke.findPlug("brush"));
    modifier.doIt();
    return path;
}

// The oldest first, as the pass deletes its strokes after the frame: each stroke's transform.
void deleteStrokes(const std::vector<MDagPath>& strokes) {
    for (MDagPath path : strokes) {
        path.pop();
        MObject transform = path.node();
        MGlobal::deleteNode(transform);
    }
}

// state.range(0) strokes made (phase 0) or deleted (phase 1) in a scene with one brush.
void BM_StrokeLife(benchmark::State& state) {
    host::setDisplayEcho(false);
    const int count = static_cast<int>(state.range(0));
    const bool deleting = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::newScene();
        run("createNode brush -n benchBrush");
        MObject brush = nodeNamed("benchBrush");
        std::vector<MDagPath> strokes;
        strokes.reserve(static_cast<size_t>(count));
        if (!deleting) state.ResumeTiming();
        for (int i = 0; i < count; ++i) strokes.push_back(makeStroke(brush, i));
        if (deleting) state.ResumeTiming();
        if (!deleting) state.PauseTiming();
        deleteStrokes(strokes);
        if (!deleting) state.ResumeTiming();
    }
    state.SetLabel(deleting ? "deleting" : "making");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StrokeLife)
    ->ArgNames({"strokes", "deleting"})
    ->ArgsProduct({{10, 1000, 10000, 30000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

enum class NodeStep { Make, Rename, Group, Delete };
const char* const kNodeStepNames[] = {"making", "renaming", "grouping", "deleting"};

// The commands of one step for node i: a transform made under a default name, renamed, forced
// into the scene's one set, deleted (the oldest first).
std::string stepCommand(NodeStep step, int i) {
    const std::string made = "transform" + std::to_string(i + 1);
    const std::string named = "item" + std::to_string(i);
    switch (step) {
        case NodeStep::Make:
            return "createNode transform";
        case NodeStep::Rename:
            return "rename " + made + " " + named;
        case NodeStep::Group:
            return "sets -e -forceElement benchSet " + named;
        case NodeStep::Delete:
            return "delete " + named;
    }
    return "";
}

// state.range(0) nodes through the steps up to state.range(1), only that step timed.
void BM_NodeLife(benchmark::State& state) {
    host::setDisplayEcho(false);
    const int count = static_cast<int>(state.range(0));
    const auto timed = static_cast<NodeStep>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        host::newScene();
        run("sets -empty -name benchSet");
        // The steps after the timed one are left to the next new scene.
        for (NodeStep step :
             {NodeStep::Make, NodeStep::Rename, NodeStep::Group, NodeStep::Delete}) {
            if (step == timed) state.ResumeTiming();
            for (int i = 0; i < count; ++i) run(stepCommand(step, i));
            if (step == timed) break;
        }
    }
    state.SetLabel(kNodeStepNames[state.range(1)]);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NodeLife)
    ->ArgNames({"nodes", "step"})
    ->ArgsProduct({{100, 1000, 10000, 100000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
