/*
 * Splits a mesh into its connected pieces and delivers one of them for each output element. Faces
 * are gathered into pieces by walking from face to face through shared vertices, and the index of
 * the requested plug picks the piece to build. Each compute finds the pieces afresh, so the
 * numbering depends on the input mesh alone.
 */
#include "history/polySeparate.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <deque>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

// The faces of each piece, pieces in the order of their first face.
std::vector<std::vector<int>> shells(const Mesh& mesh) {
    std::vector<std::vector<int>> result;
    std::vector<bool> seen(static_cast<size_t>(mesh.faceCount()), false);
    for (int start = 0; start < mesh.faceCount(); ++start) {
        if (seen[static_cast<size_t>(start)]) continue;
        std::vector<int> shell;
        std::deque<int> queue{start};
        // Faces are marked when queued, not when taken out; otherwise one reached through several
        // vertices would be listed more than once.
        seen[static_cast<size_t>(start)] = true;
        while (!queue.empty()) {
            const int face = queue.front();
            queue.pop_front();
            shell.push_back(face);
            // Going through vertices rather than edges makes two faces that touch at a single
            // corner one piece.
            for (int v : mesh.faceVertices(face))
                for (int next : mesh.vertexFaces(v))
                    if (!seen[static_cast<size_t>(next)]) {
                        seen[static_cast<size_t>(next)] = true;
                        queue.push_back(next);
                    }
        }
        // The walk finds faces in order of nearness; sorting puts them back in the order of the
        // input.
        std::sort(shell.begin(), shell.end());
        result.push_back(std::move(shell));
    }
    return result;
}

void computeSeparate(Node& node, const PlugRef& plug) {
    // A plug without an index gives -1, which fails the range check below.
    const int piece = plug.indices.empty() ? -1 : plug.indices.back();
    modify(node, plug, "inputPoly", [&](const Mesh& input, std::string& error)
               -> std::optional<geometry::EditedMesh> {
        const auto pieces = shells(input);
        // For two separate cubes of six faces each, element 0 gets faces 0 to 5, element 1 gets 6
        // to 11, and element 2 is an error.
        if (piece < 0 || piece >= static_cast<int>(pieces.size())) {
            error = "the mesh has no piece " + std::to_string(piece);
            return std::nullopt;
        }
        PolygonSoup whole(input);
        // The copy keeps the full point list, so the vertex ids in the loops taken from whole
        // still hold.
        PolygonSoup soup = whole;
        soup.faces.clear();
        soup.faceOrigin.clear();
        for (int f : pieces[static_cast<size_t>(piece)])
            soup.addFace(whole.faces[static_cast<size_t>(f)], f);
        return soup.build(true, error);
    });
}

}  // namespace

void registerPolySeparate(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polySeparate", computeSeparate,
                   {output(arrayOf(typed("output", "out", MFn::kMeshData)))},
                   {"inputPoly", "ip", "output", "out"});
}

}  // namespace host::history
