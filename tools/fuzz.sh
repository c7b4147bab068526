#!/usr/bin/env bash
# Builds the fuzz preset's libFuzzer targets and runs each for a fixed time (seconds, default
# 50), seeded from the shared test data and the tests' fixtures. Fails on any finding: a crash,
# a sanitizer report, a leak, a timeout or running out of memory; the input that found it is
# kept in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-50}"
testdata="${INKLINE_TESTDATA_DIR:-$PWD/../shared/testdata}"
jobs="${INKLINE_FUZZ_JOBS:-$(nproc)}"

targets=(melFuzz sceneReadFuzz sceneRenderFuzz pluginRenderFuzz modelImportFuzz pngWriteFuzz)
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs" --target "${targets[@]}"

seedsOf() {
    case "$1" in
        melFuzz) echo scripts tests/host/mel/sourceTest "$testdata/scenes" ;;
        sceneReadFuzz | sceneRenderFuzz | pluginRenderFuzz)
            echo examples tests/host/commands/sceneFileTest "$testdata/scenes" "$testdata/scenes/more" ;;
        modelImportFuzz) echo tests/host/geometry/modelImport "$testdata/models" ;;
        pngWriteFuzz) echo ;;
    esac
}

failed=()
for target in "${targets[@]}"; do
    corpus="build/fuzz/corpus/$target"
    findings="build/fuzz/findings/$target"
    mkdir -p "$corpus" "$findings"
    seeds=()
    for folder in $(seedsOf "$target"); do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    echo "== $target: ${seconds}s"
    # The system's model import library leaks on some malformed files; see fuzz/lsan.supp.
    if ! LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
            "$corpus" "${seeds[@]}" > "build/fuzz/$target.log" 2>&1; then
        failed+=("$target")
        grep -a -E "ERROR|SUMMARY|Test unit written" "build/fuzz/$target.log" | head -5 || true
    fi
    grep -a -E "stat::number_of_executed_units" "build/fuzz/$target.log" || true
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in build/fuzz/findings/)" >&2
    exit 1
fi
