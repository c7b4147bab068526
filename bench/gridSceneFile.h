#ifndef INKLINE_BENCH_GRIDSCENEFILE_H
#define INKLINE_BENCH_GRIDSCENEFILE_H

#include <cstdint>
#include <filesystem>
#include <string>

// The text of a scene file holding one mesh, a grid of quadsPerSide x quadsPerSide quads, written
// as the host writes stored meshes: vertices, edges and faces in chunks of setAttr commands.
std::string gridScene(int quadsPerSide);

// A grid scene written to a temporary file for the life of the object, with `more` (commands
// that follow the grid) after it.
struct GridSceneFile {
    GridSceneFile(const std::string& fileName, int quadsPerSide, const std::string& more = "");
    ~GridSceneFile();
    GridSceneFile(const GridSceneFile&) = delete;
    GridSceneFile& operator=(const GridSceneFile&) = delete;

    std::filesystem::path path;
    std::uintmax_t size = 0;
};

#endif
