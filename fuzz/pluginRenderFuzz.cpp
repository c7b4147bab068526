// Reading a scene file, then rendering a tiny frame of it with the plug-in loaded and every mesh
// outlined (threads, pressure maps and the vector outlines on), so that hostile meshes reach the
// edge detection, chaining, pressure maps, stroke construction and the SVG writing.
#include "fuzz/fuzzInput.h"

#include <host/pluginLoader.h>
#include <host/sceneFile.h>

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& vectorOutput() {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("inklineFuzzOutlines" + std::to_string(::getpid()) + ".svg"))
            .string();
    return path;
}

// The plug-in is loaded once for the whole run; its nodes live on through scene changes.
void loadPluginOnce() {
    static const bool loaded = [] {
        std::string error;
        if (host::loadPlugin(INKLINE_FUZZ_PLUGIN_MODULE, &error).empty()) {
            std::fprintf(stderr, "cannot load the plug-in: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzedHost();
    loadPluginOnce();
    host::openScene(writeFuzzInput(data, size, ".ma"));
    // Every mesh in one outline shader drawing with a brush of its own, whatever the scene
    // assigned.
    const std::string outline =
        "{ string $ink = `createNode inklineShader`;"
        "  setAttr ($ink + \".useMap\") 1;"
        "  string $brush = `createNode brush`;"
        "  setAttr ($brush + \".brushWidth\") 0.05;"
        "  connectAttr ($brush + \".message\") ($ink + \".globalPen\");"
        "  string $group = `sets -renderable true -noSurfaceShader true -empty`;"
        "  connectAttr -f ($ink + \".outColor\") ($group + \".surfaceShader\");"
        "  string $meshes[] = `ls -type mesh`;"
        "  for ($mesh in $meshes) catchQuiet(`sets -e -forceElement $group $mesh`);"
        "  string $globals[] = `ls -type inklineRenderGlobals`;"
        "  if (size($globals) == 0) $globals[0] = `createNode inklineRenderGlobals`;"
        "  setAttr -type \"string\" ($globals[0] + \".vectorOutput\") \"" +
        vectorOutput() + "\"; }";
    MGlobal::executeCommand(MString(outline.c_str()));
    renderTinyFrame(2);
    return 0;
}
