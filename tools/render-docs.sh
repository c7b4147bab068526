#!/usr/bin/env bash
# Renders the documentation's pictures with a built inkline-render: the table of looks in
# docs/looks/ (docs/looks/looks.ma with a few of its outline shader's attributes set on top)
# and the README's outline of a shared test scene with its lines pass in docs/images/.
#   tools/render-docs.sh [BUILD_FOLDER]   default: build/dev
set -euo pipefail
cd "$(dirname "$0")/.."
render="${1:-build/dev}/inkline-render"
testdata="${INKLINE_TESTDATA_DIR:-../shared/testdata}"
if [ ! -x "$render" ]; then
    echo "render-docs: no $render; build it first (cmake --build --preset dev)" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# look NAME [SCRIPT LINE...]: the scene with the lines added, rendered to docs/looks/NAME.png.
look() {
    local name="$1"
    shift
    { cat docs/looks/looks.ma; printf '%s\n' "$@"; } >"$work/$name.ma"
    "$render" -x 320 -y 200 -o "docs/looks/$name.png" "$work/$name.ma" >/dev/null
}

look silhouette
look hardEdges 'setAttr "ink.smt" yes;'
look creases 'setAttr "ink.smt" yes;' 'setAttr "ink.cra" 40;'
look cleanChains 'setAttr "ink.cln" yes;'
look pixelWidths 'setAttr "ink.wip" yes;' 'setAttr "pen.brushWidth" 2;'
look thickPixelWidths 'setAttr "ink.wip" yes;' 'setAttr "pen.brushWidth" 5;'
look angle3D 'setAttr "ink.smt" yes;' 'setAttr "ink.ua3" yes;'
look indicator 'createNode transform -n "spot";' \
    'setAttr ".t" -type "double3" 1.2 2.4 1.2 ;' 'setAttr ".s" -type "double3" 1.6 1.6 1.6 ;' \
    'createNode indicator -n "spotShape" -p "spot";' 'setAttr ".mul" 4;'
look screenOffset 'setAttr "ink.ox" 4;' 'setAttr "ink.oy" -3;'
look eccentricity2D 'setAttr "ink.e2d" 3;'

mkdir -p docs/images
"$render" -x 400 -y 300 -s 1 -e 1 --outline --lines-pass docs/images/legoManLines.png \
    -o docs/images/legoManOutline.png "$testdata/scenes/more/redsett-LegoMan.ma" >/dev/null
echo "render-docs: pictures written to docs/looks and docs/images"
