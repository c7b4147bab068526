/*
 * Removes listed faces, edges and vertices from a mesh in two passes. The first works on a soup
 * whose faces keep their input numbers: listed faces are flagged as gone, then the two faces
 * beside each listed edge are joined into one loop. The second copies the surviving loops into a
 * fresh soup without the listed vertices, re-enters the edges, and builds the result. The modify
 * helper supplies the input mesh and stores what comes back.
 */
#include "history/deleteComponent.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <numeric>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

// The loop of two faces joined across the edge a-b: f walks a to b, g walks b to a.
std::vector<int> joined(const std::vector<int>& f, const std::vector<int>& g, int a, int b) {
    // Gives the loop's size when v is not in it, so callers must first check that both loops hold
    // the edge.
    auto at = [](const std::vector<int>& loop, int v) {
        return static_cast<size_t>(std::find(loop.begin(), loop.end(), v) - loop.begin());
    };
    std::vector<int> loop;
    // f from b round to a, then g from a round to b, each without the shared edge.
    for (size_t i = 0, start = at(f, b); i < f.size(); ++i) loop.push_back(f[(start + i) % f.size()]);
    // With a = 1 and b = 2, f = {2,3,0,1} after rotation and g = {2,1,4,5}: a sits at index 1 of
    // g, so 4 and 5 follow, giving 2,3,0,1,4,5. Both ends already came from f and are not
    // repeated.
    const size_t start = at(g, a);
    for (size_t i = 1; i + 1 < g.size(); ++i) loop.push_back(g[(start + i) % g.size()]);
    return loop;
}

bool walks(const std::vector<int>& loop, int from, int to) {
    for (size_t i = 0; i < loop.size(); ++i)
        if (loop[i] == from && loop[(i + 1) % loop.size()] == to) return true;
    return false;
}

std::optional<geometry::EditedMesh> deleteComponents(Node& node, const Mesh& input,
                                                     std::string& error) {
    const char* list = "deleteComponents";
    const auto faces = listedIds(node, list, MFn::kMeshPolygonComponent, input.faceCount(), false);
    const auto edges = listedIds(node, list, MFn::kMeshEdgeComponent, input.edgeCount(), false);
    const auto vertices = listedIds(node, list, MFn::kMeshVertComponent, input.vertexCount(), false);
    PolygonSoup soup(input);
    // Flagged before the edges are handled, so that a listed edge beside a deleted face does not
    // pull its neighbour into the deletion.
    std::vector<bool> gone = geometry::chosenFlags(faces, input.faceCount());
    // Faces merged into another follow it: owner[f] is the face now holding f's area.
    std::vector<int> owner(static_cast<size_t>(input.faceCount()));
    std::iota(owner.begin(), owner.end(), 0);
    auto find = [&](int f) {
        while (owner[static_cast<size_t>(f)] != f) f = owner[static_cast<size_t>(f)];
        return f;
    };
    for (int e : edges) {
        const auto around = input.edgeFaces(e);
        // Only an edge between exactly two faces has a pair to join.
        if (around.size() != 2) continue;
        const int f = find(around[0]);
        const int g = find(around[1]);
        // f equals g when an earlier listed edge has already joined these two faces.
        if (f == g || gone[static_cast<size_t>(f)] || gone[static_cast<size_t>(g)]) continue;
        int a = input.edge(e).v0;
        int b = input.edge(e).v1;
        auto& first = soup.faces[static_cast<size_t>(f)];
        auto& second = soup.faces[static_cast<size_t>(g)];
        // The edge's stored direction need not be the one f walks it in. If g does not walk it the
        // opposite way, the two windings disagree and the loops cannot be spliced.
        if (!walks(first, a, b)) std::swap(a, b);
        if (!walks(first, a, b) || !walks(second, b, a)) continue;
        first = joined(first, second, a, b);
        second.clear();
        // Later edges still name g by its input number; find leads them to f, which holds the
        // joined loop.
        owner[static_cast<size_t>(g)] = f;
        gone[static_cast<size_t>(g)] = true;
        soup.setHard(a, b, false);
    }
    const auto removedVertex = geometry::chosenFlags(vertices, input.vertexCount());
    PolygonSoup kept;
    kept.points = soup.points;
    for (size_t f = 0; f < soup.faces.size(); ++f) {
        if (gone[f]) continue;
        std::vector<int> loop;
        for (int v : soup.faces[f])
            if (!removedVertex[static_cast<size_t>(v)]) loop.push_back(v);
        kept.addFace(std::move(loop), static_cast<int>(f));
    }
    // The edges left keep their order, as later edits in the file name them by number.
    for (const auto& edge : input.edges()) {
        kept.addEdge(edge.v0, edge.v1);
        if (!edge.smooth && soup.isHard(edge.v0, edge.v1)) kept.setHard(edge.v0, edge.v1, true);
    }
    return kept.build(true, error);
}

void computeDelete(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputGeometry", [&](const Mesh& input, std::string& error) {
        return deleteComponents(node, input, error);
    });
}

}  // namespace

void registerDeleteComponent(Scene& scene) {
    using namespace builtin;
    // These plug names replace the inputPolymesh and output defaults, and computeDelete must read
    // its mesh by the same input name.
    defineModifier(scene, "deleteComponent", computeDelete,
                   {typed("deleteComponents", "dc", MFn::kComponentListData)},
                   {"inputGeometry", "ig", "outputGeometry", "og"});
}

}  // namespace host::history
