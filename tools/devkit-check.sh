#!/usr/bin/env bash
# Builds the plug-in modules with the devkit preset against devkit folders laid out from the
# stand-in host (the headers a devkit of that version ships, and its libraries under the
# devkit's library names), then checks what each module exports and what installing lays out.
# The older versions' laid-out MTypes.h also asks for what their real headers ask of a current
# compiler, so the preset's compatibility pieces are needed to get through; the 2022 one states
# its version as that devkit does, as an API number.
#
# Usage: tools/devkit-check.sh [STANDIN_BUILD [WORK]]
#   STANDIN_BUILD  a built stand-in host (default build/dev)
#   WORK           emptied and used for the devkits, the build and the install
#                  (default build/devkit-check)
set -euo pipefail
cd "$(dirname "$0")/.."
standin="$(realpath "${1:-build/dev}")"
work="${2:-build/devkit-check}"
versions=(400 450 500 2022)
# Headers of the stand-in that devkits before API 2022 do not have.
headersFrom2022=(MApiNamespace.h MCallbackIdArray.h)

# The API number of a version (2022 -> 20220000) and the version in a module's name (45, 2022).
apiNumber() { if [ "$1" -ge 2000 ]; then echo "${1}0000"; else echo "$1"; fi; }
moduleSuffix() { if [ "$1" -ge 2000 ]; then echo "$1"; else echo "${1:0:2}"; fi; }

rm -rf "$work"
mkdir -p "$work"
work="$(realpath "$work")"

fail() {
    echo "devkit-check: $*" >&2
    exit 1
}

# One devkit folder per API version: include/maya and lib, as a devkit has them.
for version in "${versions[@]}"; do
    library="$standin/host/libinklineHost$version.so"
    [ -f "$library" ] || fail "$library not found: build the stand-in host first"
    devkit="$work/devkit$version"
    mkdir -p "$devkit/include/maya" "$devkit/lib"
    # Only the API's own headers: the stand-in's folder holds nothing else.
    [ -z "$(find host/include/maya -mindepth 1 ! -name 'M*.h')" ] ||
        fail "host/include/maya holds files that are no API header"
    cp host/include/maya/M*.h "$devkit/include/maya/"
    if [ "$version" -lt 2000 ]; then
        for header in "${headersFrom2022[@]}"; do rm "$devkit/include/maya/$header"; done
    fi
    for name in OpenMaya OpenMayaUI OpenMayaRender Foundation; do
        ln -s "$library" "$devkit/lib/lib$name.so"
    done
    # The version as a devkit states it, and the older headers' demands: the `linux` macro, the
    # pre-standard stream headers with unqualified names, MArrayDataHandle declared beforehand.
    # The 2022 headers demand the opposite: no MArrayDataHandle declared outside the API's
    # namespace, where the name would then be ambiguous.
    types="$devkit/include/maya/MTypes.h"
    grep -q '^#define MAYA_API_VERSION INKLINE_STANDIN_API_VERSION$' "$types" ||
        fail "host/include/maya/MTypes.h no longer sets MAYA_API_VERSION from INKLINE_STANDIN_API_VERSION"
    older=""
    [ "$version" -ge 2000 ] || older=1
    awk -v version="$(apiNumber "$version")" -v old="$older" '
        /^#define MAYA_API_VERSION INKLINE_STANDIN_API_VERSION$/ {
            print "#define MAYA_API_VERSION " version
            next
        }
        { print }
        /^#include <maya\/MApiNamespace.h>$/ && !old {
            print "typedef MArrayDataHandle* devkitCheckHandlePointer;"
        }
        /^#define INKLINE_HOST_MAYA_MTYPES_H$/ {
            print "#define INKLINE_STANDIN_API_VERSION " version
            if (!old) next
            print "#ifndef linux"
            print "#error \"Unknown OS\""
            print "#endif"
            print "#include <istream.h>"
            print "#include <ostream.h>"
            print "ostream& devkitCheckWrite(ostream& stream);"
            print "istream& devkitCheckRead(istream& stream);"
            print "typedef MArrayDataHandle* devkitCheckHandlePointer;"
        }' "$types" >"$types.new"
    mv "$types.new" "$types"
done

# The devkit lookup: by version-specific location, by MAYA_LOCATION, and refusing a devkit of
# another version. Configuring only.
configure() {
    local folder="$1"
    shift
    cmake --preset devkit -B "$work/$folder" "$@" >"$work/$folder.log" 2>&1
}
configure byMayaLocation -DINKLINE_DEVKIT_API_VERSIONS=450 -DMAYA_LOCATION="$work/devkit450" ||
    fail "configuring with MAYA_LOCATION failed, see $work/byMayaLocation.log"
