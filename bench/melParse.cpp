// Reading a scene file with a large mesh: a grid of 1000 x 1000 quads (1,000,000 faces). The
// setAttr handler only keeps the words, so this measures the interpreter alone. Reported as
// bytes per second.
#include "bench/gridSceneFile.h"
#include "mel/interpreter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using host::mel::CommandArgs;
using host::mel::CommandContext;
using host::mel::Interpreter;
using host::mel::Word;

void BM_ReadMillionFaceScene(benchmark::State& state) {
    static const GridSceneFile file("inklineMelBench.ma", 1000);
    Interpreter interpreter;
    std::vector<Word> kept;
    std::size_t wordCount = 0;
    interpreter.registerCommand("setAttr", [&](const CommandArgs& args, CommandContext&) {
        kept = args.words();
        wordCount += kept.size();
        return true;
    });
    for (const char* name : {"requires", "createNode"})
        interpreter.registerCommand(name, [](const CommandArgs&, CommandContext&) { return true; });
    for (auto _ : state) {
        wordCount = 0;
        bool ok = interpreter.readFile(file.path.string()).ok;
        if (!ok) state.SkipWithError("the scene did not read");
        benchmark::DoNotOptimize(wordCount);
    }
    state.counters["words"] = static_cast<double>(wordCount);
    state.counters["MB"] = static_cast<double>(file.size) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size));
}
BENCHMARK(BM_ReadMillionFaceScene)->Unit(benchmark::kMillisecond);

}  // namespace
