#include "history/polyCloseBorder.h"

#include "history/historyNode.h"

#include <algorithm>
#include <map>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

// Border edges walked the other way round from their one face, so that following them from
// vertex to vertex goes round a hole with the winding of a face that fills it.
std::map<int, int> holeSteps(const Mesh& mesh) {
    std::map<int, int> next;
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        if (!mesh.onBoundary(e)) continue;
        const int face = mesh.edgeFaces(e)[0];
        const auto loop = mesh.faceVertices(face);
        const auto edges = mesh.faceEdges(face);
        for (size_t i = 0; i < loop.size(); ++i)
            if (edges[i] == e) next[loop[(i + 1) % loop.size()]] = loop[i];
    }
    return next;
}

std::optional<geometry::EditedMesh> closeBorders(Node& node, const Mesh& input,
                                                 std::string& error) {
    auto listed =
        listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, input.edgeCount(), true);
    // Edge ids after topology edits need not be the ones the list was made with; a list of
    // which no edge is on a border can only have meant the border, so every hole is closed.
    if (std::none_of(listed.begin(), listed.end(), [&](int e) { return input.onBoundary(e); }))
        listed = listedIds(node, "", MFn::kMeshEdgeComponent, input.edgeCount(), true);
    std::map<int, int> next = holeSteps(input);
    PolygonSoup soup(input);
    for (int e : listed) {
        if (!input.onBoundary(e)) continue;
        int start = input.edge(e).v0;
        if (!next.count(start)) start = input.edge(e).v1;
        if (!next.count(start)) continue;  // filled already, from another of its edges
        std::vector<int> hole;
        int v = start;
        // A vertex where holes touch has one step kept; the walk stops where the steps end.
        while (next.count(v)) {
            hole.push_back(v);
            const int to = next[v];
            next.erase(v);
            v = to;
            if (v == start) break;
        }
        if (v == start && hole.size() >= 3) soup.addFace(std::move(hole), -1);
    }
    return soup.build(false, error);
}

void computeClose(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return closeBorders(node, input, error);
    });
}

}  // namespace

void registerPolyCloseBorder(Scene& scene) { defineModifier(scene, "polyCloseBorder", computeClose, {}); }

}  // namespace host::history
