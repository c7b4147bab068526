/*
 * Grows strips of faces out of listed edges. Each edge is first turned into a directed walk, while
 * the normals and outward directions of the edges meeting at a vertex are summed. Each vertex then
 * gets one row of new points, and each walk is filled with quads between the rows of its two ends.
 * Because edges that meet share a row, their strips stay joined.
 */
#include "history/polyExtrudeEdge.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <map>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

std::optional<geometry::EditedMesh> extrudeEdges(Node& node, const Mesh& input,
                                                 std::string& error) {
    const auto listed =
        listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, input.edgeCount(), false);
    const MMatrix space = settingsSpace(node);
    // Offsets are applied in the settings' space, and the new points are brought back through the
    // inverse into the mesh's own space.
    const MMatrix back = space.inverse();
    const Vec3 local = readVector(node, "localTranslate", {});
    const Vec3 translate = readVector(node, "translate", {});
    // The fraction is cut off and anything under 1 becomes 1, so 2.9 gives 2 rows and 0 gives 1.
    const int divisions = std::max(1, static_cast<int>(readNumber(node, "divisions", 1)));
    if (divisions > kMaxDivisions) {
        error = "divisions must be at most " + std::to_string(kMaxDivisions);
        return std::nullopt;
    }
    auto at = [&](int v) { return transformPoint(space, input.point(v)); };

    // Each edge walked as its first face walks it, and per end the directions it moves in.
    struct Walk {
        int a, b;
    };
    std::vector<Walk> walks;
    std::map<int, Vec3> normalAt, outwardAt;
    for (int e : listed) {
        const auto faces = input.edgeFaces(e);
        if (faces.empty()) continue;
        const auto loop = input.faceVertices(faces[0]);
        const auto edges = input.faceEdges(faces[0]);
        Walk walk{input.edge(e).v0, input.edge(e).v1};
        for (size_t i = 0; i < loop.size(); ++i)
            if (edges[i] == e) walk = {loop[i], loop[(i + 1) % loop.size()]};
        const Vec3 normal = faceNormalIn(input, faces[0], space);
        // For a face in the xy plane with normal +z whose edge runs along +x, the face lies on the
        // +y side and this product gives -y, away from the face.
        const Vec3 outward = geometry::normalized(geometry::cross(at(walk.b) - at(walk.a), normal));
        for (int v : {walk.a, walk.b}) {
            // Sums are normalized only when used, so a vertex between two edges moves the set
            // distance along their mean direction, not twice as far.
            normalAt[v] += normal;
            outwardAt[v] += outward;
        }
        walks.push_back(walk);
    }
    PolygonSoup soup(input);
    std::map<int, std::vector<int>> rows;
    for (const auto& [v, normal] : normalAt) {
        const Vec3 start = at(v);
        const Vec3 end = start + geometry::normalized(normal) * local.z +
                         geometry::normalized(outwardAt[v]) * local.x + translate;
        // Entry 0 is the input vertex itself and entry k the point k/divisions of the way out;
        // with 4 divisions, entry 1 lies a quarter of the way.
        std::vector<int>& row = rows[v];
        row.push_back(v);
        for (int k = 1; k <= divisions; ++k)
            row.push_back(soup.addPoint(
                transformPoint(back, start + (end - start) * (double(k) / divisions))));
    }
    // Per extruded edge the host numbers the new edges up its ends first, then the edge across.
    for (const Walk& walk : walks)
        for (int k = 1; k <= divisions; ++k) {
            const auto& ra = rows[walk.a];
            const auto& rb = rows[walk.b];
            const auto below = static_cast<size_t>(k - 1), above = static_cast<size_t>(k);
            soup.addEdge(ra[below], ra[above]);
            soup.addEdge(rb[below], rb[above]);
            soup.addEdge(ra[above], rb[above]);
            // Walks the lower edge from b to a, against the first face's a to b, so the strip is
            // wound like the face it grows from.
            soup.addFace({rb[static_cast<size_t>(k - 1)], ra[static_cast<size_t>(k - 1)],
                          ra[static_cast<size_t>(k)], rb[static_cast<size_t>(k)]},
                         -1);
        }
    auto result = soup.build(false, error);
    if (result)
        setHardnessByAngle(result->mesh, input.vertexCount(), readNumber(node, "smoothingAngle", 30));
    return result;
}

void computeExtrudeEdge(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return extrudeEdges(node, input, error);
    });
}

}  // namespace

void registerPolyExtrudeEdge(Scene& scene) {
    defineModifier(scene, "polyExtrudeEdge", computeExtrudeEdge, extrusionSettings());
}

}  // namespace host::history