MAYA_LOCATION="$work/devkit500" configure byEnvironment -DINKLINE_DEVKIT_API_VERSIONS=500 ||
    fail "configuring with the MAYA_LOCATION environment variable failed, see $work/byEnvironment.log"
if configure wrongVersion -DINKLINE_DEVKIT_API_VERSIONS=450 -DMAYA_LOCATION="$work/devkit400"; then
    fail "a 4.0 devkit was accepted for API version 450"
fi
grep -q 'unsuitable version "400"' "$work/wrongVersion.log" ||
    fail "refusing the 4.0 devkit for 450 did not name its version, see $work/wrongVersion.log"
# A devkit named by its year states its API number; each is refused for the other.
if configure wrongYear -DINKLINE_DEVKIT_API_VERSIONS=2022 -DMAYA_LOCATION="$work/devkit500"; then
    fail "a 5.0 devkit was accepted for API version 2022"
fi
grep -q 'unsuitable version "500"' "$work/wrongYear.log" ||
    fail "refusing the 5.0 devkit for 2022 did not name its version, see $work/wrongYear.log"
if configure yearForOlder -DINKLINE_DEVKIT_API_VERSIONS=500 -DMAYA_LOCATION="$work/devkit2022"; then
    fail "a 2022 devkit was accepted for API version 500"
fi
grep -q 'unsuitable version "2022"' "$work/yearForOlder.log" ||
    fail "refusing the 2022 devkit for 500 did not name its version, see $work/yearForOlder.log"

# All four modules, each from its own devkit.
locations=()
for version in "${versions[@]}"; do
    locations+=("-DINKLINE_DEVKIT_LOCATION_$version=$work/devkit$version")
done
configure build "${locations[@]}" -DCMAKE_INSTALL_PREFIX="$work/install" ||
    fail "configuring the devkit preset failed, see $work/build.log"
cmake --build "$work/build" --parallel "$(nproc)" >>"$work/build.log" 2>&1 ||
    fail "building against the devkits failed, see $work/build.log"

nm="$(sed -n 's/^CMAKE_NM:FILEPATH=//p' "$work/build/CMakeCache.txt")"
for version in "${versions[@]}"; do
    name="inklineShader$(moduleSuffix "$version")"
    module="$work/build/$name.so"
    cmake -DNM="$nm" -DMODULE="$module" -P tests/plugin/checkExports.cmake ||
        fail "$name exports the wrong symbols"
    # Built against this version's devkit, not the stand-in's own headers.
    [ "$(strings -a -n 3 "$module" | grep -cx "$(apiNumber "$version")")" -ge 1 ] ||
        fail "$name does not carry API version $(apiNumber "$version")"
done
# The 2022 module's API classes are those of the versioned namespace.
undefined2022="$("$nm" -C --undefined-only "$work/build/inklineShader2022.so")"
grep -q 'OpenMaya20220000::MFnDependencyNode' <<<"$undefined2022" ||
    fail "inklineShader2022 does not use the API's versioned namespace"

cmake --install "$work/build" >>"$work/build.log" 2>&1 ||
    fail "installing failed, see $work/build.log"
expected=(
    inkline.mod
    plug-ins/2022/inklineShader2022.so
    plug-ins/400/inklineShader40.so
    plug-ins/450/inklineShader45.so
    plug-ins/500/inklineShader50.so
    scripts/AEindicatorTemplate.mel
    scripts/AEinklineRenderGlobalsTemplate.mel
    scripts/AEinklineShaderTemplate.mel
    scripts/inklineShader.mel
)
installed="$(cd "$work/install" && find . -type f -o -type l | sed 's|^\./||' | sort)"
[ "$installed" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "installed files differ from what the host expects: $installed"
moduleFile="$(cat "$work/install/inkline.mod")"
expectedModuleFile="+ inkline $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/CMakeCache.txt") $work/install
MAYA_PLUG_IN_PATH+:=plug-ins/400
MAYA_PLUG_IN_PATH+:=plug-ins/450
MAYA_PLUG_IN_PATH+:=plug-ins/500
MAYA_PLUG_IN_PATH+:=plug-ins/2022
MAYA_SCRIPT_PATH+:=scripts"
[ "$moduleFile" = "$expectedModuleFile" ] || fail "inkline.mod reads: $moduleFile"

echo "devkit-check: the devkit preset builds, exports and installs the four modules"
