/*
 * Cuts a strip of faces crosswise, through points on the listed edges that run across it. A walk
 * starts at a root edge and passes from face to face, noting each face to cut and, for each edge
 * reached, the end its weight counts from. Only when the walk is over are the points placed and
 * the faces cut, so the soup is not touched while neighbours are being looked up.
 */
#include "history/polySplitRing.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <deque>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

std::optional<geometry::EditedMesh> splitRing(Node& node, const Mesh& input, std::string& error) {
    const auto ring =
        listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, input.edgeCount(), false);
    // With false above, an empty list stays empty instead of meaning every edge, and the mesh goes
    // through unchanged.
    if (ring.empty()) return geometry::EditedMesh{input, {}};
    const auto listed = geometry::chosenFlags(ring, input.edgeCount());
    const double weight = readNumber(node, "weight", 0.5);
    int root = static_cast<int>(readNumber(node, "rootEdge", -1));
    // A root that is missing, out of range or not among the listed edges gives way to the first
    // listed one.
    if (root < 0 || root >= input.edgeCount() || !listed[static_cast<size_t>(root)]) root = ring[0];
    // The end of each ring edge its weight is measured from, carried across each face from the
    // root: in a face walking x to y on one edge, the end across from x is where the other
    // edge's walk ends.
    std::vector<int> start(static_cast<size_t>(input.edgeCount()), -1);
    const auto& rootEdge = input.edge(root);
    start[static_cast<size_t>(root)] =
        readNumber(node, "direction", 1) != 0 ? rootEdge.v0 : rootEdge.v1;
    std::deque<int> queue{root};
    std::vector<std::pair<int, std::pair<int, int>>> cuts;  // face, ring edges
    std::vector<bool> faceDone(static_cast<size_t>(input.faceCount()), false);
    while (!queue.empty()) {
        const int e = queue.front();
        queue.pop_front();
        // Listed edges that cannot be reached from the root through such faces are left uncut.
        for (int f : input.edgeFaces(e)) {
            if (faceDone[static_cast<size_t>(f)]) continue;
            const auto loop = input.faceVertices(f);
            const auto edges = input.faceEdges(f);
            int mine = -1, other = -1;
            for (size_t i = 0; i < edges.size(); ++i) {
                if (edges[i] == e && mine < 0)
                    mine = static_cast<int>(i);
                else if (listed[static_cast<size_t>(edges[i])] && other < 0)
                    other = static_cast<int>(i);
            }
            // A face with no second listed edge ends the ring on this side. Where more than two
            // are listed, the first other one in the loop is taken.
            if (mine < 0 || other < 0) continue;
            faceDone[static_cast<size_t>(f)] = true;
            const int o = edges[static_cast<size_t>(other)];
            const int x = loop[static_cast<size_t>(mine)];
            const int u = loop[static_cast<size_t>(other)];
            const int w = loop[(static_cast<size_t>(other) + 1) % loop.size()];
            cuts.push_back({f, {e, o}});
            // In a closed ring the last face meets an edge that already has its end. Its cut is
            // recorded above, but the end is kept and the edge is not queued again.
            if (start[static_cast<size_t>(o)] >= 0) continue;
            // In a quad 0 1 2 3, going from edge 0-1 to edge 2-3, x is 0, u is 2 and w is 3. A
            // start at 0 carries over to 3 and a start at 1 to 2, so the cut does not cross over.
            start[static_cast<size_t>(o)] = start[static_cast<size_t>(e)] == x ? w : u;
            queue.push_back(o);
        }
    }
    PolygonSoup soup(input);
    geometry::FaceCutter cutter(input, soup);
    auto pointOn = [&](int e) {
        // The cutter measures from v0, so the weight is turned round when the start is the other
        // end: 0.25 becomes 0.75. Two faces sharing an edge ask for the same t, as the starts are
        // settled by now.
        const double t = start[static_cast<size_t>(e)] == input.edge(e).v0 ? weight : 1.0 - weight;
        return cutter.pointOnEdge(e, t);
    };
    for (const auto& [face, pair] : cuts)
        if (!cutter.cut(face, pointOn(pair.first), pointOn(pair.second))) {
            error = "face " + std::to_string(face) + " cannot be cut across its ring edges";
            return std::nullopt;
        }
    auto result = soup.build(false, error);
    if (result)
        setHardnessByAngle(result->mesh, input.vertexCount(),
                           readNumber(node, "smoothingAngle", 30), true);
    return result;
}

void computeSplitRing(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return splitRing(node, input, error);
    });
}

}  // namespace

void registerPolySplitRing(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polySplitRing", computeSplitRing,
                   {number("weight", "wt", NumericType::Double, 0.5),
                    number("direction", "dr", NumericType::Boolean, 1),
                    number("rootEdge", "re", NumericType::Int, -1),
                    number("smoothingAngle", "sma", NumericType::Double, 30),
                    number("splitType", "stp", NumericType::Int, 0),
                    number("fixQuads", "fq", NumericType::Boolean, 0),
                    number("divisions", "div", NumericType::Int, 2),
                    number("useEqualMultiplier", "uem", NumericType::Boolean, 1),
                    arrayOf(triple("profileCurve", "p", NumericType::Float3, 0,
                                   {"_Position", "_FloatValue", "_Interp"}, {"p", "fv", "i"}))});
}

}  // namespace host::history
