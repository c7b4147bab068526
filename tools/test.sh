#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs every test and, as root, the
# farm checks on a one-node Slurm cluster (tools/farm-test.sh), then builds the
# modules with the devkit preset against devkit folders made from the stand-in host. Then the
# same suite under the address and undefined-behaviour sanitizers (the asan preset, which
# builds with clang), the threaded render tests under the thread sanitizer (the tsan preset,
# which builds only those tests, for one API version), and each fuzz target for a short fixed
# time (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"
tools/farm-test.sh build/dev
tools/devkit-check.sh build/dev build/devkit-check
cmake --preset asan
cmake --build --preset asan
ctest --preset asan --parallel "$(nproc)"
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
tools/fuzz.sh "${INKLINE_FUZZ_SECONDS:-45}"
