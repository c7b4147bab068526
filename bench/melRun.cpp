// Running script statements: a loop that fills an array and sums, 200,000 turns, as scenes
// that build things in loops run. With the host's interrupt check (an atomic flag) and without.
#include "mel/interpreter.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

const char* const kLoop =
    "int $a[]; float $sum = 0;\n"
    "for ($i = 0; $i < 200000; $i++) { $a[$i] = $i; $sum += $i * 0.5; }\n"
    "$sum;";

void runLoop(benchmark::State& state, host::mel::Interpreter& interpreter) {
    for (auto _ : state) {
        host::mel::RunResult result = interpreter.execute(kLoop);
        if (!result.ok) state.SkipWithError("the loop did not run");
        benchmark::DoNotOptimize(result.value);
    }
    state.SetItemsProcessed(state.iterations() * 200000);
}

void BM_RunScriptLoop(benchmark::State& state) {
    host::mel::Interpreter interpreter;
    runLoop(state, interpreter);
}
BENCHMARK(BM_RunScriptLoop)->Unit(benchmark::kMillisecond);

void BM_RunScriptLoopWithInterruptCheck(benchmark::State& state) {
    static std::atomic<bool> interrupt{false};
    host::mel::Interpreter interpreter;
    interpreter.setInterruptCheck([] { return interrupt.load(std::memory_order_relaxed); });
    runLoop(state, interpreter);
}
BENCHMARK(BM_RunScriptLoopWithInterruptCheck)->Unit(benchmark::kMillisecond);

}  // namespace
