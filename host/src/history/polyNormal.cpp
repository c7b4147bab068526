/*
 * Changes which way faces point by reversing the order of their vertices; no point moves. Listed
 * faces are either turned over directly or used as starting points from which an orientation
 * spreads across shared edges to the rest of their piece. Both steps edit the loops of one soup,
 * while the neighbours are looked up in the unchanged input mesh.
 */
#include "history/polyNormal.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <deque>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

// The first vertex keeps its place: 0 1 2 3 becomes 0 3 2 1. The loop must not be empty.
void reverse(std::vector<int>& loop) { std::reverse(loop.begin() + 1, loop.end()); }

// Whether two faces walk their shared edge a to b the same way, which faces of one
// orientation never do.
bool walksSameWay(const std::vector<int>& f, const std::vector<int>& g, int a, int b) {
    auto walks = [](const std::vector<int>& loop, int from, int to) {
        for (size_t i = 0; i < loop.size(); ++i)
            if (loop[i] == from && loop[(i + 1) % loop.size()] == to) return true;
        return false;
    };
    // The second half demands that f holds the edge at all; without it, two loops that both lack
    // the edge would count as agreeing.
    return walks(f, a, b) == walks(g, a, b) && (walks(f, a, b) || walks(f, b, a));
}

// Turns faces over so that each connected piece holding a listed face faces the way its first
// listed face does.
void conform(const Mesh& mesh, PolygonSoup& soup, const std::vector<int>& listed) {
    std::vector<bool> done(static_cast<size_t>(mesh.faceCount()), false);
    for (int start : listed) {
        // A listed face already reached from an earlier one has no say, and may itself have been
        // turned.
        if (done[static_cast<size_t>(start)]) continue;
        std::deque<int> queue{start};
        done[static_cast<size_t>(start)] = true;
        while (!queue.empty()) {
            const int face = queue.front();
            queue.pop_front();
            for (int e : mesh.faceEdges(face)) {
                for (int next : mesh.edgeFaces(e)) {
                    if (done[static_cast<size_t>(next)]) continue;
                    done[static_cast<size_t>(next)] = true;
                    const auto& edge = mesh.edge(e);
                    // The comparison reads the soup, not the mesh, so that turns already made
                    // carry on to the next face. Each face is judged once, against the neighbour
                    // that reached it first.
                    if (walksSameWay(soup.faces[static_cast<size_t>(face)],
                                     soup.faces[static_cast<size_t>(next)], edge.v0, edge.v1))
                        reverse(soup.faces[static_cast<size_t>(next)]);
                    queue.push_back(next);
                }
            }
        }
    }
}

void computeNormal(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        PolygonSoup soup(input);
        const auto listed =
            listedIds(node, "inputComponents", MFn::kMeshPolygonComponent, input.faceCount(), true);
        const int mode = static_cast<int>(readNumber(node, "normalMode", 0));
        if (mode == 0 || mode == 3 || mode == 4 || mode == 5)
            for (int face : listed) reverse(soup.faces[static_cast<size_t>(face)]);
        // Mode 5 runs both steps, and in this order: the first listed face has to be turned before
        // its piece is made to follow it.
        if (mode == 1 || mode == 2 || mode == 5) conform(input, soup, listed);
        return soup.build(false, error);
    });
}

}  // namespace

void registerPolyNormal(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyNormal", computeNormal,
                   {number("normalMode", "nm", NumericType::Int, 0),
                    number("userNormalMode", "unm", NumericType::Boolean, 1)});
}

}  // namespace host::history
