/*
 * Computes polyBevel and polyBevel3 nodes: computeBevel reads the attributes into BevelSettings
 * and bevel rebuilds the mesh. The rebuild replaces each vertex on a bevelled edge by set-back
 * points, lays a quad along each bevelled edge and builds a first mesh. The holes left round the
 * old vertices are then found on that mesh, filled, and a second build drops the old vertices.
 * Point ids must not shift before the second build, because the hole search uses them to look up
 * where each point came from.
 */
#include "history/polyBevel.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <map>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

// With asFraction on, offset is a share of each edge's length; otherwise it is a distance in the
// units of the mesh's points.
struct BevelSettings {
    double offset = 0.2;
    bool asFraction = true;
    double smoothingAngle = 30.0;
};

std::optional<geometry::EditedMesh> bevel(const Mesh& input, const std::vector<int>& edges,
                                          const BevelSettings& settings, std::string& error) {
    const auto bevelled = geometry::chosenFlags(edges, input.edgeCount());
    // Counts the bevelled edge ends at each vertex. Only zero or not matters below: a vertex with
    // zero stays as it is, any other is replaced by new points.
    std::vector<int> touching(static_cast<size_t>(input.vertexCount()), 0);
    for (int e : edges) {
        ++touching[static_cast<size_t>(input.edge(e).v0)];
        ++touching[static_cast<size_t>(input.edge(e).v1)];
    }
    // The points are kept and only the faces start afresh, so input vertices keep their ids and
    // the first new point gets id input.vertexCount().
    PolygonSoup soup(input);
    soup.faces.clear();
    soup.faceOrigin.clear();
    std::vector<int> source;  // per new point, the vertex it was set back from
    // New points must be added through here, so that source[id - input.vertexCount()] stays in
    // step with the point ids.
    auto added = [&](const Vec3& p, int from) {
        source.push_back(from);
        return soup.addPoint(p);
    };
    // How far a point is set back from v along edge e, toward e's other end.
    auto setBack = [&](int v, int e) {
        const auto& edge = input.edge(e);
        const int other = edge.v0 == v ? edge.v1 : edge.v0;
        const Vec3 along = input.point(other) - input.point(v);
        const double length = geometry::length(along);
        // Half the length is the cap, so the set-backs from both ends of an edge at most meet in
        // its middle. On an edge of length 10, a fraction of 0.2 gives 2, while 0.8 gives 5 rather
        // than 8.
        const double distance = std::min(
            settings.asFraction ? settings.offset * length : settings.offset, 0.5 * length);
        return length > 0 ? along * (distance / length) : Vec3{};
    };
    // The set-back point on an unbevelled edge at v, one per vertex and edge.
    std::map<std::pair<int, int>, int> onEdge;
    // The faces on both sides of an unbevelled edge ask for the same point and must get the same
    // id, or the mesh would come apart there. The vertex is part of the key because one edge can
    // be set back from both ends.
    auto pointOnEdge = [&](int v, int e) {
        auto found = onEdge.find({v, e});
        if (found != onEdge.end()) return found->second;
        const int id = added(input.point(v) + setBack(v, e), v);
        onEdge[{v, e}] = id;
        return id;
    };
    // Each face corner's vertices in the bevelled mesh: per face, per corner.
    std::vector<std::vector<std::vector<int>>> corners(static_cast<size_t>(input.faceCount()));
    for (int f = 0; f < input.faceCount(); ++f) {
        const auto loop = input.faceVertices(f);
        const auto faceEdges = input.faceEdges(f);
        const size_t n = loop.size();
        std::vector<int> rebuilt;
        auto& faceCorners = corners[static_cast<size_t>(f)];
        faceCorners.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int v = loop[i];
            // Edge i of a face leads from corner i to corner i + 1, so the edge arriving at corner
            // 0 of a quad is edge 3.
            const int before = faceEdges[(i + n - 1) % n];
            const int after = faceEdges[i];
            std::vector<int>& corner = faceCorners[i];
            if (touching[static_cast<size_t>(v)] == 0) {
                corner = {v};
            } else if (bevelled[static_cast<size_t>(before)] &&
                       bevelled[static_cast<size_t>(after)]) {
                // Between two bevelled edges the point belongs to this face alone and moves in
                // along both. In a square corner at (0, 0) with sides of 10 and a fraction of 0.2,
                // it lands on (2, 2).
                corner = {added(input.point(v) + setBack(v, before) + setBack(v, after), v)};
            } else if (bevelled[static_cast<size_t>(before)]) {
                corner = {pointOnEdge(v, after)};
            } else if (bevelled[static_cast<size_t>(after)]) {
                corner = {pointOnEdge(v, before)};
            } else {
                // The face touches the bevelled vertex but none of its bevelled edges here, so its
                // corner is cut into two points. Bevelling one edge of a cube turns the faces at
                // its two ends into pentagons this way.
                corner = {pointOnEdge(v, before), pointOnEdge(v, after)};
            }
            rebuilt.insert(rebuilt.end(), corner.begin(), corner.end());
        }
        soup.addFace(std::move(rebuilt), f);
    }
    // One face along each bevelled edge, between the corners of the faces on either side.
    for (int e : edges) {
        const auto faces = input.edgeFaces(e);
        // A border edge, or one shared by more than two faces, fails the whole bevel instead of
        // being skipped.
        if (faces.size() != 2) {
            error = "only edges between two faces are bevelled";
            return std::nullopt;
        }
        auto cornerAt = [&](int f, int v) {
            const auto loop = input.faceVertices(f);
            const size_t i = static_cast<size_t>(std::find(loop.begin(), loop.end(), v) - loop.begin());
            return corners[static_cast<size_t>(f)][i].front();
        };
        const int a = input.edge(e).v0, b = input.edge(e).v1;
        int f = faces[0], g = faces[1];
        const auto loop = input.faceVertices(f);
        const size_t ia = static_cast<size_t>(std::find(loop.begin(), loop.end(), a) - loop.begin());
        // After this, f is the face that walks the edge from a to b. The quad then goes from b to
        // a along f and from a to b along g, against both neighbours, which gives it the same
        // winding as theirs.
        if (loop[(ia + 1) % loop.size()] != b) std::swap(f, g);
        soup.addFace({cornerAt(f, b), cornerAt(f, a), cornerAt(g, a), cornerAt(g, b)}, f);
    }
    // The old vertices are unused by now but stay in this build, since the lookup in source needs
    // the ids unchanged.
    auto result = soup.build(false, error);
    if (!result) return result;
    // Where bevelled edges meet, the new points round the vertex leave a hole: close it.
    std::map<int, int> next;
    const Mesh& built = result->mesh;
    for (int e = 0; e < built.edgeCount(); ++e) {
        if (!built.onBoundary(e)) continue;
        const auto& edge = built.edge(e);
        const int first = input.vertexCount();
        // Only border edges between two points set back from the same vertex count, so an open
        // border of the input isn't filled. The id tests come first because source has no entry
        // for input vertices.
        if (edge.v0 < first || edge.v1 < first ||
            source[static_cast<size_t>(edge.v0 - first)] != source[static_cast<size_t>(edge.v1 - first)])
            continue;
        const int face = built.edgeFaces(e)[0];
        const auto loop = built.faceVertices(face);
        const auto faceEdges = built.faceEdges(face);
        for (size_t i = 0; i < loop.size(); ++i)
            if (faceEdges[i] == e) next[loop[(i + 1) % loop.size()]] = loop[i];
    }
    PolygonSoup closed(built);
    // Each step is erased as it is walked, so the loop ends. Steps 8 to 10, 10 to 9 and 9 to 8, as
    // left where three bevelled edges meet, give the face 8, 10, 9; a walk that doesn't return to
    // its start adds nothing.
    while (!next.empty()) {
        const int start = next.begin()->first;
        std::vector<int> hole;
        int v = start;
        while (next.count(v)) {
            hole.push_back(v);
            const int to = next[v];
            next.erase(v);
            v = to;
            if (v == start) break;
        }
        if (v == start && hole.size() >= 3) closed.addFace(std::move(hole), -1);
    }
    // The bevelled vertices themselves are left unused.
    auto final = closed.build(true, error);
    if (!final) return final;
    // Faces keep the input face they came from; corner faces have none.
    std::vector<int> origin = result->faceOrigin;
    // The second soup started from the built mesh, so the origins are taken from the first build,
    // which refer to input faces. Corner faces were added last and fill the tail with -1.
    origin.resize(static_cast<size_t>(final->mesh.faceCount()), -1);
    final->faceOrigin = std::move(origin);
    // Old vertices keep their ids below the first new one, the unused ones dropped.
    int kept = 0;
    // The count is also the id of the first new vertex once the unused ones are gone: a cube with
    // one bevelled edge keeps 6 of its 8, and new ids start at 6.
    for (int v = 0; v < input.vertexCount(); ++v) kept += touching[static_cast<size_t>(v)] == 0;
    setHardnessByAngle(final->mesh, kept, settings.smoothingAngle);
    return final;
}

