// Opening scenes with many nodes through the host's scene-file reading: 20,000 transforms each
// parented under the one before, and 100,000 transforms whose translateX feeds the next one's.
// Every command names its nodes, so what naming costs grows with the scene shows here.
#include <host/messages.h>
#include <host/sceneFile.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
