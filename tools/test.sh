#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs every test, then builds the
# modules with the devkit preset against devkit folders made from the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"
tools/devkit-check.sh build/dev build/devkit-check
