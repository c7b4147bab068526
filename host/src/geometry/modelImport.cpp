/*
 * Turns a model file into meshes and tells by its extension whether a path is worth trying.
 * importModel has readModelIsolated fill a plain description, then makes one mesh per piece:
 * polygons first, then hard edges, then a check of the material indices. It is all or nothing: the
 * first bad piece discards the meshes already built.
 */
#include "geometry/modelImport.h"

#include "geometry/isolatedModelRead.h"

#include <algorithm>
#include <cctype>

namespace host::geometry {

std::optional<std::vector<ImportedMesh>> importModel(const std::string& path, std::string& error) {
    ModelDescription model;
    if (!readModelIsolated(path, model, error)) return std::nullopt;

    std::vector<ImportedMesh> result;
    for (size_t p = 0; p < model.pieces.size(); ++p) {
        ModelPiece& piece = model.pieces[p];
        std::string problem;
        auto mesh = Mesh::fromPolygons(std::move(piece.points), piece.faceCounts,
                                       piece.faceVertices, problem);
        if (!mesh) {
            error = path + ": mesh " + std::to_string(p) + ": " + problem;
            return std::nullopt;
        }
        // hardEdges is a flat list of vertex pairs, so {4, 7, 7, 9} names edges 4-7 and 7-9; a
        // leftover odd entry is ignored. A pair that findEdge answers with a negative number is
        // skipped, not treated as an error.
        for (size_t e = 0; e + 1 < piece.hardEdges.size(); e += 2) {
            const int edge = mesh->findEdge(piece.hardEdges[e], piece.hardEdges[e + 1]);
            if (edge >= 0) mesh->setEdgeSmooth(edge, false);
        }
        // Later code can index materials with these values unchecked. With an empty material list,
        // any face entry fails here.
        for (const int material : piece.faceMaterials)
            if (material < 0 || static_cast<size_t>(material) >= model.materials.size()) {
                error = path + ": mesh " + std::to_string(p) + ": a face names no material";
                return std::nullopt;
            }
        // The name and face indices are moved out, but the material list is copied because later
        // pieces need it too.
        result.push_back({std::move(piece.name), std::move(*mesh), piece.worldMatrix,
                          std::move(piece.faceMaterials), model.materials});
    }
    if (result.empty()) {
        error = path + ": the model holds no polygons";
        return std::nullopt;
    }
    return result;
}

bool isModelFormat(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, as in "v1.2/mesh", which has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The library lists them as "*.obj;*.ply;...".
    const std::string& known = modelExtensions();
    const std::string entry = "*" + extension;
    // A hit counts only if the entry ends there: "*.st" is found inside "*.stl" but is followed by
    // 'l', so the search goes on.
    for (size_t at = known.find(entry); at != std::string::npos; at = known.find(entry, at + 1)) {
        const size_t end = at + entry.size();
        if (end == known.size() || known[end] == ';') return true;
    }
    return false;
}

}  // namespace host::geometry