void computeBevel(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error)
               -> std::optional<geometry::EditedMesh> {
        if (readNumber(node, "segments", 1) > 1) {
            error = "only bevels of one segment are modelled";
            return std::nullopt;
        }
        BevelSettings settings;
        const bool third = node.type->name == "polyBevel3";
        settings.asFraction = readNumber(node, "offsetAsFraction", third ? 1 : 0) != 0;
        // Only polyBevel3 takes its fraction from the fraction attribute; polyBevel with
        // offsetAsFraction on reads offset as the fraction.
        settings.offset = settings.asFraction && third ? readNumber(node, "fraction", 0.5)
                                                       : readNumber(node, "offset", 0.2);
        settings.smoothingAngle = readNumber(node, "smoothingAngle", 30);
        const auto edges =
            listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, input.edgeCount(), true);
        return bevel(input, edges, settings, error);
    });
}

}  // namespace

void registerPolyBevel(Scene& scene) {
    using namespace builtin;
    // Both types share one compute function, which tells them apart by the node type's name.
    for (const char* name : {"polyBevel", "polyBevel3"})
        defineModifier(scene, name, computeBevel,
                       {number("offset", "o", NumericType::Double, 0.2),
                        number("fraction", "f", NumericType::Double, 0.5),
                        number("offsetAsFraction", "oaf", NumericType::Boolean, 0),
                        number("segments", "sg", NumericType::Int, 1),
                        number("smoothingAngle", "sa", NumericType::Double, 30),
                        number("autoFit", "af", NumericType::Boolean, 1),
                        number("depth", "d", NumericType::Double, 1),
                        number("mitering", "mit", NumericType::Int, 0),
                        number("chamfer", "c", NumericType::Boolean, 1)});
}

}  // namespace host::history
