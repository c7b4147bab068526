#!/usr/bin/env bash
# Installs what is missing, builds the inkline-render command (release preset) and renders a
# bundled example scene, printing where the picture is.
#   tools/render-example.sh [EXAMPLE]   EXAMPLE: shapes (default), nurbsSphere, twoMaterials,
#                                       or the path of any scene or model file
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

scene="${1:-shapes}"
if [ ! -f "$scene" ]; then
    scene="examples/${scene%.ma}.ma"
fi
if [ ! -f "$scene" ]; then
    echo "render-example: no example or scene file '${1}'; the examples are:" \
        "$(cd examples && ls *.ma | sed 's/\.ma$//' | tr '\n' ' ')" >&2
    exit 2
fi

tools/setup.sh
# Only the command is needed here: no tests, so no test data either.
cmake --preset release -DINKLINE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release --target inkline-render

mkdir -p renders
name="$(basename "${scene%.*}")"
build/release/inkline-render -o "renders/${name}.png" "$scene" >/dev/null
echo "Picture: ${root}/renders/${name}.png"
